/*
 * Runs SQL scripts through the runner against a scratch Firebird database and checks what got
 * committed, which events were reported and how failures are described. The fixture reads through
 * a connection of its own, so a value it finds has been committed, while work still pending shows
 * up as an active transaction. DDL and data travel on separate transactions, and many tests turn
 * on which of the two is open after a run. The last two tests set up a runner by hand, to create
 * and drop a database by script and to change the statement terminator.
 */
#include "CmLib/core/schema/CmIBSQLObj.h"
#include "CmLib/core/schema/ISQLException.h"
#include "CmLib/core/schema/ISQLSettings.h"
#include "tests/CmLib/core/schema/SchemaTestDatabase.h"

#include "platform/firebird/IBDataSet.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBTransaction.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <tuple>
#include <vector>


namespace {

using Event = std::tuple<int, int, QString>;

// A runner on its own connection to the test database, with the two transactions the
// schema versioning gives it.
class RunnerTest : public testing::Test
{
protected:
    RunnerTest()
    {
        db.setDatabaseName(fixture.path());
        db.setParams(SchemaTestDatabase::loginParams());
        // With nowait a lock conflict fails at once instead of hanging the test, and
        // read_committed lets each transaction see what the other has committed. The loop attaches
        // defaultTrans before ddlTrans, and the indexes 0 and 1 given to the runner below follow
        // that order.
        for (orv::IBTransaction *t : {&defaultTrans, &ddlTrans}) {
            t->setParams({"read_committed", "rec_version", "nowait"});
            t->setDefaultAction(orv::TransactionAction::Rollback);
            t->setDefaultDatabase(&db);
        }
        db.setDefaultTransaction(&defaultTrans);
        db.open();
        runner.setDatabase(&db);
        runner.setDefaultTransIDX(0);
        runner.setDDLTransIDX(1);
        // Each event is kept as its two numbers and its data turned to text, so a boolean is
        // compared as "false" and missing data as an empty string.
        runner.OnISQLEvent = [this](int e, int s, const QVariant &data, orv::IBDatabase *) {
            events.emplace_back(e, s, data.toString());
        };
    }
    // Closes the connection while the transactions and the runner still exist, as members are
    // destroyed only after this body.
    ~RunnerTest() override { db.close(); }

    void run(const QStringList &script)
    {
        runner.setQuery(script);
        runner.Run();
    }
    // Runs a script that is expected to fail and hands back the exception for inspection. If
    // nothing is thrown, the test is marked failed and an exception of kind -1 is returned so that
    // the caller can carry on. Other exception types pass through.
    EISQLException failure(const QStringList &script)
    {
        try {
            run(script);
        } catch (const EISQLException &e) {
            return e;
        }
        ADD_FAILURE() << "the script ran without failure";
        return EISQLException(-1, QString());
    }

