#include "conduit/SyncDatabase.h"

#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "tests/support/PrivateFirebirdServer.h"
#include "tests/support/MemoryInUse.h"
#include "tests/support/OtherProgramsWrite.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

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


// A failed sync's writes never reach the database. Another program writes beside a sync
// without waiting for it; a sync whose transaction was left open is never carried on, nor
// committed, by the next one.
TEST(SyncDatabase, AFailedSyncsWritesNeverReachTheDatabase)
{
    orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase file(folder);
    orv::test::execute(*file.connect(), {QStringLiteral("create table EVENTO (ID integer)")});
    QStringList notes;
    orv::voda::SyncDatabase database([&](const QString &note) { notes << note; });
    const auto write = [&](int id) { database.execute(QStringLiteral("insert into EVENTO (ID) values (:ID)"), {{"ID", id}}); };

    database.connect(file.databaseName());
    write(1);
    QString refused;
    EXPECT_TRUE(orv::test::anotherProgramWrites(file.databaseName(), QStringLiteral("insert into EVENTO (ID) values (2)"), &refused))
        << "another program could not write beside a sync: " << refused.toStdString();
    database.rollback();

    database.connect(file.databaseName());
    write(3);
    // The sync fails and its rollback is not done: the next sync undoes it first.
    database.connect(file.databaseName());
    EXPECT_EQ(notes, QStringList{QStringLiteral("A sincronização anterior, que falhou, foi desfeita agora.")});
    write(4);
    database.commit();
    EXPECT_EQ(orv::test::selectRows(*file.connect(), QStringLiteral("select ID from EVENTO order by ID")),
              (QList<QVariantList>{{2}, {4}}));
}
