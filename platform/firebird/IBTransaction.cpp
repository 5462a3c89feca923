/*
 * Holds one transaction of a database, from its parameter block to its end. It is started through
 * the object interface and then given a classic handle: statements run on the object, while commit
 * and rollback go through the handle, which is 0 when nothing is active. Before a full end the
 * registered listeners run, so that cursors close first. A count of automatic starters lets the
 * last one to leave stop the transaction with the chosen action.
 */
#include "platform/firebird/IBTransaction.h"

#include "platform/firebird/ClientCallWatch.h"
#include "platform/firebird/EngineStatus.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/IBSQLMonitor.h"

#include <firebird/Interface.h>
#include <ibase.h>

namespace orv {

namespace {

struct TpbItem {
    const char *name;
    char code;
};

const TpbItem tpbItems[] = {
    {"consistency", isc_tpb_consistency},
    {"concurrency", isc_tpb_concurrency},
    {"read_committed", isc_tpb_read_committed},
    {"rec_version", isc_tpb_rec_version},
    {"no_rec_version", isc_tpb_no_rec_version},
    {"wait", isc_tpb_wait},
    {"nowait", isc_tpb_nowait},
    {"read", isc_tpb_read},
    {"write", isc_tpb_write},
};

} // namespace

IBTransaction::IBTransaction(QObject *owner)
    : QObject(owner)
{
}

// An active transaction ends by its default action, so destroying it may commit pending work.
// Unregistering comes last, since ending still uses the database.
IBTransaction::~IBTransaction()
{
    if (inTransaction()) {
        try {
            endByDefaultAction();
        } catch (const IBError &) {
            // Nothing left to report to.
        }
    }
    if (m_database)
        m_database->removeTransaction(this);
}

void IBTransaction::setDefaultDatabase(IBDatabase *database)
{
    if (database == m_database)
        return;
    if (inTransaction())
        IBError::raise(QStringLiteral("Não é possível trocar o banco de dados de uma transação ativa."));
    if (m_database)
        m_database->removeTransaction(this);
    m_database = database;
    if (database)
        database->addTransaction(this);
}

// The engine is not called: the handle is merely forgotten, and m_database is cleared so that the
// destructor does not call a destroyed database.
void IBTransaction::databaseDestroyed(IBDatabase *database)
{
    if (m_database == database) {
        m_handle = 0;
        m_database = nullptr;
    }
}

void IBTransaction::dropLostConnection()
{
    if (!inTransaction())
        return;
    m_autoStarters = 0;
    // Inactive first: what closes with it (a detail list its master's close would reopen)
    // must not use the dead handle.
    isc_tr_handle handle = m_handle;
    m_handle = 0;
    notifyEnd();
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &handle);   // fails on the dead link; the client lets go of it
    IBSQLMonitor::trace(m_database, TraceFlag::Transact, QStringLiteral("Dropped with the connection"), this);
}

QByteArray IBTransaction::buildTpb() const
{
    QByteArray block;
    block.append(char(isc_tpb_version3));
    for (const QString &line : m_params) {
        QString name = line.trimmed().toLower();
        if (name.startsWith(QLatin1String("isc_tpb_")))
            name = name.mid(8);
        // Names match exactly after trimming, lower-casing and removing the prefix: isc_tpb_NoWait
        // becomes nowait. A name outside the table adds no byte here.
        for (const TpbItem &item : tpbItems)
            if (name == QLatin1String(item.name))
                block.append(item.code);
        // "lock_timeout=N": a wait transaction waits N seconds at most for a row another holds.
        if (name.startsWith(QLatin1String("lock_timeout="))) {
            // Four bytes, low byte first: lock_timeout=300 appends the code, the size 4, then 44,
            // 1, 0, 0. Text that is no number counts as 0.
            const quint32 seconds = name.mid(13).toUInt();
            block.append(char(isc_tpb_lock_timeout));
            block.append(char(sizeof(seconds)));
            for (unsigned shift = 0; shift < 32; shift += 8)
                block.append(char((seconds >> shift) & 0xff));
        }
    }
    return block;
}

void IBTransaction::checkInTransaction() const
{
    if (!inTransaction())
        IBError::raise(QStringLiteral("A transação não está ativa."));
}

void IBTransaction::start()
{
    const QByteArray tpb = buildTpb();
    EngineStatus status;
    const ClientCallWatch::Call call(ClientCallWatch::What::Transaction, m_database);
    Firebird::ITransaction *transaction = m_database->attachment()->startTransaction(
        status(), unsigned(tpb.size()), reinterpret_cast<const unsigned char *>(tpb.constData()));
    IBError::check(status.vector(), m_database);
    // The classic handle owns the transaction from here: ending it through the handle
    // releases it.
    ISC_STATUS_ARRAY handleStatus;
    // On failure the new transaction has no handle to end it by, so it is rolled back here through
    // its object, and the error raised is the one in the handle's own status.
    if (fb_get_transaction_handle(handleStatus, &m_handle, transaction)) {
        transaction->rollback(status());   // ended, it is released
        IBError::check(handleStatus, m_database);
    }
    m_object = transaction;
}

