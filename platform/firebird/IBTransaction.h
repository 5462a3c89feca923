#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

namespace Firebird {
class ITransaction;
} // namespace Firebird

namespace orv {

class IBDatabase;

// How a transaction ends when its connection closes (retaining actions end plainly then).
enum class TransactionAction { Rollback, Commit, RollbackRetaining, CommitRetaining };
// How it ends when the last dataset that started it closes.
enum class AutoStopAction { None, Rollback, Commit, RollbackRetaining, CommitRetaining };

// A transaction on one database. Parameter lines ("read_committed", "rec_version",
// "nowait", "wait", "concurrency", "consistency", "read", "write", "no_rec_version", with
// or without "isc_tpb_"), and "lock_timeout=N" (seconds), become its parameter block.
class IBTransaction : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList Params READ params WRITE setParams)
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit IBTransaction(QObject *owner = nullptr);
    ~IBTransaction() override;

    IBDatabase *defaultDatabase() const { return m_database; }
    void setDefaultDatabase(IBDatabase *database);
    QStringList params() const { return m_params; }
    void setParams(const QStringList &lines) { m_params = lines; }
    TransactionAction defaultAction() const { return m_defaultAction; }
    void setDefaultAction(TransactionAction action) { m_defaultAction = action; }
    AutoStopAction autoStopAction() const { return m_autoStopAction; }
    void setAutoStopAction(AutoStopAction action) { m_autoStopAction = action; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void startTransaction();
    void commit();
    void rollback();
    void commitRetaining();
    void rollbackRetaining();
    bool inTransaction() const { return m_handle != 0; }
    bool active() const { return inTransaction(); }
    void setActive(bool on);

    // A dataset that found the transaction inactive and started it registers here; when the
    // last of them lets go, the transaction ends by its automatic-stop action.
    void autoStarted();
    void autoStartReleased();

    // Users of the transaction (open cursors) are told before it ends for good, since their
    // cursors die with it. Returns a key for removeEndListener.
    int addEndListener(std::function<void()> beforeEnd);
    void removeEndListener(int key);

    // The transaction for the other classes of this layer: its classic handle, and the same
    // transaction through the object interface, released when it ends through the handle.
    unsigned int *handle() { return &m_handle; }
    Firebird::ITransaction *object() const { return m_handle ? m_object : nullptr; }
    void checkInTransaction() const;

    // Called by the database.
    void endByDefaultAction();
    void databaseDestroyed(IBDatabase *database);
    // The connection's link broke: the transaction ends without the server.
    void dropLostConnection();

private:
    QByteArray buildTpb() const;
    void start();
    void end(bool commitIt);
    void endRetaining(bool commitIt);
    void notifyEnd();

    QPointer<IBDatabase> m_database;
    QStringList m_params;
    TransactionAction m_defaultAction = TransactionAction::Commit;
    AutoStopAction m_autoStopAction = AutoStopAction::None;
    int m_tag = 0;
    unsigned int m_handle = 0;
    Firebird::ITransaction *m_object = nullptr;
    int m_autoStarters = 0;
    int m_nextListenerKey = 0;
    QList<std::pair<int, std::function<void()>>> m_endListeners;
};

} // namespace orv
