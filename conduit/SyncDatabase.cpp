/*
 * Runs the sync's SQL over one connection. Work goes through a table of prepared statements, keyed
 * by their text; each use binds the parameters again and puts the statement on the transaction it
 * is given. There are three transactions: the sync's, which connect() starts and commit() or
 * rollback() ends; one for writes that must outlive a rollback; and one that waits for locks.
 * connect() has to come before the methods that work on the sync transaction, as these do not
 * start it.
 */
#include "conduit/SyncDatabase.h"

#include "CmLib/core/data/CmIBSQL.h"
#include "platform/firebird/IBError.h"
#include "platform/rtl/Exception.h"

#include <algorithm>

namespace orv::voda {

SyncDatabase::SyncDatabase(Note note)
    : m_note(std::move(note))
{
    m_database.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")});
    m_database.setLoginPrompt(false);
    m_database.setIdleTimer(0);
    m_database.setSqlDialect(3);
    // These two refuse a locked row at once. The waiting transaction gets its parameters in
    // awaitRows(), as they carry a bound that changes from call to call.
    for (TOrvIBTransaction *t : {&m_transaction, &m_ownTransaction}) {
        t->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        t->setDefaultAction(orv::TransactionAction::Rollback);
        t->setDefaultDatabase(&m_database);
    }
    m_waitTransaction.setDefaultAction(orv::TransactionAction::Rollback);
    m_waitTransaction.setDefaultDatabase(&m_database);
    m_database.setDefaultTransaction(&m_transaction);
}

SyncDatabase::~SyncDatabase()
{
    // An exception leaving a destructor would end the program, so a failure to close is dropped
    // here.
    try {
        disconnect();
    } catch (...) {
    }
}

void SyncDatabase::connect(const QString &databaseName)
{
    // A connection kept from the last sync cannot take a new name: drop it first.
    if (m_database.connected() && m_database.databaseName() != databaseName)
        disconnect();
    if (!m_database.connected()) {
        m_statements.clear();   // of a connection whose link broke
        m_database.setDatabaseName(databaseName);
        m_database.open();
    }
    if (m_transaction.active()) {
        // Left by a sync whose rollback failed: undone before anything else is written. Should
        // it fail again, this sync fails too and writes nothing.
        m_transaction.rollback();
        if (m_note)
            m_note(QStringLiteral("A sincronização anterior, que falhou, foi desfeita agora."));
    }
    // A rollback that raises above leaves connect() before this line, so a new transaction never
    // starts over an old one.
    m_transaction.startTransaction();
}

void SyncDatabase::reconnect()
{
    // rollback() notes its failure instead of raising, so the link is dropped either way. No
    // transaction is started here: connect() does that.
    rollback();
    disconnect();
    m_database.open();
}

void SyncDatabase::disconnect()
{
    // The statements go first, freed on the connection they were prepared on.
    m_statements.clear();
    if (m_database.connected())
        m_database.close();
}

bool SyncDatabase::connected() const
{
    return m_database.connected();
}

void SyncDatabase::commitRetaining()
{
    // Retaining leaves the transaction active, so later statements go on without a new start;
    // commit() ends it.
    if (m_transaction.active())
        m_transaction.commitRetaining();
}

void SyncDatabase::commit()
{
    if (m_transaction.active())
        m_transaction.commit();
}

void SyncDatabase::rollback()
{
    if (!m_transaction.active())
        return;
    try {
        m_transaction.rollback();
    } catch (const std::exception &error) {
        // A connection that broke took the transaction with it; any other failure leaves it
        // open, to be rolled back before the next sync writes.
        if (m_note && m_transaction.active())
            m_note(QStringLiteral("Não foi possível desfazer agora o que a sincronização gravou (%1). "
                                  "Será desfeito antes de qualquer outra gravação da próxima sincronização.")
                       .arg(orv::errorText(error)));
    }
}

void SyncDatabase::undo()
{
    // Unlike rollback(), this lets a failure out before the restart, so the work is not done again
    // on top of writes still in place.
    if (m_transaction.active())
        m_transaction.rollback();
    m_transaction.startTransaction();
}

bool SyncDatabase::awaitRows(const QString &lockingSelect, std::initializer_list<SqlParam> params,
                             std::chrono::seconds longest)
{
    // Set before each start because the bound is part of the parameters: 15 s gives
    // lock_timeout=15, and 0 is raised to 1.
    m_waitTransaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("wait"),
                                 QStringLiteral("lock_timeout=%1").arg(std::max<qint64>(longest.count(), 1))});
    m_waitTransaction.startTransaction();
    bool free = true;
    try {
        TCmIBSQL &s = statement(lockingSelect, params, m_waitTransaction);
        s.execQuery();
        s.close();
    } catch (const orv::IBError &error) {
        // The other's commit (an update conflict once it ends) and the time passing (a lock
        // time-out) end the wait alike.
        if (!error.isConflict()) {
            // The waiting transaction is ended before the error goes on, so that the next call can
            // start it again.
            if (m_waitTransaction.active())
                m_waitTransaction.rollback();
            throw;
        }
        free = false;
    }
    // Nothing was written; what the statement locked, if anything, goes at once.
    if (m_waitTransaction.active())
        m_waitTransaction.rollback();
    return free;
}