    // Declared first and so destroyed last: the database outlives the connection and transactions
    // that use it.
    SchemaTestDatabase fixture;
    orv::IBDatabase db;
    orv::IBTransaction defaultTrans;
    orv::IBTransaction ddlTrans;
    TCmIBSQLObj runner;
    std::vector<Event> events;
};

TEST_F(RunnerTest, DdlCommitsAtOnceAndDataWaitsForCommitWork)
{
    run({"set TERM ^ ;",
         "CREATE TABLE T (ID INTEGER NOT NULL, NOME VARCHAR(20))^",
         "CREATE GENERATOR GEN_T_ID^",
         "commit^",
         "CREATE TRIGGER TG_T FOR T",
         "ACTIVE BEFORE INSERT POSITION 0",
         "AS",
         "BEGIN",
         "    IF (NEW.ID IS NULL) THEN",
         "        NEW.ID = GEN_ID(GEN_T_ID, 1);",
         "END^",
         "INSERT INTO T (NOME) VALUES ('São Paulo')^",
         "set TERM ; ^"});
    // Table, generator, trigger and insert make four; neither the commit nor the SET TERM lines
    // are counted.
    EXPECT_EQ(runner.Statements(), 4);
    EXPECT_TRUE(fixture.tableExists("T"));
    EXPECT_EQ(fixture.value("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'TG_T'").toInt(), 1);
    // The insert is still pending on the default transaction.
    EXPECT_TRUE(defaultTrans.active());
    // The runner reports the insert as done, but the fixture cannot see the row before commit
    // work.
    EXPECT_EQ(fixture.value("select count(*) from T").toInt(), 0);

    run({"commit work;"});
    EXPECT_FALSE(defaultTrans.active());
    EXPECT_EQ(fixture.value("select NOME from T").toString(), "São Paulo");

    // Events pile up over both runs, as nothing clears the list. The order is table, generator,
    // commit, trigger, insert with data "1", and then the commit of the second run. The terminator
    // changes report nothing.
    const std::vector<Event> expected{
        {3, 0, ""}, {3, 11, ""}, {4, 8, "false"}, {3, 1, ""}, {7, 8, "1"}, {4, 8, "false"}};
    EXPECT_EQ(events, expected);
}

TEST_F(RunnerTest, AutoDdlOffKeepsDdlUntilCommit)
{
    // With automatic DDL off, the tables wait on the DDL transaction. The commit comes in a
    // separate run, which shows that the pending work survives the end of a run and that commit
    // covers the DDL transaction too.
    run({"SET AUTODDL OFF;", "CREATE TABLE A (X INTEGER);", "CREATE TABLE B (X INTEGER);"});
    EXPECT_FALSE(runner.AutoDDL());
    EXPECT_TRUE(ddlTrans.active());
    EXPECT_FALSE(fixture.tableExists("A"));
    run({"commit;"});
    EXPECT_TRUE(fixture.tableExists("A"));
    EXPECT_TRUE(fixture.tableExists("B"));
    EXPECT_EQ(events.front(), Event(8, 15, "false"));
}

TEST_F(RunnerTest, FailuresTellWhereAndWhat)
{
    // Gives the cases below something to collide with: a second row with key 1 fails only on
    // execution, and a second table T fails as DDL.
    run({"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);", "INSERT INTO T VALUES (1);", "commit;"});

    struct Case { QStringList script; int kind; QString data; };
    // ErrorData carries the statement without its terminator. An unclosed comment or quote fails
    // while the script is being split, before there is a statement, so the data is empty. OUTPUT
    // is not handled as a tool command: it goes to the server as SQL and fails in prepare.
    const Case cases[] = {
        {{"selec * from T;"}, EISQLException::ekPrepare, "selec * from T"},
        {{"select * from NO_SUCH_TABLE;"}, EISQLException::ekPrepare, "select * from NO_SUCH_TABLE"},
        {{"INSERT INTO T VALUES (1);"}, EISQLException::ekDML, "INSERT INTO T VALUES (1)"},
        {{"CREATE TABLE T (ID INTEGER);"}, EISQLException::ekDDL, "CREATE TABLE T (ID INTEGER)"},
        {{"execute procedure NOPE;"}, EISQLException::ekPrepare, "execute procedure NOPE"},
        {{"OUTPUT /tmp/out.txt;"}, EISQLException::ekPrepare, "OUTPUT /tmp/out.txt"},
        {{"/* open", "select 1 from RDB$DATABASE;"}, EISQLException::ekParse, ""},
        {{"CONNECT '/never/closed.fdb;"}, EISQLException::ekParse, ""},
    };
    for (const Case &c : cases) {
        const EISQLException e = failure(c.script);
        EXPECT_EQ(e.ErrorKind(), c.kind) << c.script.join(' ').toStdString();
        EXPECT_EQ(e.ErrorData(), c.data);
        EXPECT_EQ(e.ErrorCode(), 48);
        EXPECT_FALSE(e.Message().isEmpty());
        // Some of these failures leave the default transaction open. Ending it keeps one case from
        // influencing the next.
        if (defaultTrans.active())
            defaultTrans.rollback();
    }
    EXPECT_EQ(failure({"/* open"}).Message(), "Unable to parse script");
}

TEST_F(RunnerTest, FirstFailureStopsTheRunAndKeepsEarlierDdl)
{
    // The third statement fails because table A exists. The first was committed at once and stays,
    // the insert is still undecided, and the fourth is never reached.
    const EISQLException e = failure({"CREATE TABLE A (X INTEGER);", "INSERT INTO A VALUES (1);",
                                       "CREATE TABLE A (Y INTEGER);", "CREATE TABLE C (X INTEGER);"});
    EXPECT_EQ(e.ErrorKind(), EISQLException::ekDDL);
    EXPECT_TRUE(fixture.tableExists("A"));
    EXPECT_FALSE(fixture.tableExists("C"));
    EXPECT_FALSE(ddlTrans.active());
    // The insert waits on the default transaction for the caller to decide.
    EXPECT_TRUE(defaultTrans.active());
    defaultTrans.rollback();
    EXPECT_EQ(fixture.value("select count(*) from A").toInt(), 0);
}

TEST_F(RunnerTest, ConnectRefusesToLeaveAnOpenTransaction)
{
    run({"CREATE TABLE T (X INTEGER);", "INSERT INTO T VALUES (1);"});
    // The pending insert blocks the CONNECT, even to the same database. The refusal must leave
    // connection and transaction as they were, so that the caller can still commit or roll back.
    const EISQLException e = failure({"CONNECT '" + fixture.path() + "';"});
    EXPECT_EQ(e.ErrorKind(), EISQLException::ekConnect);
    EXPECT_EQ(e.ErrorData(), fixture.path());
    EXPECT_TRUE(e.Message().endsWith("\r\nCommit or Rollback the current transaction"));
    EXPECT_TRUE(db.connected());
    EXPECT_TRUE(defaultTrans.active());
    defaultTrans.rollback();
}

TEST_F(RunnerTest, WithoutConnectionNothingRuns)
{
    // The statement itself is valid, so the failure can only come from the closed connection.
    db.close();
    const EISQLException e = failure({"select 1 from RDB$DATABASE;"});
    EXPECT_EQ(e.ErrorKind(), EISQLException::ekPrepare);
    EXPECT_EQ(e.Message(), "No active connection");
}

TEST_F(RunnerTest, ADefaultTransactionIndexWithoutTransactionFailsTheSetup)
{
    // The schema versioning hands over -1 when the database has no "DefaultTrans".
    for (const int index : {-1, 2}) {
        // Only 0 and 1 name a transaction here, so -1 lies below the range and 2 just above it.
        // Both must fail in setup, before the statement runs.
        runner.setDefaultTransIDX(index);
        const EISQLException e = failure({"select 1 from RDB$DATABASE;"});
        EXPECT_EQ(e.ErrorKind(), EISQLException::ekSetup);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("DefaultTransIDX"))) << e.Message().toStdString();
    }
}

