/*
 * Runs the ordering behind title clicks against a real database, and at the end against a memory
 * table. For a database dataset, ordering goes through the select statement and a reopening, which
 * makes the field objects again; that is why the tests look fields up by name and bind columns
 * anew after each click. The expected orders all follow from the three clients and three orders
 * inserted in SetUp. Other cases cover fields that cannot be traced to a table column, edits in
 * progress and a reopening that fails.
 */
#include "CmLib/ui/grid/GridOrdering.h"

#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "CmLib/ui/grid/GridTitleOrdering.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/rtl/Exception.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Title clicks on a real database: CLIENTE with NOME and CIDADE, and PEDIDO of each client.
class GridOrdering : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tables and records are made through a connection of their own, before the database
        // object used by the tests is set up.
        const auto setup = testDatabase.connect();
        orv::test::execute(*setup, {
            QStringLiteral("create table CLIENTE (ID integer not null primary key, NOME varchar(40), CIDADE varchar(30))"),
            QStringLiteral("create table PEDIDO (ID integer not null primary key, CLIENTEID integer, VALOR numeric(15,2))"),
            QStringLiteral("insert into CLIENTE values (1, 'Bruno', 'Recife')"),
            QStringLiteral("insert into CLIENTE values (2, 'Ana', 'Olinda')"),
            QStringLiteral("insert into CLIENTE values (3, 'Carla', 'Caruaru')"),
            QStringLiteral("insert into PEDIDO values (10, 1, 30)"),
            QStringLiteral("insert into PEDIDO values (11, 2, 10)"),
            QStringLiteral("insert into PEDIDO values (12, 3, 20)"),
        });
        database.setDatabaseName(testDatabase.databaseName());
        database.setParams(orv::test::connectParams());
        transaction.setDefaultDatabase(&database);
        transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        data.setDatabase(&database);
        data.setTransaction(&transaction);
    }

    // Walks the whole dataset and leaves the cursor at its end, so a test must move it again
    // before working on a record.
    QStringList column(const QString &name)
    {
        QStringList values;
        for (data.first(); !data.eof(); data.next())
            values << data.fieldByName(name)->asString();
        return values;
    }

    // A click on the title of the column showing a field.
    void click(const QString &fieldName, bool ascending)
    {
        // A failed ASSERT here returns only from click, and the calling test goes on. The field is
        // looked up each time, because the pointer from before a reopening no longer belongs to
        // the open dataset.
        ASSERT_TRUE(orv::orderDataSetByField(&data, data.fieldByName(fieldName), ascending));
    }

    // The folder comes before the test database that is built in it, and the dataset last, so that
    // it is destroyed before its transaction and database.
    orv::test::TemporaryFolder folder;
    orv::test::TestDatabase testDatabase{folder};
    TOrvIBDatabase database;
    TOrvIBTransaction transaction;
    TCmDataSet data;
};

TEST_F(GridOrdering, TitleClicksOrderStatementsOfEitherCaseWithOrWithoutAliases)
{
    // The cases vary the letter case, table aliases, joins and an existing order by, which the
    // click must replace. In the last one the field's alias, cliente, is also the name of a table,
    // so the ordering must go by the column behind the alias.
    struct Case {
        const char *statement;
        const char *field;
        QStringList ascending;
    };
    const Case cases[] = {
        {"select * from CLIENTE", "NOME", {"Ana", "Bruno", "Carla"}},
        {"select * from cliente", "CIDADE", {"Caruaru", "Olinda", "Recife"}},
        {"SELECT C.ID, C.NOME FROM CLIENTE C WHERE C.ID > 0 ORDER BY C.ID", "NOME", {"Ana", "Bruno", "Carla"}},
        {"select c.nome, p.valor from cliente c join pedido p on p.clienteid = c.id order by c.id", "VALOR",
         {"10", "20", "30"}},
        {"select c.nome as cliente, p.valor from pedido p left join cliente c on c.id = p.clienteid", "CLIENTE",
         {"Ana", "Bruno", "Carla"}},
    };
    for (const Case &c : cases) {
        data.close();
        // Clears the ordering left by the previous case, which names columns the next statement
        // may not have.
        data.SetOrderByFields(QString());
        data.setSelectSQL(QString::fromLatin1(c.statement));
        data.open();
        const QString field = QString::fromLatin1(c.field);
        click(field, true);
        EXPECT_EQ(column(field), c.ascending) << c.statement;
        click(field, false);
        // The values of each case are all different, so the descending order is exactly the
        // reverse.
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(column(field), descending) << c.statement;
        EXPECT_TRUE(data.OrderByFields().endsWith(QStringLiteral(" DESC"))) << c.statement;
    }
}

// LUGAR is the result of upper(), so it has no table column to order by. The click still succeeds,
// but it empties the list of ordering fields, and the descending order by NOME from the first
// click remains in the statement.
TEST_F(GridOrdering, AFieldWithoutOriginClearsTheOrderingList)
{
    data.setSelectSQL(QStringLiteral("select C.NOME, upper(C.CIDADE) as LUGAR from CLIENTE C order by C.ID"));
    data.open();
    click(QStringLiteral("NOME"), false);
    EXPECT_EQ(column(QStringLiteral("NOME")), QStringList({"Carla", "Bruno", "Ana"}));
    click(QStringLiteral("LUGAR"), true);
    EXPECT_TRUE(data.OrderByFields().isEmpty());
    // Without items the statement is left as it is, with the ordering it last had.
    EXPECT_TRUE(data.active());
    EXPECT_EQ(column(QStringLiteral("NOME")), QStringList({"Carla", "Bruno", "Ana"}));
}