QDateTime SyncDatabase::serverNow()
{
    return value(QStringLiteral("select current_timestamp as DATA_SERVER from rdb$database")).toDateTime();
}

TCmIBSQL &SyncDatabase::statement(const QString &sql, std::initializer_list<SqlParam> params, TOrvIBTransaction &on)
{
    // Indexing adds an empty slot for a new text. The statement lives on the heap, so the
    // reference returned survives growth of the hash, but not a disconnect().
    std::shared_ptr<TCmIBSQL> &slot = m_statements[sql];
    if (!slot) {
        slot = std::make_shared<TCmIBSQL>();
        slot->setDatabase(&m_database);
        slot->setSql(sql);
    }
    // One object serves each text, so a new use ends the last one, even one an exception left
    // open. A row callback must therefore not run the same text it is being fed from.
    slot->close();
    slot->setTransaction(&on);
    for (const SqlParam &p : params)
        slot->setParam(QString::fromLatin1(p.first), p.second);
    return *slot;
}

void SyncDatabase::execute(const QString &sql, std::initializer_list<SqlParam> params)
{
    TCmIBSQL &s = statement(sql, params, m_transaction);
    s.execQuery();
    s.close();
}

qint64 SyncDatabase::executeCounted(const QString &sql, std::initializer_list<SqlParam> params)
{
    TCmIBSQL &s = statement(sql, params, m_transaction);
    s.execQuery();
    // Read before the close, while the statement still stands on the run just made.
    const qint64 rows = s.rowsAffected();
    s.close();
    return rows;
}

void SyncDatabase::select(const QString &sql, std::initializer_list<SqlParam> params,
                          const std::function<void(const TCmIBSQL &row)> &row)
{
    TCmIBSQL &s = statement(sql, params, m_transaction);
    s.execQuery();
    // The callback gets the live statement, not a copy: it must take its values out before next()
    // moves on.
    for (; !s.eof(); s.next())
        row(s);
    s.close();
}

void SyncDatabase::selectOne(const QString &sql, std::initializer_list<SqlParam> params,
                             const std::function<void(const TCmIBSQL &row)> &row)
{
    TCmIBSQL &s = statement(sql, params, m_transaction);
    s.execSingleton();
    if (!s.eof())
        row(s);
    s.close();
}

QVariant SyncDatabase::value(const QString &sql, std::initializer_list<SqlParam> params)
{
    QVariant result;
    selectOne(sql, params, [&](const TCmIBSQL &row) { result = row.value(0); });
    return result;
}

void SyncDatabase::executeAndCommit(const QString &sql, std::initializer_list<SqlParam> params)
{
    m_ownTransaction.startTransaction();
    try {
        TCmIBSQL &s = statement(sql, params, m_ownTransaction);
        s.execQuery();
        s.close();
        m_ownTransaction.commit();
    } catch (...) {
        // Reached by a failed statement or a failed commit alike; the caller still gets the error.
        if (m_ownTransaction.active())
            m_ownTransaction.rollback();
        throw;
    }
}

} // namespace orv::voda
