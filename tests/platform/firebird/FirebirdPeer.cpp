// A second program working on a database, ending as every program of the system
// ends (the client shut down last).
//   orv_firebird_peer <database> <value>   writes one row into table PEER and commits
//   orv_firebird_peer --tell-start <database> <value>
//                                          the same, printing "iniciando" and "iniciado"
//                                          when it waits for a start of the server
//   orv_firebird_peer --backup <database>  runs the backup service on the database; 0 when
//                                          the service answered (with the database's error
//                                          for a missing one, printed)
//   orv_firebird_peer --create <database> makes the database as the system's programs make
//                                          one (page size, default character set); 1 (the
//                                          message printed) when it could not
//   orv_firebird_peer --hold-write <database> <hold-ms> <sql>
//                                          runs the statement in a transaction of its own,
//                                          prints "held", keeps the transaction open (and the
//                                          statement prepared, its tables in use) until a
//                                          line comes on its input (or the input ends) or
//                                          <hold-ms> passed, commits and ends with 0; 3 (the
//                                          message printed) when the statement or the commit
//                                          failed
//   orv_firebird_peer --steps <database>   a program that keeps running: attaches once, then
//                                          for each line on its input writes the line as one
//                                          row in a transaction of its own and answers "ok" or
//                                          "failed: <message>" on one line; ends with its input
#include "platform/firebird/ClientShutdown.h"
#include "platform/firebird/IBBackupService.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/firebird/LocalServer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

const QStringList administrator = {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")};

// The database attached as the system's programs attach, with a transaction of their kind.
struct Attached
{
    explicit Attached(const QString &name)
    {
        database.setDatabaseName(name);
        database.setParams(administrator);
        database.open();
        transaction.setDefaultDatabase(&database);
        transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    }

    // Runs one statement (its :VAL parameter the value, when it has one) in the transaction,
    // which must be active; the statement is answered still prepared.
    std::unique_ptr<orv::IBSQL> execute(const QString &sql, const QString &value)
    {
        auto statement = std::make_unique<orv::IBSQL>();
        statement->setDatabase(&database);
        statement->setTransaction(&transaction);
        statement->setSql(sql);
        if (statement->hasParam(QStringLiteral("VAL")))
            statement->setParam(QStringLiteral("VAL"), value);
        statement->execQuery();
        return statement;
    }

    orv::IBDatabase database;
    orv::IBTransaction transaction;
};

// Runs one statement in a transaction of its own; once it ran, `ran` is called, and the
// transaction is committed.
void write(const QString &name, const QString &sql, const QString &value, const std::function<void()> &ran = {})
{
    Attached attached(name);
    attached.transaction.startTransaction();
    // Kept prepared while the write is held, as a program's open window keeps its statements:
    // its tables stay in use.
    const std::unique_ptr<orv::IBSQL> statement = attached.execute(sql, value);
    if (ran)
        ran();
    attached.transaction.commit();
    attached.database.close();
}

void backUp(const QString &name)
{
    orv::IBBackupService service;
    service.setVerbose(true);
    service.setDatabaseName(name);
    service.setBackupFile(name + QStringLiteral(".gbk"));
    service.setParams(administrator);
    service.attach();
    service.serviceStart();
    while (!service.eof())
        service.nextLine();
    service.detach();
}

void create(const QString &name)
{
    orv::IBDatabase database;
    database.setDatabaseName(name);
    database.setParams({QStringLiteral("USER 'SYSDBA' PASSWORD 'tulipwind' PAGE_SIZE 8192 DEFAULT CHARACTER SET NONE")});
    database.createDatabase();
    database.close();
}

int holdWrite(const QString &name, int holdMs, const QString &sql)
{
    try {
        write(name, sql, QString(), [holdMs] {
            std::printf("held\n");
            std::fflush(stdout);
            pollfd input{STDIN_FILENO, POLLIN, 0};
            while (::poll(&input, 1, holdMs) < 0 && errno == EINTR) {
            }
        });
    } catch (const orv::IBError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 3;
    }
    return 0;
}

int steps(const QString &name)
{
    Attached attached(name);
    orv::IBTransaction &transaction = attached.transaction;
    std::printf("ready\n");
    std::fflush(stdout);
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        try {
            transaction.startTransaction();
            attached.execute(QStringLiteral("insert into PEER (VAL) values (:VAL)"), QString::fromLocal8Bit(line).trimmed());
            transaction.commit();
            std::printf("ok\n");
        } catch (const orv::IBError &error) {
            try {
                if (transaction.inTransaction())
                    transaction.rollback();
            } catch (const orv::IBError &) {
                // the link that failed the write may be gone
            }
            std::printf("failed: %s\n", QString(error.message()).replace(u'\n', u' ').toLocal8Bit().constData());
        }
        std::fflush(stdout);
    }
    attached.database.close();
    return 0;
}

int run(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--steps") == 0)
        return steps(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "--tell-start") == 0) {
        orv::LocalServer::setStartNotice([](bool starting) {
            std::fprintf(stderr, "%s\n", starting ? "iniciando" : "iniciado");
        });
        --argc;
        ++argv;
    }
    if (argc == 5 && std::strcmp(argv[1], "--hold-write") == 0)
        return holdWrite(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), QString::fromUtf8(argv[4]));
    const bool backup = argc == 3 && std::strcmp(argv[1], "--backup") == 0;
    if (argc != 3)
        return 2;
    try {
        if (backup)
            backUp(QString::fromLocal8Bit(argv[2]));
        else if (std::strcmp(argv[1], "--create") == 0)
            create(QString::fromLocal8Bit(argv[2]));
        else
            write(QString::fromLocal8Bit(argv[1]), QStringLiteral("insert into PEER (VAL) values (:VAL)"),
                  QString::fromLocal8Bit(argv[2]));
    } catch (const orv::IBError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return backup ? 0 : 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const int code = run(argc, argv);
    orv::shutdownFirebirdClient();
    return code;
}