TEST_F(RunnerTest, InputRunsAnotherFileWithTheSameSettings)
{
    const QString file = fixture.folder() + "/other.sql";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Indented lines, CRLF endings and a blank line are there to show that a file is split like a
    // script passed in directly.
    out.write("   CREATE TABLE FROM_FILE (X INTEGER);\r\n\r\n   INSERT INTO FROM_FILE VALUES (7);\r\n");
    out.close();
    // The commit stands in the outer script, yet it commits the insert made by the included file:
    // both use the same transactions.
    run({"INPUT " + file + ";", "commit;"});
    EXPECT_EQ(fixture.value("select X from FROM_FILE").toInt(), 7);

    // A file that cannot be read has its own kind and code, 61 instead of 48, and the data is the
    // bare path.
    const EISQLException e = failure({"input " + fixture.folder() + "/missing.sql;"});
    EXPECT_EQ(e.ErrorKind(), EISQLException::ekInput);
    EXPECT_EQ(e.ErrorCode(), 61);
    EXPECT_EQ(e.ErrorData(), fixture.folder() + "/missing.sql");
}

TEST_F(RunnerTest, StatisticsEndEveryRun)
{
    // The figures checked below belong to the last statement. It copies the one row of T, hence
    // one record fetched and a plan that scans T.
    run({"CREATE TABLE T (X INTEGER);", "INSERT INTO T VALUES (1);", "INSERT INTO T SELECT X + 1 FROM T;"});
    const QStringList stats = runner.StatisticsList();
    // Each entry is a label and a value joined by "~|", in a fixed order that the loop below
    // relies on.
    ASSERT_EQ(stats.size(), 10);
    const char *labels[] = {"Execution Time (hh:mm:ss.ssss)", "Prepare Time (hh:mm:ss.ssss)", "Starting Memory",
                            "Current Memory", "Delta Memory", "Number of Buffers", "Reads", "Writes", "Plan",
                            "Records Fetched"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(stats[i].section("~|", 0, 0), labels[i]);
    // The two times are formatted differently: a dot stands before the fraction of the execution
    // time, a colon before that of the prepare time.
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d{4}$").match(stats[0].section("~|", 1)).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d:\\d{4}$").match(stats[1].section("~|", 1)).hasMatch());
    EXPECT_EQ(stats[9], "Records Fetched~|1");
    EXPECT_TRUE(stats[8].contains("T NATURAL")) << stats[8].toStdString();
    defaultTrans.rollback();
}

