// Writes one row into table PEER of an existing database and commits, as a second program
// working on the same database file. Usage: orv_firebird_peer <database> <value>
#include "IBDatabase.h"
#include "IBError.h"
#include "IBSQL.h"
#include "IBTransaction.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    try {
        orv::IBDatabase database;
        database.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        database.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")});
        database.open();
        orv::IBTransaction transaction;
        transaction.setDefaultDatabase(&database);
        transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        transaction.startTransaction();
        orv::IBSQL insert;
        insert.setDatabase(&database);
        insert.setTransaction(&transaction);
        insert.setSql(QStringLiteral("insert into PEER (VAL) values (:VAL)"));
        insert.setParam(QStringLiteral("VAL"), QString::fromLocal8Bit(argv[2]));
        insert.execQuery();
        transaction.commit();
        database.close();
    } catch (const orv::IBError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