TEST_F(GridOrdering, AnEditInProgressIsPostedBeforeTheReopening)
{
    data.setSelectSQL(QStringLiteral("select * from CLIENTE"));
    data.setModifySQL(QStringLiteral("update CLIENTE set NOME = :NOME where ID = :OLD_ID"));
    data.open();
    // Record 2 is Ana. Renamed to Zélia, she moves from first place to last, which can be seen
    // only if the edit was stored before the statement ran again.
    ASSERT_TRUE(data.locate(QStringLiteral("ID"), 2));
    data.edit();
    data.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Zélia"));
    click(QStringLiteral("NOME"), true);
    EXPECT_EQ(data.state(), orv::DataSetState::Browse);
    EXPECT_EQ(column(QStringLiteral("NOME")), QStringList({"Bruno", "Carla", "Zélia"}));
}

// A click on such a field counts as ordered even though no direction applies, so the title gets
// the flat sign instead of an ascending or descending one.
TEST_F(GridOrdering, AFieldWithoutOriginShowsTheFlatSign)
{
    data.setSelectSQL(QStringLiteral("select C.NOME, upper(C.CIDADE) as LUGAR from CLIENTE C"));
    data.open();
    TCmDBGridColumns columns;
    TCmColumn *place = columns.Add();
    place->SetFieldName(QStringLiteral("LUGAR"));
    columns.Bind(&data);
    orv::GridTitleOrdering ordering;
    EXPECT_TRUE(ordering.click(place, true, &data).ordered);
    columns.Bind(&data);  // the reopening made the fields again
    EXPECT_EQ(ordering.sign(place, &data), orv::GridTitleOrdering::Sign::Flat);
}

// The first half calls the ordering directly, the second goes through the object that remembers
// the last title clicked. Both must end with CIDADE in force, as if the failing click had not
// happened.
TEST_F(GridOrdering, AFailedReopeningPutsTheOldOrderingBackAndReportsTheError)
{
    data.setSelectSQL(QStringLiteral("select * from CLIENTE"));
    data.SetOrderByFields(QStringLiteral("CIDADE"));
    data.open();
    orv::Field *name = data.fieldByName(QStringLiteral("NOME"));
    // The false origin is what makes the database refuse the new statement, and so the reopening
    // fail.
    name->setOrigin(QStringLiteral("\"SUMIU\".\"NOME\""));  // a table the statement does not name
    EXPECT_THROW(orv::orderDataSetByField(&data, name, true), orv::Exception);
    // The dataset is open again with the old ordering, not left closed by the failure.
    EXPECT_TRUE(data.active());
    EXPECT_EQ(data.OrderByFields(), QStringLiteral("CIDADE"));
    EXPECT_EQ(column(QStringLiteral("CIDADE")), QStringList({"Caruaru", "Olinda", "Recife"}));

    // The grid's direction and last field stay those of the ordering in force.
    TCmDBGridColumns columns;
    TCmColumn *city = columns.Add();
    city->SetFieldName(QStringLiteral("CIDADE"));
    TCmColumn *broken = columns.Add();
    broken->SetFieldName(QStringLiteral("NOME"));
    columns.Bind(&data);
    data.fieldByName(QStringLiteral("NOME"))->setOrigin(QStringLiteral("\"SUMIU\".\"NOME\""));
    orv::GridTitleOrdering ordering;
    ordering.click(city, true, &data);
    columns.Bind(&data);
    // Set once more, because ordering by CIDADE reopened the dataset and gave the new field its
    // real origin.
    data.fieldByName(QStringLiteral("NOME"))->setOrigin(QStringLiteral("\"SUMIU\".\"NOME\""));
    EXPECT_THROW(ordering.click(broken, true, &data), orv::Exception);
    // The field and direction are taken over only after a successful reopening, so the throwing
    // click leaves both as the CIDADE click set them.
    EXPECT_EQ(ordering.LastField(), QStringLiteral("CIDADE"));
    EXPECT_TRUE(ordering.OrderByAsc());
}

// A memory table has no statement to change, so its records are sorted in place. By plain
// character codes Ana would come first and Álvaro last; the expected order puts Álvaro before Ana
// and mixes upper and lower case.
TEST(GridOrderingMemory, AMemoryTableSortsWithoutCaseAndGoesToItsFirstRecord)
{
    orv::MemoryDataSet table;
    orv::Field *name = table.addField(QStringLiteral("NOME"), orv::FieldType::String, 20);
    table.open();
    for (const char *text : {"bruno", "Ana", "Álvaro", "carla"}) {
        table.append();
        name->setAsString(QString::fromUtf8(text));
        table.post();
    }
    auto names = [&] {
        QStringList result;
        for (table.first(); !table.eof(); table.next())
            result << name->asString();
        return result;
    };
    // Starts from the last record, so that record 1 after the ordering shows that the cursor was
    // moved.
    table.last();
    ASSERT_TRUE(orv::orderDataSetByField(&table, name, false));
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_EQ(names(), QStringList({"carla", "bruno", "Ana", "Álvaro"}));
    ASSERT_TRUE(orv::orderDataSetByField(&table, name, true));
    EXPECT_EQ(names(), QStringList({"Álvaro", "Ana", "bruno", "carla"}));
}

} // namespace
