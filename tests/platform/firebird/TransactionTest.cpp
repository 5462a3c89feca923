#include "tests/platform/firebird/FirebirdFixture.h"

#include "platform/firebird/IBDataSet.h"
#include "platform/firebird/IBError.h"
#include "tests/support/OtherProgramsTurn.h"

#include <QtCore/QElapsedTimer>

#include <chrono>
#include <functional>

namespace {

class Transactions : public FirebirdTest
{
protected:
    void SetUp() override
    {
        FirebirdTest::SetUp();
        exec({QStringLiteral("create table T (ID integer)")});
    }

    // Rows of T as another connection sees them (committed work only).
    int committedRows()
    {
        auto other = testDatabase.connect();
        return orv::test::selectValue(*other, QStringLiteral("select count(*) from T")).toInt();
    }

    // A dataset over T on the fixture's transaction.
    std::unique_ptr<orv::IBDataSet> dataSet()
    {
        auto data = std::make_unique<orv::IBDataSet>();
        data->setDatabase(database.get());
        data->setTransaction(transaction.get());
        data->setSelectSQL(QStringLiteral("select * from T"));
        return data;
    }

    void insertRow()
    {
        if (!transaction->inTransaction())
            transaction->startTransaction();
        statement(QStringLiteral("insert into T (ID) values (1)"))->execQuery();
    }
};

TEST_F(Transactions, RetainingKeepsTheTransactionOpen)
{
    insertRow();
    transaction->commitRetaining();
    EXPECT_TRUE(transaction->inTransaction());
    EXPECT_EQ(committedRows(), 1);
    insertRow();
    transaction->rollbackRetaining();
    EXPECT_TRUE(transaction->inTransaction());
    EXPECT_EQ(committedRows(), 1);
    transaction->rollback();
    EXPECT_FALSE(transaction->inTransaction());
}

TEST_F(Transactions, DisconnectEndsEachTransactionByItsDefaultAction)
{
    struct Case {
        orv::TransactionAction action;
        int rowsAfter;
    };
    const Case cases[] = {
        {orv::TransactionAction::Commit, 1},
        {orv::TransactionAction::CommitRetaining, 2},  // ends as a plain commit
        {orv::TransactionAction::Rollback, 2},
        {orv::TransactionAction::RollbackRetaining, 2},
    };
    for (const Case &c : cases) {
        transaction->setDefaultAction(c.action);
        insertRow();
        database->close();
        EXPECT_FALSE(transaction->inTransaction());
        EXPECT_EQ(committedRows(), c.rowsAfter) << int(c.action);
        database->open();
    }
}

TEST_F(Transactions, LastDatasetThatStartedItEndsItByTheAutomaticStopAction)
{
    transaction->setAutoStopAction(orv::AutoStopAction::CommitRetaining);
    auto first = dataSet();
    auto second = dataSet();
    first->open();  // finds the transaction inactive and starts it
    EXPECT_TRUE(transaction->inTransaction());
    statement(QStringLiteral("insert into T (ID) values (1)"))->execQuery();
    second->open();  // found it active
    second->close();
    EXPECT_EQ(committedRows(), 0);
    first->close();
    EXPECT_TRUE(transaction->inTransaction());  // commit retaining
    EXPECT_EQ(committedRows(), 1);
}

TEST_F(Transactions, WithoutAutomaticStopTheTransactionStaysAsItIs)
{
    auto data = dataSet();
    data->open();
    statement(QStringLiteral("insert into T (ID) values (1)"))->execQuery();
    data->close();
    EXPECT_TRUE(transaction->inTransaction());
    EXPECT_EQ(committedRows(), 0);
}

TEST_F(Transactions, EndingForGoodClosesTheDatasets)
{
    auto data = dataSet();
    data->open();
    transaction->commit();
    EXPECT_FALSE(data->active());
    data->open();
    transaction->commitRetaining();
    EXPECT_TRUE(data->active());
}

TEST_F(Transactions, ParameterLinesBecomeTheParameterBlock)
{
    // A read-only transaction refuses to write.
    transaction->setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                            QStringLiteral("nowait")});
    transaction->startTransaction();
    EXPECT_THROW(statement(QStringLiteral("insert into T (ID) values (1)"))->execQuery(), orv::IBError);
    transaction->rollback();

    // No wait: a row locked by another transaction fails at once.
    exec({QStringLiteral("insert into T (ID) values (1)")});
    transaction->setParams({QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                            QStringLiteral("isc_tpb_nowait")});
    orv::IBTransaction other;
    other.setDefaultDatabase(database.get());
    other.setParams(transaction->params());
    other.startTransaction();
    orv::IBSQL lock;
    lock.setDatabase(database.get());
    lock.setTransaction(&other);
    lock.setSql(QStringLiteral("update T set ID = 2"));
    lock.execQuery();
    transaction->startTransaction();
    EXPECT_THROW(statement(QStringLiteral("update T set ID = 3"))->execQuery(), orv::IBError);
}

} // namespace


