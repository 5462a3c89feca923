#pragma once

#include "platform/firebird/IBSQLMonitor.h"
#include "platform/firebird/LocalServerFolder.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

namespace Firebird {
class IAttachment;
} // namespace Firebird

namespace orv {

class IBTransaction;

// One attachment to a database. A name "host:path" reaches a Firebird server; a plain path
// reaches the file through the local server the programs of this lock folder share
// (LocalServer), as that server's administrator whatever user the lines name. Parameter lines ("user_name=SYSDBA",
// "password=...", "lc_ctype=NONE", "sql_role_name=...", "num_buffers=...",
// "connect_timeout=..." in seconds, with or without the "isc_dpb_" prefix) become the
// attachment's parameter block. Unless the lines say otherwise, an attempt gives up after
// 15 seconds, and the attachment carries this process's program, pid and computer name (so
// MON$ATTACHMENTS tells who is attached, embedded attachments too). Each attachment
// belongs to the thread that uses it; several may exist per process.
class IBDatabase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ databaseName WRITE setDatabaseName)
    Q_PROPERTY(QStringList Params READ params WRITE setParams)
    Q_PROPERTY(int SQLDialect READ sqlDialect WRITE setSqlDialect)
    Q_PROPERTY(bool LoginPrompt READ loginPrompt WRITE setLoginPrompt)
    Q_PROPERTY(int IdleTimer READ idleTimer WRITE setIdleTimer)
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit IBDatabase(QObject *owner = nullptr);
    ~IBDatabase() override;

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name);
    QStringList params() const { return m_params; }
    void setParams(const QStringList &lines) { m_params = lines; }
    int sqlDialect() const { return m_sqlDialect; }
    void setSqlDialect(int dialect) { m_sqlDialect = dialect; }
    // No login dialog exists here; kept because layouts set it.
    bool loginPrompt() const { return m_loginPrompt; }
    void setLoginPrompt(bool prompt) { m_loginPrompt = prompt; }
    int idleTimer() const { return m_idleTimer; }
    void setIdleTimer(int ms) { m_idleTimer = ms; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    TraceFlags traceFlags() const { return m_traceFlags; }
    void setTraceFlags(TraceFlags flags) { m_traceFlags = flags; }

    IBTransaction *defaultTransaction() const;
    void setDefaultTransaction(IBTransaction *transaction);

    void open();   // connect
    void close();  // disconnect: every active transaction ends by its default action
    bool connected() const { return m_handle != 0; }
    // The link to the server broke: every transaction and the attachment are released
    // without the server (what they held uncommitted is lost, and was reported).
    void dropLostConnection();
    // Attaches again after a lost link; a connection closed on purpose stays closed.
    void reattachIfLost();
    bool connectionLost() const { return m_connectionLost; }
    // Asks the server whether the attachment's link still carries calls: true when it does not
    // (a connection ended on purpose is not broken).
    bool linkBroken() const;
    // Lost while no transaction was active on it: nothing of this program's was lost.
    bool lostIdle() const { return m_connectionLost && !m_lostWork; }
    void setConnected(bool on) { on ? open() : close(); }

    // Creates the database named databaseName(): the parameter lines are the rest of the
    // CREATE DATABASE statement (user, password, page size, character set as written).
    // The new database is left connected.
    void createDatabase();
    // Drops the connected database.
    void dropDatabase();

    // Transactions working on this database, in the order they were added.
    int transactionCount() const { return int(m_transactions.size()); }
    IBTransaction *transaction(int index) const { return m_transactions.value(index); }
    int findTransaction(const QString &name) const;
    int addTransaction(IBTransaction *transaction);
    void removeTransaction(IBTransaction *transaction);

    // Database information (figures of the engine for this attachment).
    long long infoValue(int item) const;
    long long currentMemory() const;
    long long numBuffers() const;
    long long reads() const;
    long long writes() const;
    long long attachmentId() const;
    // The user names of all attachments of the database, this one included.
    QStringList userNames() const;

    // Counts connections, so that statements prepared on an earlier one prepare again.
    int connectionSerial() const { return m_connectionSerial; }

    // The attachment, for the other classes of this layer: its classic handle, and the same
    // attachment through the object interface (statements run there), which lives as long
    // as the handle does: detaching through the handle releases it.
    unsigned int *handle() { return &m_handle; }
    Firebird::IAttachment *attachment() const { return m_handle ? m_attachment : nullptr; }
    void checkConnected() const;

private:
    // The local server's administrator replaces the user and password of the lines, when given.
    QByteArray buildDpb(const QByteArray *serverPassword = nullptr) const;
    enum class Reach { Attach, Create };
    Firebird::IAttachment *attach(const QString &name, const QByteArray &dpb, Reach reach = Reach::Attach);
    // Attaches to (or makes) the local file through the lock folder's server (LocalServer::reach),
    // its refusals told in the user's words.
    Firebird::IAttachment *reachLocalFile(const std::function<Firebird::IAttachment *(const LocalServerFolder::Address &)> &call);
    Firebird::IAttachment *createLocalFile(const LocalServerFolder::Address &server, const QString &rest);
    void adoptAttachment(Firebird::IAttachment *attachment);
    void endTransactions();

    QString m_databaseName;
    QStringList m_params;
    int m_sqlDialect = 3;
    bool m_loginPrompt = false;
    int m_idleTimer = 0;
    int m_tag = 0;
    TraceFlags m_traceFlags;
    unsigned int m_handle = 0;
    Firebird::IAttachment *m_attachment = nullptr;
    int m_connectionSerial = 0;
    bool m_connectionLost = false;
    bool m_lostWork = false;   // a transaction was active when the link broke
    QList<IBTransaction *> m_transactions;
    QPointer<IBTransaction> m_defaultTransaction;
};

} // namespace orv
