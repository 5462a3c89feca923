#include "conduit/SyncDatabase.h"

#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "tests/support/PrivateFirebirdServer.h"
#include "tests/support/MemoryInUse.h"
#include "tests/support/OtherProgramsWrite.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>

// The conduit's connection across a restart of the server it works on (a server of the
// test's own): the sync that loses its writes fails; one whose connecting again after its
// commit finds the server down loses nothing; the next sync attaches again and works.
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

    enum class Restart { InTheWrites, AtTheReconnect, BetweenSyncs };
    struct Case {
        const char *when;
        Restart restart;
    };
    int committed = 0;
    for (const Case c : {Case{"during a sync", Restart::InTheWrites},
                         Case{"as a sync connects again after its commit", Restart::AtTheReconnect},
                         Case{"between two syncs", Restart::BetweenSyncs}}) {
        SCOPED_TRACE(c.when);
        database.connect(name);
        switch (c.restart) {
        case Restart::InTheWrites:
            write(1000);
            ASSERT_TRUE(server.restart()) << server.unavailableReason().toStdString();
            try {
                database.commit();
                ADD_FAILURE() << "a lost write reported as written";
            } catch (const orv::IBError &error) {
                EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
            }
            database.rollback();
            break;
        case Restart::AtTheReconnect:
            // Closing finds the link broken, opening finds no server.
            write(++committed);
            database.commit();
            server.stop();
            EXPECT_THROW(database.reconnect(), orv::IBError);
            ASSERT_TRUE(server.start()) << server.unavailableReason().toStdString();
            break;
        case Restart::BetweenSyncs:
            write(++committed);
            database.commit();
            database.reconnect();
            ASSERT_TRUE(server.restart()) << server.unavailableReason().toStdString();
            break;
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


// A failed sync's writes never reach the database. A row the sync is writing is refused at
// once to another program, never waited for, and is the other's once the sync rolled back; a
// sync whose transaction was left open is never carried on, nor committed, by the next one.
TEST(SyncDatabase, AFailedSyncsWritesNeverReachTheDatabase)
{
    orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase file(folder);
    orv::test::execute(*file.connect(), {QStringLiteral("create table EVENTO (ID integer, ACAO integer)"),
                                         QStringLiteral("insert into EVENTO (ID, ACAO) values (2, 0)")});
    QStringList notes;
    orv::voda::SyncDatabase database([&](const QString &note) { notes << note; });
    const auto write = [&](int id) { database.execute(QStringLiteral("insert into EVENTO (ID) values (:ID)"), {{"ID", id}}); };
    const QString otherWrite = QStringLiteral("update EVENTO set ACAO = 9 where ID = 2");

    database.connect(file.databaseName());
    write(1);
    database.execute(QStringLiteral("update EVENTO set ACAO = 1 where ID = :ID"), {{"ID", 2}});
    QString refused;
    EXPECT_FALSE(orv::test::anotherProgramWrites(file.databaseName(), otherWrite, &refused))
        << "another program wrote the row a sync was writing";
    database.rollback();
    EXPECT_TRUE(orv::test::anotherProgramWrites(file.databaseName(), otherWrite, &refused))
        << "the row a failed sync wrote stayed held: " << refused.toStdString();

    database.connect(file.databaseName());
    write(3);
    // The sync fails and its rollback is not done: the next sync undoes it first.
    database.connect(file.databaseName());
    EXPECT_EQ(notes, QStringList{QStringLiteral("A sincronização anterior, que falhou, foi desfeita agora.")});
    write(4);
    database.commit();
    EXPECT_EQ(orv::test::selectRows(*file.connect(), QStringLiteral("select ID, ACAO from EVENTO order by ID")),
              (QList<QVariantList>{{2, 9}, {4, QVariant()}}));
}

// The sync waits for a row another program is writing until that program's write ends,
// committed, or until its own time is up, the other still writing; it holds nothing after,
// and tells a row free only when it was.
TEST(SyncDatabase, AWaitForARowEndsWithTheOthersWriteOrWithItsTime)
{
    orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase file(folder);
    orv::test::execute(*file.connect(), {QStringLiteral("create table EVENTO (ID integer, ACAO integer)"),
                                         QStringLiteral("insert into EVENTO (ID, ACAO) values (2, 0)")});
    orv::voda::SyncDatabase database;
    database.connect(file.databaseName());
    const QString lock = QStringLiteral("select ID from EVENTO where ID = :ID with lock");
    const auto committed = [&] {
        return orv::test::selectRows(*file.connect(), QStringLiteral("select ACAO from EVENTO where ID = 2")).value(0).value(0);
    };
    {
        orv::test::OtherProgramsWrite other(file.databaseName(), QStringLiteral("update EVENTO set ACAO = 5 where ID = 2"),
                                            std::chrono::minutes(2));
        ASSERT_TRUE(other.held()) << other.failure().toStdString();
        EXPECT_FALSE(database.awaitRows(lock, {{"ID", 2}}, std::chrono::seconds(1))) << "the row was told free";
        EXPECT_TRUE(other.running()) << "the wait outlasted its time";
        EXPECT_TRUE(other.commit()) << "the waiting sync held the other's row: " << other.failure().toStdString();
    }
    EXPECT_EQ(committed(), 5);
    {
        orv::test::OtherProgramsWrite other(file.databaseName(), QStringLiteral("update EVENTO set ACAO = 6 where ID = 2"),
                                            std::chrono::seconds(2));
        ASSERT_TRUE(other.held()) << other.failure().toStdString();
        QElapsedTimer waited;
        waited.start();
        database.awaitRows(lock, {{"ID", 2}}, std::chrono::seconds(60));
        EXPECT_EQ(committed(), 6) << "the wait ended before the other's write";
        EXPECT_LT(waited.elapsed(), 30000) << "the wait outlasted the write it waited for";
        EXPECT_TRUE(other.commit()) << other.failure().toStdString();
    }
    // The row is free: the wait says so at once.
    EXPECT_TRUE(database.awaitRows(lock, {{"ID", 2}}, std::chrono::seconds(60)));
    // The row is the sync's to write now, and the other program's after the sync's commit.
    EXPECT_EQ(database.executeCounted(QStringLiteral("update EVENTO set ACAO = 8 where ID = :ID"), {{"ID", 2}}), 1);
    database.commit();
    QString refused;
    EXPECT_TRUE(orv::test::anotherProgramWrites(file.databaseName(), QStringLiteral("update EVENTO set ACAO = 7 where ID = 2"),
                                                &refused))
        << refused.toStdString();
}
