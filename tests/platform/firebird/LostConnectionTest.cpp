#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "tests/support/PrivateFirebirdServer.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using orv::IBError;

// A connection to a server that restarts under it: the work it held is lost and reported,
// and the connection comes back on its next transaction. The server is the test's own.
class LostConnection : public ::testing::Test
{
public:
    void SetUp() override
    {
        if (!orv::test::serverHost().isEmpty())
            GTEST_SKIP() << "runs its own server: the embedded copy of the program runs it";
        if (!server.start())
            GTEST_SKIP() << server.unavailableReason().toStdString();
        database.setDatabaseName(server.databaseName(QStringLiteral("lost.fdb")));
        database.setParams({QStringLiteral("USER 'SYSDBA'"), QStringLiteral("PASSWORD 'tulipwind'")});
        database.createDatabase();
        database.close();
        database.setParams(orv::test::connectParams());
        database.open();
        orv::test::execute(database, {QStringLiteral("create table T (ID integer)")});
        transaction.setDefaultDatabase(&database);
        transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    }

    void insert(int id)
    {
        if (!transaction.inTransaction())
            transaction.startTransaction();
        orv::IBSQL sql;
        sql.setDatabase(&database);
        sql.setTransaction(&transaction);
        sql.setSql(QStringLiteral("insert into T (ID) values (%1)").arg(id));
        sql.execQuery();
    }

    int rows() { return orv::test::selectValue(database, QStringLiteral("select count(*) from T")).toInt(); }

    orv::test::PrivateFirebirdServer server;
    orv::IBDatabase database;
    orv::IBTransaction transaction;
};

TEST_F(LostConnection, TheFirstOperationAfterARestartFailsAndTheNextOneAttachesAgain)
{
    struct Case {
        const char *first;                        // the first operation after the restart
        bool pending;                             // a write of before the restart waits
        std::function<void(LostConnection &)> run;
        bool reported;                            // it fails with the lost link
    };
    const Case cases[] = {
        {"commit of a pending write", true, [](LostConnection &t) { t.transaction.commit(); }, true},
        {"a select beside a pending write", true, [](LostConnection &t) { t.rows(); }, true},
        {"a select with nothing pending", false, [](LostConnection &t) { t.rows(); }, false},
        {"closing with a pending write", true, [](LostConnection &t) { t.database.close(); }, true},
        {"closing with nothing pending", false, [](LostConnection &t) { t.database.close(); }, false},
    };
    int committed = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        if (c.pending)
            insert(1000);
        ASSERT_TRUE(server.restart()) << server.unavailableReason().toStdString();
        try {
            c.run(*this);
            EXPECT_FALSE(c.reported) << "no error";
        } catch (const IBError &error) {
            EXPECT_TRUE(c.reported) << error.message().toStdString();
            EXPECT_TRUE(error.isConnectionLost()) << error.message().toStdString();
            // Told in the user's words: what was being written may or may not have landed.
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida. O que "
                                                                  "estava sendo gravado pode não ter sido salvo")))
                << error.message().toStdString();
            EXPECT_FALSE(error.message().contains(QStringLiteral("Error"))) << error.message().toStdString();
        }
        // Released without the server.
        EXPECT_FALSE(transaction.inTransaction());
        if (c.reported) {
            EXPECT_FALSE(database.connected());
        }
        // The lost write stays lost, never written twice; the connection works again, on the
        // next transaction, or after an open when it was closed on purpose.
        if (!database.connected() && !database.connectionLost())
            database.open();
        EXPECT_EQ(rows(), committed);
        insert(++committed);
        transaction.commit();
        EXPECT_EQ(rows(), committed);
    }
    database.close();
    EXPECT_FALSE(database.connected());
}
