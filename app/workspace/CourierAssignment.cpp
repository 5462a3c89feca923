#include "CourierAssignment.h"

#include "CmIBSQL.h"
#include "IBDatabase.h"
#include "IBError.h"
#include "IBTransaction.h"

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

void CourierAssignment::start()
{
    if (!m_transaction->inTransaction())
        m_transaction->startTransaction();
}

void CourierAssignment::commit()
{
    m_transaction->commitRetaining();
}

long long CourierAssignment::execute(const QString &text, const QList<std::pair<QString, QVariant>> &params)
{
    TCmIBSQL statement;
    statement.setDatabase(m_database);
    statement.setTransaction(m_transaction);
    statement.setSql(text);
    for (const auto &[name, value] : params)
        statement.setParam(name, value);
    try {
        statement.execQuery();
    } catch (const orv::IBError &error) {
        // The failed statement's transaction must end its work at once: left open, it keeps
        // what the statement took, and two programs on one embedded database then wait on
        // each other for good.
        if (error.isConflict()) {
            // Another station's write on the same rows, committed or not, wins: the engine
            // undid this statement, so it changed nothing, as when the guard finds the row taken.
            commit();
            return 0;
        }
        try {
            m_transaction->rollbackRetaining();
        } catch (const orv::IBError &) {
            // The first error says what went wrong.
        }
        throw;
    }
    const long long rows = statement.rowsAffected();
    statement.close();
    return rows;
}

bool CourierAssignment::HasCourier(int protocolId)
{
    start();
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
    start();
    const long long rows = execute(QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = :VODA_PORTADORID "
                                                  "where ID = :ID and STATUS = 1 and "
                                                  "(VODA_PORTADORID is null or VODA_PORTADORID = 0)"),
                                   {{QStringLiteral("VODA_PORTADORID"), courierId}, {QStringLiteral("ID"), protocolId}});
    commit();
    return rows > 0;
}

bool CourierAssignment::Unassign(int protocolId, int courierId)
{
    start();
    const long long rows = execute(QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = null "
                                                  "where ID = :ID and STATUS = 1 and VODA_PORTADORID = :CURRENT"),
                                   {{QStringLiteral("ID"), protocolId}, {QStringLiteral("CURRENT"), courierId}});
    commit();
    return rows > 0;
}

QList<int> CourierAssignment::Transfer(const QList<int> &protocolIds, int fromCourierId, int toCourierId)
{
    if (protocolIds.isEmpty())
        return {};
    start();
    QSet<int> moved;
    for (qsizetype at = 0; at < protocolIds.size(); at += IdsPerStatement) {
        const QString ids = idList(protocolIds.mid(at, IdsPerStatement));
        execute(QStringLiteral(" UPDATE PROTOCOLODIGI set VODA_PORTADORID = %1 where ID in ( %2) and STATUS = 1 and "
                               "VODA_PORTADORID = %3")
                    .arg(toCourierId)
                    .arg(ids)
                    .arg(fromCourierId),
                {});
        // What the new courier holds now among them: the rest stayed where it was.
        TCmIBSQL read;
        read.setDatabase(m_database);
        read.setTransaction(m_transaction);
        read.setSql(QStringLiteral("select ID from PROTOCOLODIGI where ID in ( %1) and STATUS = 1 and VODA_PORTADORID = %2")
                        .arg(ids)
                        .arg(toCourierId));
        read.execQuery();
        while (!read.eof()) {
            moved.insert(read.value(0).toInt());
            read.next();
        }
        read.close();
    }
    commit();
    QList<int> notMoved;
    for (int id : protocolIds)
        if (!moved.contains(id))
            notMoved << id;
    return notMoved;
}
