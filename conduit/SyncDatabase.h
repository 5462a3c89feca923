#pragma once

#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QVariant>

#include <functional>
#include <initializer_list>
#include <memory>

class TCmIBSQL;

namespace orv::voda {

// A statement's parameter: its name (":NAME" in the text) and value.
using SqlParam = std::pair<const char *, QVariant>;

// The conduit's connection to the desktop program's database, its sync transaction
// (read-committed, record-version, no-wait) and the statements of the sync, each prepared
// once per connection and freed with it. The connection stays open from one sync to the next.
// On an embedded database every call into the engine takes its turn (WriteTurn), one
// statement or transaction end at a time: the sync and a desktop program writing the same
// file never run in the engine at the same instant, and neither waits for the other's whole
// sync.
class SyncDatabase
{
public:
    SyncDatabase();
    ~SyncDatabase();

    // Connects to the database (again when the name changed since the last sync) and starts
    // the sync transaction.
    void connect(const QString &databaseName);
    // Rolls back what is open and connects again, ready for the next sync.
    void reconnect();
    void disconnect();
    bool connected() const;

    TOrvIBTransaction &transaction() { return m_transaction; }
    void commitRetaining();
    void commit();
    void rollback();   // when active; never raises

    // The server's date and time, read in one statement (two could straddle midnight).
    QDateTime serverNow();

    // Runs a statement on the sync transaction; answers the rows it changed.
    qint64 execute(const QString &sql, std::initializer_list<SqlParam> params);
    // Runs a select on the sync transaction and hands each row to `row`.
    void select(const QString &sql, std::initializer_list<SqlParam> params,
                const std::function<void(const TCmIBSQL &row)> &row);
    // The first column of the first row; null when there is none.
    QVariant value(const QString &sql, std::initializer_list<SqlParam> params = {});

    // Runs a statement on a transaction of its own, committed at once: it outlives a
    // rollback of the sync transaction.
    void executeAndCommit(const QString &sql, std::initializer_list<SqlParam> params);

private:
    TCmIBSQL &statement(const QString &sql, std::initializer_list<SqlParam> params, TOrvIBTransaction &on);

    TOrvIBDatabase m_database;
    TOrvIBTransaction m_transaction;
    TOrvIBTransaction m_ownTransaction;
    QHash<QString, std::shared_ptr<TCmIBSQL>> m_statements;
};

} // namespace orv::voda
