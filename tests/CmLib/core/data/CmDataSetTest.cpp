/*
 * Opens TCmDataSet against a fresh database and checks how it rewrites its SQL, counts shared
 * users, remembers record ids, finds duplicate keys and registers with session globals. SetUp
 * wires database, transaction and dataset together but leaves the dataset closed, so a test can
 * still change the statement, parameter or ordering before open(). Expected rows come from the
 * three CLIENTE records, Ana, Bruno and D'Ávila, with ids 1, 2 and 3.
 */
#include "tests/CmLib/core/data/DataFixture.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exception.h"

namespace {

class CmDataSet : public DataTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first: it creates the tables and rows that the dataset reads
        // through its own connection.
        DataTest::SetUp();
        database.setDatabaseName(testDatabase.databaseName());
        database.setParams(orv::test::connectParams());
        transaction.setDefaultDatabase(&database);
        transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        data.SetName(QStringLiteral("CLIENTE"));
        data.setDatabase(&database);
        data.setTransaction(&transaction);
        data.setSelectSQL(QStringLiteral("select * from CLIENTE C where C.ID > :MINIMO order by ID"));
        // Ids start at 1, so a minimum of 0 lets the three rows through; 1 drops Ana and 100
        // leaves no row.
        data.setParam(QStringLiteral("MINIMO"), 0);
    }

    // Walks from the first record to eof, so the result shows both which rows were fetched and
    // their order. The cursor is left at the end.
    QStringList names()
    {
        QStringList result;
        for (data.first(); !data.eof(); data.next())
            result << data.fieldByName(QStringLiteral("NOME"))->asString();
        return result;
    }

    // Members are destroyed in reverse order, so the dataset goes before the transaction and
    // database it was given pointers to.
    TOrvIBDatabase database;
    TOrvIBTransaction transaction;
    TCmDataSet data;
};

TEST_F(CmDataSet, OrderingRewritesTheSelectOnEveryOpeningKeepingParameters)
{
    // The table name becomes its alias C and the bare NOME gets the same qualifier. Recife sorts
    // before Olinda in descending order, so D'Ávila precedes Bruno.
    data.SetOrderByFields(QStringLiteral("CLIENTE.CIDADE DESC;NOME"));
    data.setParam(QStringLiteral("MINIMO"), 1);
    data.open();  // connects the database and starts the transaction
    EXPECT_EQ(data.selectSQL(), QStringLiteral("select * from CLIENTE C where C.ID > :MINIMO order by C.CIDADE DESC, C.NOME"));
    EXPECT_EQ(names(), QStringList({QStringLiteral("D'Ávila"), QStringLiteral("Bruno")}));
    data.close();
    // A bare number is a column position and stays unqualified; column 2 is NOME. Ana is still
    // absent, so MINIMO has kept its 1 across the reopening.
    data.SetOrderByFields(QStringLiteral("2 DESC"));
    data.open();
    EXPECT_EQ(data.selectSQL(), QStringLiteral("select * from CLIENTE C where C.ID > :MINIMO order by 2 DESC"));
    EXPECT_EQ(names(), QStringList({QStringLiteral("D'Ávila"), QStringLiteral("Bruno")}));
}

TEST_F(CmDataSet, OrderingByAFieldOriginOverALowerCaseStatement)
{
    // What a click on a grid title does: the field's origin, as the engine reports it.
    data.setSelectSQL(QStringLiteral("select * from cliente c where c.id > :MINIMO"));
    data.setParam(QStringLiteral("MINIMO"), 0);
    data.open();
    const QString origin = data.fieldByName(QStringLiteral("NOME"))->origin();
    data.close();
    data.SetOrderByFields(origin + QStringLiteral(" DESC"));
    data.open();
    EXPECT_EQ(names(), QStringList({QStringLiteral("D'Ávila"), QStringLiteral("Bruno"), QStringLiteral("Ana")}));
}

TEST_F(CmDataSet, CountsAreReadAsIntegers)
{
    // Position 2 sorts by city, so the first group is Olinda, which holds just Bruno, and N is 1.
    data.setSelectSQL(QStringLiteral("select count(*) as N, C.CIDADE from CLIENTE C group by C.CIDADE order by 2"));
    data.setRefreshSQL(QStringLiteral("select count(*) as N from CLIENTE"));
    data.open();
    EXPECT_EQ(data.selectSQL(), QStringLiteral("select CAST( count ( * ) as INTEGER ) as N, C.CIDADE from CLIENTE C group by C.CIDADE order by 2"));
    EXPECT_EQ(data.refreshSQL(), QStringLiteral("select CAST( count ( * ) as INTEGER ) as N from CLIENTE"));
    EXPECT_EQ(data.fieldByName(QStringLiteral("N"))->dataType(), orv::FieldType::Integer);
    EXPECT_EQ(data.fieldByName(QStringLiteral("N"))->asInteger(), 1);
    data.close();
    // The second opening starts from the already rewritten statement and must not wrap the cast in
    // another one.
    data.open();
    EXPECT_EQ(data.selectSQL(), QStringLiteral("select CAST( count ( * ) as INTEGER ) as N, C.CIDADE from CLIENTE C group by C.CIDADE order by 2"));
}

