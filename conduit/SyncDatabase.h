#pragma once

#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QVariant>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>

class TCmIBSQL;

namespace orv::voda {

// A statement's parameter: its name (":NAME" in the text) and value.
using SqlParam = std::pair<const char *, QVariant>;

// The conduit's connection to the desktop program's database, its sync transaction
// (read-committed, record-version, no-wait: a row another station is writing is refused at
// once) and the statements of the sync, each prepared once per connection and freed with it.
// The connection stays open from one sync to the next.
// A failed sync's writes never reach the database: a rollback that fails is not forgotten but
// done before the connection serves another sync, which fails, writing nothing, while it
// cannot be done; the notes say which.
class SyncDatabase
{
public:
    // Told, for the sync's log, what became of a rollback that could not be done at once.
    using Note = std::function<void(const QString &)>;

    explicit SyncDatabase(Note note = {});
    ~SyncDatabase();

    // Connects to the database (again when the name changed since the last sync) and starts
    // the sync transaction, a new one: a failed sync's transaction is rolled back first.
    void connect(const QString &databaseName);
    // Rolls back what is open and connects again, ready for the next sync.
    void reconnect();
    void disconnect();
    bool connected() const;

    TOrvIBTransaction &transaction() { return m_transaction; }
    void commitRetaining();
    void commit();
    // Rolls back the sync transaction when active; never raises. One that fails stays to be
    // rolled back by the next connect.
    void rollback();
    // Undoes what the sync transaction wrote since its last commit and starts it again, so
    // that the sync can do that part once more; raises when it cannot.
    void undo();
    // Waits until no other transaction writes the rows a `select ... with lock` reaches, at
    // most `longest` (whole seconds, one at least): in a transaction of its own that waits,
    // which takes nothing beyond that instant. True when the rows were free at its end; false
    // when the other still wrote them as the time ran out, or ended its write committed (the
    // engine tells both alike: a wait again tells them apart).
    bool awaitRows(const QString &lockingSelect, std::initializer_list<SqlParam> params, std::chrono::seconds longest);

    // The server's date and time, read in one statement (two could straddle midnight).
    QDateTime serverNow();

    // Each statement below is one request to the server, but where said.

    // Runs a statement on the sync transaction.
    void execute(const QString &sql, std::initializer_list<SqlParam> params);
    // The same; answers the rows it changed (a request more).
    qint64 executeCounted(const QString &sql, std::initializer_list<SqlParam> params);
    // Runs a select on the sync transaction and hands each row to `row` (a request for each
    // batch of rows).
    void select(const QString &sql, std::initializer_list<SqlParam> params,
                const std::function<void(const TCmIBSQL &row)> &row);
    // Runs a select of at most one row, or a statement with RETURNING, and hands its row to
    // `row` when there is one.
    void selectOne(const QString &sql, std::initializer_list<SqlParam> params,
                   const std::function<void(const TCmIBSQL &row)> &row);
    // The first column of selectOne's row; null when there is none.
    QVariant value(const QString &sql, std::initializer_list<SqlParam> params = {});

    // Runs a statement on a transaction of its own, committed at once: it outlives a
    // rollback of the sync transaction.
    void executeAndCommit(const QString &sql, std::initializer_list<SqlParam> params);

private:
    TCmIBSQL &statement(const QString &sql, std::initializer_list<SqlParam> params, TOrvIBTransaction &on);

    Note m_note;
    TOrvIBDatabase m_database;
    TOrvIBTransaction m_transaction;
    TOrvIBTransaction m_ownTransaction;
    TOrvIBTransaction m_waitTransaction;
    QHash<QString, std::shared_ptr<TCmIBSQL>> m_statements;
};

} // namespace orv::voda
