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

} // namespace

CourierAssignment::CourierAssignment(orv::IBDatabase *database, orv::IBTransaction *transaction)
    : m_database(database), m_transaction(transaction)
{
}

long long CourierAssignment::write(const QString &text, const QList<std::pair<QString, QVariant>> &params,
                                  const std::function<void(orv::IBTransaction &)> &work)
{
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(m_database);
    transaction.setParams(m_transaction->params());
    transaction.startTransaction();
    long long rows = 0;
    try {
        TCmIBSQL statement;
        statement.setDatabase(m_database);
        statement.setTransaction(&transaction);
        statement.setSql(text);
        for (const auto &[name, value] : params)
            statement.setParam(name, value);
        statement.execQuery();
        rows = statement.rowsAffected();
        statement.close();
        if (work)
            work(transaction);
        transaction.commit();
    } catch (const orv::IBError &error) {
        // Ended for good, whatever happened: a transaction left open, or retained, keeps
        // what its statement took, and two programs on one embedded database then wait on
        // each other for good.
        try {
            if (transaction.inTransaction())
                transaction.rollback();
        } catch (const orv::IBError &) {
            // The first error says what went wrong.
        }
        // Another station's write on the same rows, committed or not, wins: nothing of this
        // one stays, as when the guard finds the row taken.
        if (error.isConflict())
            return 0;
        throw;
    }
    return rows;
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

bool CourierAssignment::Assign(int protocolId, int courierId)
{
    const long long rows = write(QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = :VODA_PORTADORID "
                                                  "where ID = :ID and STATUS = 1 and "
                                                  "(VODA_PORTADORID is null or VODA_PORTADORID = 0)"),
                                 {{QStringLiteral("VODA_PORTADORID"), courierId}, {QStringLiteral("ID"), protocolId}});
    return rows > 0;
}

bool CourierAssignment::Unassign(int protocolId, int courierId)
{
    const long long rows = write(QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = null "
                                                  "where ID = :ID and STATUS = 1 and VODA_PORTADORID = :CURRENT"),
                                 {{QStringLiteral("ID"), protocolId}, {QStringLiteral("CURRENT"), courierId}});
    return rows > 0;
}

QList<int> CourierAssignment::Transfer(const QList<int> &protocolIds, int fromCourierId, int toCourierId)
{
    if (protocolIds.isEmpty())
        return {};
    QSet<int> moved;
    for (qsizetype at = 0; at < protocolIds.size(); at += IdsPerStatement) {
        const QString ids = idList(protocolIds.mid(at, IdsPerStatement));
        // What the new courier holds now among them, read before the write ends: the rest
        // stayed where it was.
        QSet<int> chunk;
        const auto readMoved = [&](orv::IBTransaction &transaction) {
            TCmIBSQL read;
            read.setDatabase(m_database);
            read.setTransaction(&transaction);
            read.setSql(QStringLiteral("select ID from PROTOCOLODIGI where ID in ( %1) and STATUS = 1 and VODA_PORTADORID = %2")
                            .arg(ids)
                            .arg(toCourierId));
            read.execQuery();
            while (!read.eof()) {
                chunk.insert(read.value(0).toInt());
                read.next();
            }
            read.close();
        };
        if (write(QStringLiteral(" UPDATE PROTOCOLODIGI set VODA_PORTADORID = %1 where ID in ( %2) and STATUS = 1 and "
                             "VODA_PORTADORID = %3")
                  .arg(toCourierId)
                  .arg(ids)
                  .arg(fromCourierId),
                  {}, readMoved)
            > 0)
            moved.unite(chunk);
    }
    QList<int> notMoved;
    for (int id : protocolIds)
        if (!moved.contains(id))
            notMoved << id;
    return notMoved;
}
