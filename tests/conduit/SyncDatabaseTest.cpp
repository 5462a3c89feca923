#include "conduit/SyncDatabase.h"

#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/WriteTurn.h"
#include "tests/support/PrivateFirebirdServer.h"
#include "tests/support/MemoryInUse.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The conduit's connection across a restart of the server it works on (a server of the
// test's own): the sync that loses its writes fails, the next sync attaches again and works.
TEST(SyncDatabase, TheNextSyncAfterAServerRestartAttachesAgain)
{
    if (!orv::test::serverHost().isEmpty())
        GTEST_SKIP() << "runs its own server";
    orv::test::PrivateFirebirdServer server;
    if (!server.start())
        GTEST_SKIP() << server.unavailableReason().toStdString();
    const QString name = server.databaseName(QStringLiteral("sync.fdb"));
    {
        orv::IBDatabase creator;
        creator.setDatabaseName(name);
        creator.setParams({QStringLiteral("USER 'SYSDBA'"), QStringLiteral("PASSWORD 'tulipwind'")});
        creator.createDatabase();
        orv::test::execute(creator, {QStringLiteral("create table EVENTO (ID integer)")});
        creator.close();
    }
    orv::voda::SyncDatabase database;
    const auto count = [&] { return database.value(QStringLiteral("select count(*) from EVENTO")).toInt(); };
    const auto write = [&](int id) { database.execute(QStringLiteral("insert into EVENTO (ID) values (:ID)"), {{"ID", id}}); };

    struct Case {
        const char *when;
        bool writing;   // the restart comes in the middle of a sync's writes
    };
    int committed = 0;
    for (const Case c : {Case{"during a sync", true}, Case{"between two syncs", false}}) {
        SCOPED_TRACE(c.when);
        database.connect(name);
        if (c.writing) {
            write(1000);
            ASSERT_TRUE(server.restart()) << server.unavailableReason().toStdString();
            try {
                database.commit();
                ADD_FAILURE() << "a lost write reported as written";
            } catch (const orv::IBError &error) {
                EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
            }
            database.rollback();
        } else {
            write(++committed);
            database.commit();
            database.reconnect();
            ASSERT_TRUE(server.restart()) << server.unavailableReason().toStdString();
        }
        // The next sync.
        database.connect(name);
        EXPECT_EQ(count(), committed);
        write(++committed);
        database.commit();
        database.connect(name);
        EXPECT_EQ(count(), committed);
        database.commit();
    }
}

// The HotSync Manager runs for weeks, and the conduit connects afresh at the end of every
// sync: the statements of a connection go with it, so sync after sync leaves the process
// the size it was.
TEST(SyncDatabase, ConnectingAfreshEverySyncKeepsTheHostItsSize)
{
    orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase file(folder);
    orv::test::execute(*file.connect(), {QStringLiteral("create table EVENTO (ID integer, ACAO integer)")});
    orv::voda::SyncDatabase database;
    const auto syncs = [&](int count) {
        for (int i = 0; i < count; ++i) {
            database.connect(file.databaseName());
            database.execute(QStringLiteral("insert into EVENTO (ID, ACAO) values (:ID, 1)"), {{"ID", i}});
            database.select(QStringLiteral("select ID from EVENTO where ACAO = :ACAO"), {{"ACAO", 1}}, [](const TCmIBSQL &) {});
            for (int n = 0; n < 30; ++n)   // as many statements as a sync has, and more
                database.value(QStringLiteral("select count(*) + %1 from EVENTO").arg(n));
            database.commit();
            database.reconnect();
        }
    };
    syncs(10);   // the process's own pools settle first
    const long long before = orv::test::memoryInUseBytes();
    syncs(60);   // leaking, the process grows by 1.5 MB
    EXPECT_LT(orv::test::memoryInUseBytes() - before, 512 * 1024);
}

// A desktop program writing the same embedded database holds the write turn: the sync's
// statement waits for it to end, and runs then; a server's database takes no turn.
TEST(SyncDatabase, ASyncWritesOnlyWhenNoOtherProgramIsWriting)
{
    orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase file(folder);
    orv::test::execute(*file.connect(), {QStringLiteral("create table EVENTO (ID integer)")});
    orv::voda::SyncDatabase database;
    database.connect(file.databaseName());

    constexpr int heldMs = 500;
    std::atomic<bool> held{false};
    QElapsedTimer waited;
    std::thread other([&] {
        const orv::WriteTurn turn(file.path());
        held = true;
        waited.start();
        QThread::msleep(heldMs);
    });
    while (!held)
        QThread::msleep(1);
    database.execute(QStringLiteral("insert into EVENTO (ID) values (1)"), {});
    const qint64 elapsed = waited.elapsed();
    other.join();
    database.commit();
    if (orv::test::serverHost().isEmpty())
        EXPECT_GE(elapsed, heldMs) << "the sync wrote while another program was writing";
    else
        EXPECT_LT(elapsed, heldMs) << "a server's database waited for a turn";
    database.connect(file.databaseName());
    EXPECT_EQ(database.value(QStringLiteral("select count(*) from EVENTO")).toInt(), 1);
    database.commit();
}
