#include "tests/platform/firebird/FirebirdFixture.h"

#include "platform/firebird/IBDataSet.h"
#include "platform/firebird/IBError.h"
#include "tests/support/OtherProgramsWrite.h"

#include <chrono>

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


// Another program's pending writes never make a write of this one wait: a row of its own
// goes at once, the row the other is writing is refused at once as a conflict (and written
// once the other is done), while the other still holds its transaction open.
TEST_F(Transactions, AnotherProgramsPendingWritesNeverMakeAWriteWait)
{
    exec({QStringLiteral("insert into T (ID) values (1)")});
    orv::test::OtherProgramsWrite other(testDatabase.databaseName(), QStringLiteral("update T set ID = 5 where ID = 1"));
    ASSERT_TRUE(other.held()) << other.failure().toStdString();
    insertRow();
    bool refused = false;
    try {
        statement(QStringLiteral("update T set ID = 3 where ID = 1"))->execQuery();
    } catch (const orv::IBError &error) {
        refused = error.isConflict();
        EXPECT_TRUE(refused) << error.message().toStdString();
        // Told in the user's words, what to do included; none of the engine's.
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Estes dados estão sendo alterados neste momento por outra "
                                                              "estação ou por uma sincronização")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("Tente novamente em instantes.")));
        EXPECT_FALSE(error.message().contains(QStringLiteral("concurrent"))) << error.message().toStdString();
    }
    EXPECT_TRUE(refused) << "the row the other program is writing was written over";
    transaction->commit();
    EXPECT_TRUE(other.running()) << "this program's writes waited for the other program's end";
    EXPECT_TRUE(other.commit()) << other.failure().toStdString();
    transaction->startTransaction();
    statement(QStringLiteral("update T set ID = 3 where ID = 5"))->execQuery();
    transaction->commit();
    EXPECT_EQ(orv::test::selectRows(*testDatabase.connect(), QStringLiteral("select ID from T order by ID")),
              (QList<QVariantList>{{1}, {3}}));
}


// A table another program has in use (its window open on the table, a statement prepared) is
// not dropped, as by a schema upgrade beside an open station: the user reads that another
// program uses that table, named, not that its rows are being written. Once the other program
// let go, the table is dropped.
TEST_F(Transactions, ATableAnotherProgramUsesIsToldInUseByItsName)
{
    exec({QStringLiteral("create table CLIENTE (ID integer, RG varchar(20))")});
    const QString drop = QStringLiteral("drop table CLIENTE");
    orv::test::OtherProgramsWrite other(testDatabase.databaseName(), QStringLiteral("select * from CLIENTE"));
    ASSERT_TRUE(other.held()) << other.failure().toStdString();
    QString told;
    try {
        transaction->startTransaction();
        statement(drop)->execQuery();
        transaction->commit();
    } catch (const orv::IBError &error) {
        told = error.message();
        EXPECT_FALSE(error.isConflict()) << "no row is being written";
    }
    if (transaction->inTransaction())
        transaction->rollback();
    EXPECT_TRUE(told.startsWith(QStringLiteral("A tabela CLIENTE está em uso por outro programa"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("sincronização"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("in use"))) << told.toStdString();
    EXPECT_TRUE(other.running()) << "the drop was refused only once the other program let go";
    ASSERT_TRUE(other.commit()) << other.failure().toStdString();
    transaction->startTransaction();
    statement(drop)->execQuery();
    transaction->commit();
}