TEST_F(RunnerTest, SelectsOpenInTheDatasetOnItsTransaction)
{
    run({"CREATE TABLE T (X INTEGER);", "INSERT INTO T VALUES (1);", "INSERT INTO T VALUES (2);", "commit;"});
    orv::IBTransaction datasetTrans;
    datasetTrans.setParams({"read_committed", "rec_version", "nowait"});
    datasetTrans.setDefaultDatabase(&db);
    orv::IBDataSet dataset;
    dataset.setDatabase(&db);
    dataset.setTransaction(&datasetTrans);
    runner.setDataset(&dataset);
    // With a dataset attached, the select is opened in it for the caller to read, and the insert
    // follows on the dataset's transaction.
    runner.setQuery({"select X from T order by X;", "insert into T values (3);"});
    runner.Run();
    EXPECT_TRUE(dataset.active());
    EXPECT_EQ(dataset.recordCount(), 2);
    // Counts for the insert, the last statement, and not for the two rows of the select.
    EXPECT_EQ(runner.StatisticsList().last(), "Records Fetched~|1");
    // The insert went on the dataset's transaction, not on the default one.
    EXPECT_TRUE(datasetTrans.active());
    EXPECT_FALSE(defaultTrans.active());
    // The commit has to follow the dataset too, otherwise the third row would stay pending and the
    // count below would be 2.
    runner.setQuery({"commit;"});
    runner.Run();
    EXPECT_EQ(fixture.value("select count(*) from T").toInt(), 3);
    // The dataset is local to this test while the runner belongs to the fixture, so the runner
    // must let go of it before it is destroyed.
    runner.setDataset(nullptr);
}

TEST(RunnerConnect, CreateDatabaseAndConnectStatements)
{
    SchemaTestDatabase fixture;  // only for its folder
    const QString path = fixture.folder() + "/made by script.fdb";
    orv::IBDatabase db;
    // No transaction or index is handed over here, unlike in RunnerTest, and the script still has
    // to get through its inserts and commits.
    TCmIBSQLObj runner;
    std::vector<Event> events;
    runner.OnISQLEvent = [&](int e, int s, const QVariant &d, orv::IBDatabase *) { events.emplace_back(e, s, d.toString()); };
    runner.setDatabase(&db);
    runner.setQuery({"SET SQL DIALECT 3;",
                     "CREATE DATABASE '" + path + "' USER \"SYSDBA\" PASSWORD 'tulipwind' PAGE_SIZE 8192;",
                     "CREATE TABLE T (X INTEGER);",
                     "INSERT INTO T VALUES (5);",
                     "commit;",
                     "CONNECT '" + path + "' USER 'SYSDBA' PASSWORD 'tulipwind';",
                     "INSERT INTO T VALUES (6);",
                     "commit;"});
    runner.Run();
    // The dialect comes first, then the new database and its table. The table event carries the
    // database path as data here, while in the plain runs above that data is empty. CONNECT
    // reports 2, 7 with the path.
    const std::vector<Event> expected{{6, 14, "3"}, {3, 7, path}, {3, 0, path}, {7, 8, "1"}, {4, 8, "false"},
                                      {2, 7, path}, {7, 8, "1"}, {4, 8, "false"}};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(db.connected());

    // Cleared so that the drop can be compared as the only event.
    events.clear();
    runner.setQuery({"DROP DATABASE;"});
    runner.Run();
    EXPECT_EQ(events, (std::vector<Event>{{0, 7, path}}));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(RunnerSettings, TerminatorComesFromTheSettings)
{
    SchemaTestDatabase fixture;
    orv::IBDatabase db;
    orv::IBTransaction tr;
    db.setDatabaseName(fixture.path());
    db.setParams(SchemaTestDatabase::loginParams());
    tr.setDefaultDatabase(&db);
    db.open();
    TCmIBSQLObj runner;
    runner.setDatabase(&db);
    // Must come after the runner is constructed, because constructing one resets these shared
    // settings. The check below depends on the same reset, which also puts ";" back for later
    // tests.
    orv::ISQLSettings::current().terminator = "!";
    runner.setQuery({"CREATE TABLE T (X INTEGER)!", "INSERT INTO T VALUES (1)!", "commit!"});
    runner.Run();
    EXPECT_EQ(fixture.value("select X from T").toInt(), 1);
    // A new runner puts the defaults back.
    TCmIBSQLObj other;
    EXPECT_EQ(orv::ISQLSettings::current().terminator, ";");
    db.close();
}

} // namespace