TEST_F(CmDataSet, NameGivesTheTableName)
{
    TCmDataSet other;
    other.SetName(QStringLiteral("qryCliente"));
    EXPECT_EQ(other.TableName(), QStringLiteral("qryCliente"));
    other.SetName(QStringLiteral("qryOutro"));  // a table name once set stays
    EXPECT_EQ(other.TableName(), QStringLiteral("qryCliente"));
    EXPECT_EQ(other.objectName(), QStringLiteral("qryOutro"));
}

TEST_F(CmDataSet, SharedOpeningCountsItsUsers)
{
    data.OpenShared();
    data.OpenShared();
    EXPECT_EQ(data.OpenCount(), 2);
    // The first close takes the count from 2 to 1 and leaves the dataset open; the second reaches
    // 0, which closes and unprepares it.
    data.CloseShared();
    EXPECT_TRUE(data.active());
    data.CloseShared();
    EXPECT_FALSE(data.active());
    EXPECT_FALSE(data.prepared());
    EXPECT_EQ(data.OpenCount(), 0);
}

TEST_F(CmDataSet, IdsAreLocatedAndRememberedWhenClosing)
{
    EXPECT_EQ(data.SavedID(), -1);
    EXPECT_EQ(data.GetCurrentID(), -1);
    data.open();
    EXPECT_TRUE(data.LocateID(3));
    EXPECT_EQ(data.SavedID(), 3);
    data.first();
    EXPECT_EQ(data.GetCurrentID(), 1);
    // A failed search moves neither the saved id nor the cursor: the record is still 1, so next()
    // reaches 2 and close() saves that 2. Once closed, GetCurrentID answers with the saved id.
    EXPECT_FALSE(data.LocateID(99));
    EXPECT_EQ(data.SavedID(), 3);
    data.next();
    data.close();
    EXPECT_EQ(data.SavedID(), 2);
    EXPECT_EQ(data.GetCurrentID(), 2);
}

TEST_F(CmDataSet, DuplicateKeysAreFoundWithQuotesAndNulls)
{
    data.SetTableName(QStringLiteral("CLIENTE"));
    EXPECT_THROW(data.ExistsUniqueKey(), orv::Exception);
    // Each string is one key, its fields separated by semicolons and compared together; a match on
    // either key is enough.
    data.SetUniqueKeys({QStringLiteral("NOME;CIDADE"), QStringLiteral("CPF")});
    data.open();
    data.append();
    data.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("D'Ávila"));
    data.fieldByName(QStringLiteral("CIDADE"))->setAsString(QStringLiteral("Olinda"));
    data.fieldByName(QStringLiteral("CPF"))->setAsString(QStringLiteral("999"));
    // D'Ávila is stored with Recife, not Olinda, and no CPF is 999, so neither key matches.
    EXPECT_FALSE(data.ExistsUniqueKey());
    data.fieldByName(QStringLiteral("CIDADE"))->setAsString(QStringLiteral("Recife"));
    EXPECT_TRUE(data.ExistsUniqueKey());  // the name holds a quote and still matches
    data.fieldByName(QStringLiteral("CIDADE"))->setAsString(QStringLiteral("Natal"));
    data.fieldByName(QStringLiteral("CPF"))->clear();  // CPF is null for Bruno
    EXPECT_TRUE(data.ExistsUniqueKey());
    data.cancel();
    data.SetUniqueKeys({QStringLiteral("CODIGO")});
    data.first();
    EXPECT_TRUE(data.ExistsUniqueKey());  // the stored record itself counts
}

TEST_F(CmDataSet, SqlFieldsOfTheStatement)
{
    // Case does not matter in the name. VALOR is a column of PEDIDO, which the statement does not
    // read.
    EXPECT_TRUE(data.HasSQLField(QStringLiteral("nome")));
    EXPECT_FALSE(data.HasSQLField(QStringLiteral("VALOR")));
}

TEST_F(CmDataSet, InsertOnAnEmptyDatasetIsMarked)
{
    data.setParam(QStringLiteral("MINIMO"), 100);
    data.open();
    data.append();
    EXPECT_TRUE(data.InsertedOnEmpty());
    data.cancel();
    EXPECT_FALSE(data.InsertedOnEmpty());
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(data.eof());
}

TEST_F(CmDataSet, SessionGlobalsRegistration)
{
    auto globals = std::make_unique<TCmSQLGlobals>();
    data.SetSQLGlobals(globals.get());
    {
        // The destruction of second at the end of this scope takes it off the list, so the count
        // falls from 2 to 1.
        TCmDataSet second;
        second.SetSQLGlobals(globals.get());
        EXPECT_EQ(globals->DataSetCount(), 2);
        EXPECT_EQ(globals->DataSets(0), &data);
    }
    EXPECT_EQ(globals->DataSetCount(), 1);
    TCmSQLGlobals other;
    // Registering elsewhere removes the dataset from its former list, so the first globals can be
    // destroyed while data lives on.
    data.SetSQLGlobals(&other);
    EXPECT_EQ(globals->DataSetCount(), 0);
    EXPECT_EQ(other.DataSetCount(), 1);
    globals.reset();
    // data is a fixture member and outlives the local other, so it is detached before the test
    // returns.
    data.SetSQLGlobals(nullptr);
    EXPECT_EQ(other.DataSetCount(), 0);
}

} // namespace
