// A second program working on the embedded engine, ending as every program of the system
// ends (the client shut down last).
//   orv_firebird_peer <database> <value>   writes one row into table PEER and commits
//   orv_firebird_peer --backup <database>  runs the backup service on the database; 0 when
//                                          the service answered (with the database's error
//                                          for a missing one, printed)
//   orv_firebird_peer --turn <file> <ms>   takes the write turn on the file, waiting at most
//                                          <ms>: 0 when it came, 3 (the message printed)
//                                          when not
//   orv_firebird_peer --hold <file> <ms> <hold-ms>
//                                          the same, and once it came prints "held", keeps it
//                                          <hold-ms> and ends with 0
//   orv_firebird_peer --writes <file> <ms> <hold-us>
//                                          writes back to back for <ms>: takes the turn,
//                                          keeps it <hold-us>, lets it go, again; then prints
//                                          the moment each turn came (CLOCK_MONOTONIC, in µs),
//                                          a line each
// --turn and --hold print "waiting" as soon as a wait for the turn lasts (the turn's waiter
// is told).
#include "platform/firebird/ClientShutdown.h"
#include "platform/firebird/IBBackupService.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/firebird/WriteTurn.h"
#include "platform/firebird/WriteTurnWaiter.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <time.h>
#include <vector>

namespace {

const QStringList administrator = {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")};

void insertRow(const QString &name, const QString &value)
{
    orv::IBDatabase database;
    database.setDatabaseName(name);
    database.setParams(administrator);
    database.open();
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(&database);
    transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    transaction.startTransaction();
    orv::IBSQL insert;
    insert.setDatabase(&database);
    insert.setTransaction(&transaction);
    insert.setSql(QStringLiteral("insert into PEER (VAL) values (:VAL)"));
    insert.setParam(QStringLiteral("VAL"), value);
    insert.execQuery();
    transaction.commit();
    database.close();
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

// Says, on the output the test reads, that this program waits for the turn.
class SaysWaiting : public orv::WriteTurnWaiter
{
public:
    void waitBegins(const QString &) override
    {
        std::printf("waiting\n");
        std::fflush(stdout);
    }
    void stillWaiting() override {}
    void waitEnds() override {}
};

int takeTurn(const QString &file, int bound, int holdMs = 0)
{
    SaysWaiting waiter;
    orv::WriteTurn::setWaiter(&waiter);
    try {
        const orv::WriteTurn turn(file, std::chrono::milliseconds(bound));
        if (holdMs > 0) {
            std::printf("held\n");
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        }
    } catch (const orv::IBError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 3;
    }
    return 0;
}

std::int64_t nowMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int writeBackToBack(const QString &file, int totalMs, int holdUs)
{
    std::vector<std::int64_t> turns;
    const std::int64_t end = nowMicroseconds() + std::int64_t(totalMs) * 1000;
    try {
        while (nowMicroseconds() < end) {
            const orv::WriteTurn turn(file);
            turns.push_back(nowMicroseconds());
            std::this_thread::sleep_for(std::chrono::microseconds(holdUs));
        }
    } catch (const orv::IBError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 3;
    }
    for (const std::int64_t at : turns)
        std::printf("%lld\n", static_cast<long long>(at));
    return 0;
}

int run(int argc, char **argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--writes") == 0)
        return writeBackToBack(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 4 && std::strcmp(argv[1], "--turn") == 0)
        return takeTurn(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (argc == 5 && std::strcmp(argv[1], "--hold") == 0)
        return takeTurn(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    const bool backup = argc == 3 && std::strcmp(argv[1], "--backup") == 0;
    if (argc != 3)
        return 2;
    try {
        if (backup)
            backUp(QString::fromLocal8Bit(argv[2]));
        else
            insertRow(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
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