// On an embedded database a transaction takes the write turn with its first write (a blob
// its parameter makes, or a generator a select increments, included) and keeps it until its
// writes are committed or rolled back, or one of them fails; reading takes none, nor does
// anything of a read-only transaction. A server's database takes none at all.
TEST_F(Transactions, AWritingTransactionHoldsTheWriteTurnFromItsFirstWriteToItsEnd)
{
    exec({QStringLiteral("create table B (CONTEUDO blob sub_type 0)"), QStringLiteral("create generator G"),
          QStringLiteral("create procedure P returns (V integer) as begin V = 1; end")});
    const bool embedded = orv::test::serverHost().isEmpty();
    const QString file = testDatabase.path();
    struct Step {
        const char *what;
        std::function<void()> run;
        bool turnHeld;   // on an embedded database, after the step
    };
    const Step steps[] = {
        {"started", [&] { transaction->startTransaction(); }, false},
        {"a select", [&] { statement(QStringLiteral("select count(*) from T"))->execQuery(); }, false},
        {"an insert", [&] { insertRow(); }, true},
        {"a second write", [&] { statement(QStringLiteral("update T set ID = 2"))->execQuery(); }, true},
        {"committed, retaining", [&] { transaction->commitRetaining(); }, false},
        {"a delete", [&] { statement(QStringLiteral("delete from T"))->execQuery(); }, true},
        {"rolled back, retaining", [&] { transaction->rollbackRetaining(); }, false},
        {"a blob written",
         [&] {
             auto insert = statement(QStringLiteral("insert into B (CONTEUDO) values (:CONTEUDO)"));
             insert->setParam(QStringLiteral("CONTEUDO"), QByteArray(100000, 'x'));
             insert->execQuery();
         },
         true},
        {"rolled back", [&] { transaction->rollback(); }, false},
        {"started again and written", [&] { insertRow(); }, true},
        {"a write that fails",
         [&] { EXPECT_THROW(statement(QStringLiteral("insert into T (ID) values (1 / 0)"))->execQuery(), orv::IBError); },
         false},
        {"committed", [&] { transaction->commit(); }, false},
        {"a generator read", [&] {
             transaction->startTransaction();
             statement(QStringLiteral("select gen_id(G, 0) from rdb$database"))->execQuery();
         }, false},
        {"a generator incremented",
         [&] { statement(QStringLiteral("select GEN_ID( G, 1 ) as ID from RDB$DATABASE"))->execQuery(); }, true},
        {"committed again", [&] { transaction->commit(); }, false},
        {"a procedure of a read-only transaction", [&] {
             transaction->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                     QStringLiteral("nowait"), QStringLiteral("read")});
             transaction->startTransaction();
             statement(QStringLiteral("execute procedure P"))->execQuery();
         }, false},
        {"the read-only transaction ended", [&] { transaction->commit(); }, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(transaction->holdsWriteTurn(), embedded && step.turnHeld);
        EXPECT_EQ(orv::test::anotherProgramGetsTheTurn(file), !(embedded && step.turnHeld));
    }
    EXPECT_EQ(committedRows(), 2);
}

// A transaction whose writes wait for its user holds the turn for each call only: for each
// write, and for the end of its writes, waiting for it then like any write.
TEST_F(Transactions, AWriteThatWaitsForItsUserHoldsTheTurnPerCall)
{
    const bool embedded = orv::test::serverHost().isEmpty();
    transaction->setWriteTurnPerCall(true);
    insertRow();
    EXPECT_FALSE(transaction->holdsWriteTurn());
    EXPECT_TRUE(orv::test::anotherProgramGetsTheTurn(testDatabase.path())) << "the turn outlived the write";
    {
        orv::test::OtherProgramsTurn other(testDatabase.path(), std::chrono::milliseconds(600));
        ASSERT_TRUE(!embedded || other.held()) << other.failure().toStdString();
        QElapsedTimer took;
        took.start();
        transaction->rollback();
        if (embedded)
            EXPECT_GE(took.elapsed(), 300) << "the writes were undone while another program wrote";
    }
    EXPECT_EQ(committedRows(), 0);
}

// An end refused for want of the turn (another program writing for longer than a write
// waits) leaves the transaction as it was, the data on it still open, so that the user can
// save again once the other program is done.
TEST_F(Transactions, AnEndRefusedForTheTurnLeavesTheTransactionAndItsDataAsTheyWere)
{
    if (!orv::test::serverHost().isEmpty())
        GTEST_SKIP() << "a server's database takes no turn";
    transaction->setWriteTurnPerCall(true);
    insertRow();
    auto data = dataSet();
    data->open();
    ASSERT_TRUE(data->active());
    {
        orv::test::OtherProgramsTurn other(testDatabase.path(), std::chrono::milliseconds(17000));
        ASSERT_TRUE(other.held()) << other.failure().toStdString();
        try {
            transaction->commit();
            ADD_FAILURE() << "committed while another program held the turn";
        } catch (const orv::IBError &refused) {
            EXPECT_TRUE(refused.message().contains(QStringLiteral("Nada foi confirmado; as alterações continuam pendentes.")))
                << refused.message().toStdString();
        }
        EXPECT_TRUE(transaction->inTransaction());
        EXPECT_TRUE(data->active()) << "the data closed with a refused save";
    }
    transaction->commit();
    EXPECT_EQ(committedRows(), 1);
}