void IBTransaction::startTransaction()
{
    if (!m_database)
        IBError::raise(QStringLiteral("A transação não tem banco de dados."));
    if (inTransaction())
        IBError::raise(QStringLiteral("A transação já está ativa."));
    // The first transaction after a lost link attaches again.
    m_database->reattachIfLost();
    m_database->checkConnected();
    // The start is retried once at most; a second failure goes to the caller, as does the loss of
    // a link that had work pending.
    try {
        start();
    } catch (const IBError &error) {
        // A link that broke while nothing was pending on it loses nothing: attach again.
        if (!error.isConnectionLost() || !m_database->lostIdle())
            throw;
        m_database->reattachIfLost();
        start();
    }
    // Starting clears the count, so whoever starts it automatically must call autoStarted after
    // this returns.
    m_autoStarters = 0;
    IBSQLMonitor::trace(m_database, TraceFlag::Transact, QStringLiteral("Start transaction"), this);
}

void IBTransaction::setActive(bool on)
{
    if (on && !inTransaction())
        startTransaction();
    else if (!on && inTransaction())
        endByDefaultAction();
}

void IBTransaction::notifyEnd()
{
    // Listeners may remove themselves (a dataset closing); walk a copy.
    const auto listeners = m_endListeners;
    // A listener removed during the walk is still called from the copy, so it must bear a call
    // after its own close, as IBSQL::close does by testing m_open.
    for (const auto &listener : listeners)
        listener.second();
}

void IBTransaction::end(bool commitIt)
{
    checkInTransaction();
    // Datasets closing now must not run the automatic stop on a transaction that is ending.
    m_autoStarters = 0;
    notifyEnd();
    ISC_STATUS_ARRAY status;
    {
        const ClientCallWatch::Call call(ClientCallWatch::What::Transaction, m_database);
        if (commitIt)
            isc_commit_transaction(status, &m_handle);
        else
            isc_rollback_transaction(status, &m_handle);
    }
    // The listeners have already run, so cursors are closed even when the commit fails and raises
    // here.
    IBError::check(status, m_database);
    m_autoStarters = 0;
    IBSQLMonitor::trace(m_database, TraceFlag::Transact,
                        commitIt ? QStringLiteral("Commit") : QStringLiteral("Rollback"), this);
}

void IBTransaction::commit() { end(true); }
void IBTransaction::rollback() { end(false); }

void IBTransaction::commitRetaining()
{
    endRetaining(true);
}

void IBTransaction::rollbackRetaining()
{
    endRetaining(false);
}

// The handle stays valid and the transaction active, so the listeners are not run and the count of
// automatic starters is kept.
void IBTransaction::endRetaining(bool commitIt)
{
    checkInTransaction();
    ISC_STATUS_ARRAY status;
    {
        const ClientCallWatch::Call call(ClientCallWatch::What::Transaction, m_database);
        if (commitIt)
            isc_commit_retaining(status, &m_handle);
        else
            isc_rollback_retaining(status, &m_handle);
    }
    IBError::check(status, m_database);
    IBSQLMonitor::trace(m_database, TraceFlag::Transact,
                        commitIt ? QStringLiteral("Commit retaining") : QStringLiteral("Rollback retaining"), this);
}

// The retaining actions end fully here: a retaining commit would leave the transaction active,
// while the destructor and setActive(false) need it over.
void IBTransaction::endByDefaultAction()
{
    switch (m_defaultAction) {
    case TransactionAction::Commit:
    case TransactionAction::CommitRetaining:
        commit();
        break;
    case TransactionAction::Rollback:
    case TransactionAction::RollbackRetaining:
        rollback();
        break;
    }
}

void IBTransaction::autoStarted()
{
    ++m_autoStarters;
}

void IBTransaction::autoStartReleased()
{
    // With two starters the first release takes the count from 2 to 1 and returns; the second
    // reaches 0 and acts. A count already at 0, as while end runs its listeners, returns at the
    // first test and never goes negative.
    if (m_autoStarters <= 0 || --m_autoStarters > 0 || !inTransaction())
        return;
    switch (m_autoStopAction) {
    case AutoStopAction::None: break;
    case AutoStopAction::Rollback: rollback(); break;
    case AutoStopAction::Commit: commit(); break;
    case AutoStopAction::RollbackRetaining: rollbackRetaining(); break;
    case AutoStopAction::CommitRetaining: commitRetaining(); break;
    }
}

int IBTransaction::addEndListener(std::function<void()> beforeEnd)
{
    // Keys are not reused, so one kept after its listener is gone removes nothing.
    const int key = ++m_nextListenerKey;
    m_endListeners.append({key, std::move(beforeEnd)});
    return key;
}

void IBTransaction::removeEndListener(int key)
{
    m_endListeners.removeIf([key](const auto &entry) { return entry.first == key; });
}

} // namespace orv
