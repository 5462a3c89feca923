// One station of a race for the same protocols, as a process of its own on an embedded
// database (the lock folder shared with the other station), working as the desktop program
// does: after a lost race its lists are read again, and a second attachment reads them now
// and then.
//   assign-racer prepare <database> <count>   <count> open protocols nobody holds, IDs from 100001
//   assign-racer race <database> <courier> <count>
// A race prints "won W lost L" and ends with 0; any failure of the engine prints its text and
// ends with 1.
#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "app/workspace/CourierAssignment.h"
#include "platform/firebird/IBError.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int firstId = 100001;

void connect(TOrvIBDatabase &database, TOrvIBTransaction &transaction, const char *path)
{
    database.setDatabaseName(QString::fromLocal8Bit(path));
    database.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")});
    database.open();
    transaction.setDefaultDatabase(&database);
    // As the workspace's transaction.
    transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
}

void run(TOrvIBDatabase &database, TOrvIBTransaction &transaction, const QString &text, const QVariant &id = {})
{
    if (!transaction.inTransaction())
        transaction.startTransaction();
    TCmIBSQL sql;
    sql.setDatabase(&database);
    sql.setTransaction(&transaction);
    sql.setSql(text);
    if (id.isValid())
        sql.setParam(QStringLiteral("ID"), id);
    sql.execQuery();
    while (!sql.eof() && sql.next()) {
    }
    sql.close();
}

void readLists(TOrvIBDatabase &database, TOrvIBTransaction &transaction)
{
    run(database, transaction, QStringLiteral("select ID, VODA_PORTADORID from PROTOCOLODIGI where STATUS = 1 order by ID"));
}

void prepare(TOrvIBDatabase &database, TOrvIBTransaction &transaction, int count)
{
    run(database, transaction, QStringLiteral("delete from PROTOCOLODIGI where ID >= %1").arg(firstId));
    for (int i = 0; i < count; ++i)
        run(database, transaction,
            QStringLiteral("insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, EMISSAO, PRAZOLIMITE, DESTINATARIO) "
                           "values (:ID, 1, 1, current_date, current_date + 1, 'Corrida')"),
            firstId + i);
    transaction.commit();
}

void race(TOrvIBDatabase &database, TOrvIBTransaction &transaction, const char *path, int courier, int count)
{
    TOrvIBDatabase other;
    TOrvIBTransaction otherTransaction;
    connect(other, otherTransaction, path);
    CourierAssignment assignment(&database, &transaction);
    int won = 0;
    for (int i = 0; i < count; ++i) {
        if (assignment.Assign(firstId + i, courier))
            ++won;
        else
            readLists(database, transaction);
        if (i % 10 == 0)
            readLists(other, otherTransaction);
    }
    otherTransaction.commit();
    other.close();
    std::printf("won %d lost %d\n", won, count - won);
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    if (!((mode == QLatin1String("prepare") && argc == 4) || (mode == QLatin1String("race") && argc == 5))) {
        std::fprintf(stderr, "usage: assign-racer prepare <database> <count> | race <database> <courier> <count>\n");
        return 2;
    }
    try {
        TOrvIBDatabase database;
        TOrvIBTransaction transaction;
        connect(database, transaction, argv[2]);
        if (mode == QLatin1String("prepare"))
            prepare(database, transaction, std::atoi(argv[3]));
        else
            race(database, transaction, argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
        if (transaction.inTransaction())
            transaction.commit();
        database.close();
    } catch (const orv::IBError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
