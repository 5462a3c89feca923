#include "app/workspace/CourierAssignment.h"

#include "CmLib/core/data/CmIBSQL.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/IBTransaction.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace {

QString idList(const QList<int> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

// Runs one statement.
void execute(orv::IBDatabase *database, orv::IBTransaction &transaction, const QString &text)
{
    TCmIBSQL statement;
    statement.setDatabase(database);
    statement.setTransaction(&transaction);
    statement.setSql(text);
    statement.execQuery();
}

// A statement whose rows another station is writing changes nothing and answers false; the
// transaction goes on.
bool executeUnlessHeld(orv::IBDatabase *database, orv::IBTransaction &transaction, const QString &text)
{
    try {
        execute(database, transaction, text);
        return true;
    } catch (const orv::IBError &error) {
        if (!error.isConflict())
            throw;
        return false;
    }
}

} // namespace

CourierAssignment::CourierAssignment(orv::IBDatabase *database, orv::IBTransaction *transaction)
    : m_database(database), m_transaction(transaction)
{
}

CourierAssignment::CourierAssignment(CourierAssignment &&) noexcept = default;
CourierAssignment::~CourierAssignment() = default;

bool CourierAssignment::inTransaction(const std::function<void(orv::IBTransaction &)> &work)
{
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(m_database);
    transaction.setParams(m_transaction->params());
    transaction.startTransaction();
    try {
        work(transaction);
        transaction.commit();
    } catch (const orv::IBError &error) {
        // Ended for good, whatever happened: a transaction left open, or retained, keeps
        // what its statement took.
        try {
            if (transaction.inTransaction())
                transaction.rollback();
        } catch (const orv::IBError &) {
            // The first error says what went wrong.
        }
        // Another station's write on the same rows, committed or not, wins: nothing of this
        // one stays, as when the guard finds the row taken.
        if (error.isConflict())
            return false;
        throw;
    }
    return true;
}

CourierAssignment::Outcome CourierAssignment::write(std::unique_ptr<TCmIBSQL> &statement, const QString &text,
                                                     const QList<std::pair<QString, QVariant>> &params)
{
    // Kept prepared from one write to the next: each write is its transaction's start, the
    // update and the commit, three requests to a server.
    if (!statement) {
        statement = std::make_unique<TCmIBSQL>();
        statement->setDatabase(m_database);
        statement->setSql(text + QStringLiteral(" returning ID"));
    }
    bool changed = false;
    const bool written = inTransaction([&](orv::IBTransaction &transaction) {
        statement->setTransaction(&transaction);
        for (const auto &[name, value] : params)
            statement->setParam(name, value);
        statement->execQuery();
        // RETURNING answers the row it changed, null when the guard let nothing through.
        changed = !statement->value(0).isNull();
    });
    if (!written)
        return Outcome::BeingWritten;
    return changed ? Outcome::Moved : Outcome::Changed;
}

bool CourierAssignment::HasCourier(int protocolId)
{
    if (!m_transaction->inTransaction())
        m_transaction->startTransaction();
    TCmIBSQL statement;
    statement.setDatabase(m_database);
    statement.setTransaction(m_transaction);
    statement.setSql(QStringLiteral("select VODA_PORTADORID from PROTOCOLODIGI where ID = :ID"));
    statement.setParam(QStringLiteral("ID"), protocolId);
    statement.execQuery();
    const bool has = !statement.eof() && statement.value(0).toInt() > 0;
    statement.close();
    return has;
}

CourierAssignment::Outcome CourierAssignment::Assign(int protocolId, int courierId)
{
    return write(m_assign,
                 QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = :VODA_PORTADORID "
                                "where ID = :ID and STATUS = 1 and (VODA_PORTADORID is null or VODA_PORTADORID = 0)"),
                 {{QStringLiteral("VODA_PORTADORID"), courierId}, {QStringLiteral("ID"), protocolId}});
}

CourierAssignment::Outcome CourierAssignment::Unassign(int protocolId, int courierId)
{
    return write(m_unassign,
                 QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = null "
                                "where ID = :ID and STATUS = 1 and VODA_PORTADORID = :CURRENT"),
                 {{QStringLiteral("ID"), protocolId}, {QStringLiteral("CURRENT"), courierId}});
}

CourierAssignment::NotMoved CourierAssignment::Transfer(const QList<int> &protocolIds, int fromCourierId, int toCourierId)
{
    if (protocolIds.isEmpty())
        return {};
    const auto move = [&](const QString &ids) {
        return QStringLiteral(" UPDATE PROTOCOLODIGI set VODA_PORTADORID = %1 where ID in ( %2) and STATUS = 1 and "
                              "VODA_PORTADORID = %3")
            .arg(toCourierId)
            .arg(ids)
            .arg(fromCourierId);
    };
    // All in one transaction: a transfer cut short (a lost link) moves nothing.
    QSet<int> moved, held;
    const bool committed = inTransaction([&](orv::IBTransaction &transaction) {
        for (qsizetype at = 0; at < protocolIds.size(); at += IdsPerStatement) {
            const QList<int> chunk = protocolIds.mid(at, IdsPerStatement);
            // A protocol of the list that another station is writing stops the whole statement:
            // then each one alone, so that only the protocols held stay.
            if (!executeUnlessHeld(m_database, transaction, move(idList(chunk))))
                for (int id : chunk)
                    if (!executeUnlessHeld(m_database, transaction, move(QString::number(id))))
                        held.insert(id);
            // What the new courier holds now among them; the rest stayed where it was.
            TCmIBSQL read;
            read.setDatabase(m_database);
            read.setTransaction(&transaction);
            read.setSql(QStringLiteral("select ID from PROTOCOLODIGI where ID in ( %1) and STATUS = 1 and VODA_PORTADORID = %2")
                            .arg(idList(chunk))
                            .arg(toCourierId));
            read.execQuery();
            for (; !read.eof(); read.next())
                moved.insert(read.value(0).toInt());
            read.close();
        }
    });
    NotMoved notMoved;
    for (int id : protocolIds) {
        if (!committed || held.contains(id))
            notMoved.beingWritten << id;
        else if (!moved.contains(id))
            notMoved.changed << id;
    }
    return notMoved;
}
