#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

namespace Firebird {
class ITransaction;
} // namespace Firebird

namespace orv {

class IBDatabase;
class WriteTurn;

// How a transaction ends when its connection closes (retaining actions end plainly then).
enum class TransactionAction { Rollback, Commit, RollbackRetaining, CommitRetaining };
// How it ends when the last dataset that started it closes.
enum class AutoStopAction { None, Rollback, Commit, RollbackRetaining, CommitRetaining };

// A transaction on one database. Parameter lines ("read_committed", "rec_version",
// "nowait", "wait", "concurrency", "consistency", "read", "write", "no_rec_version", with
// or without "isc_tpb_") become its parameter block.
// On an embedded database a transaction that writes takes the database's write turn
// (WriteTurn) with its first write and keeps it until its writes are committed or rolled back
// (a retaining end lets it go too), so that the programs sharing the file never write, nor
// undo a write, at the same instant. A statement that only reads takes none, nor does any
// statement of a read-only transaction. One whose writes wait for its user's save or cancel
// (a record window's), or that must not keep the others waiting between its writes (a
// HotSync's), holds the turn per call instead: for each write, and for the end of its writes.
// A write or an end that fails gives the turn back at once: whoever hears of the failure may
// be a user reading a message.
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
    // Called before each write made on the transaction (a statement that changes data, a blob
    // created for one): takes the write turn, when the database has one and the transaction
    // does not hold it yet. Answers the turn to hold while the write lasts when the transaction
    // holds it per call (null otherwise). Raises IBError, saying what became of the
    // transaction's work, when another program keeps the turn too long.
    [[nodiscard]] std::unique_ptr<WriteTurn> beforeWrite();
    // Called when a write failed: the transaction gives its turn back before the failure
    // reaches anyone (its writes stay pending, the turn taken again for the next or the end).
    void writeFailed();
    // Started read-only ("read" without "write"): it never writes, so takes no turn.
    bool readOnly() const;
    bool holdsWriteTurn() const { return m_turn != nullptr; }
    // Per call: the writes of the transaction wait for its user, who must not keep the other
    // programs waiting meanwhile.
    void setWriteTurnPerCall(bool on) { m_turnPerCall = on; }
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
    std::unique_ptr<WriteTurn> takeWriteTurn(const QString &refusedMeans) const;
    // The turn for ending the transaction's writes, when it holds none and has some.
    std::unique_ptr<WriteTurn> turnToEndWrites(bool commitIt) const;
    void writesEnded();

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
    std::unique_ptr<WriteTurn> m_turn;    // held from the first write to the end of the writes
    bool m_turnPerCall = false;
    bool m_pendingWrites = false;         // written since its last end
    bool m_committedRetaining = false;    // work of it already committed while it went on
};

} // namespace orv
