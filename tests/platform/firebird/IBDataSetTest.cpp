/*
 * Tests a dataset that reads rows with a select and writes changes back with statements of its own
 * for insert, update, delete and refresh. Each test starts from three clients and their
 * telephones, made afresh in SetUp, which hands the statements to the dataset but does not open
 * it. Edits go through the dataset, and the outcome is checked both in its fields and by separate
 * queries in the same transaction.
 */
#include "tests/platform/firebird/FirebirdFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/firebird/IBDataSet.h"

namespace {

class SqlDataSet : public FirebirdTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it makes the connection and transaction that the lines below use.
        FirebirdTest::SetUp();
        // The order counts: the trigger must exist before the inserts, which give no ID. It
        // numbers Ana 1, Bruno 2 and Célia 3, and the telephones rely on this: two belong to
        // client 1, none to client 2 and one to client 3.
        exec({QStringLiteral("create table CLIENTE (ID integer not null primary key, NOME varchar(30), NASC date,"
                             " SALDO numeric(15,2), OBS blob sub_type 1, TIPO char(1) default 'S')"),
              QStringLiteral("create generator GEN_CLIENTE_ID"),
              QStringLiteral("create trigger TG_CLIENTE for CLIENTE before insert as begin"
                             " if (new.ID is null) then new.ID = gen_id(GEN_CLIENTE_ID, 1); end"),
              QStringLiteral("create table FONE (ID integer, CLIENTEID integer, NUMERO varchar(20))"),
              QStringLiteral("insert into CLIENTE (NOME, NASC, SALDO) values ('Ana', '2000-01-02', 10.5)"),
              QStringLiteral("insert into CLIENTE (NOME, NASC, SALDO) values ('Bruno', null, -3)"),
              QStringLiteral("insert into CLIENTE (NOME, NASC, SALDO) values ('Célia', '1999-12-31', 0)"),
              QStringLiteral("insert into FONE values (1, 1, '1111')"),
              QStringLiteral("insert into FONE values (2, 1, '2222')"),
              QStringLiteral("insert into FONE values (3, 3, '3333')")});
        data.setObjectName(QStringLiteral("CLIENTE"));
        data.setDatabase(database.get());
        data.setTransaction(transaction.get());
        // Sorting by ID fixes the positions, so tests can move to a client by first, next and
        // last.
        data.setSelectSQL(QStringLiteral("select C.* from CLIENTE C order by ID"));
        // TIPO is left out so that the database fills in its default.
        data.setInsertSQL(QStringLiteral("insert into CLIENTE (ID, NOME, NASC, SALDO, OBS) values (:ID, :NOME, :NASC, :SALDO, :OBS)"));
        // OLD_ID stands for the key as it was before the edit, so the row is still found if the ID
        // itself is changed.
        data.setModifySQL(QStringLiteral("update CLIENTE set NOME = :NOME, NASC = :NASC, SALDO = :SALDO, OBS = :OBS where ID = :OLD_ID"));
        data.setDeleteSQL(QStringLiteral("delete from CLIENTE where ID = :OLD_ID"));
        data.setRefreshSQL(QStringLiteral("select * from CLIENTE where ID = :ID"));
    }

    // Answers the first column of each row as text. It reads in the dataset's own transaction, so
    // it sees posted changes before they are committed; that transaction must be active, as it is
    // once the dataset is open.
    QStringList stored(const QString &sql)
    {
        auto select = statement(sql);
        select->execQuery();
        QStringList values;
        for (; !select->eof(); select->next())
            values << select->value(0).toString();
        return values;
    }

    // As a member of the derived class it is destroyed before the base's transaction and
    // connection, which it points to.
    orv::IBDataSet data;
};

TEST_F(SqlDataSet, OpensWithFieldsOfTheColumns)
{
    data.open();
    // The test never started the transaction: opening the dataset did.
    EXPECT_TRUE(transaction->inTransaction());
    ASSERT_EQ(data.recordCount(), 3);
    EXPECT_EQ(data.fieldNames(), QStringList({"ID", "NOME", "NASC", "SALDO", "OBS", "TIPO"}));
    EXPECT_EQ(data.fieldByName(QStringLiteral("ID"))->dataType(), orv::FieldType::Integer);
    EXPECT_EQ(data.fieldByName(QStringLiteral("NOME"))->dataType(), orv::FieldType::String);
    EXPECT_EQ(data.fieldByName(QStringLiteral("NOME"))->size(), 30);
    EXPECT_EQ(data.fieldByName(QStringLiteral("NASC"))->dataType(), orv::FieldType::Date);
    EXPECT_EQ(data.fieldByName(QStringLiteral("SALDO"))->dataType(), orv::FieldType::Float);
    EXPECT_EQ(data.fieldByName(QStringLiteral("OBS"))->dataType(), orv::FieldType::Memo);
    // The origin names the real table, not the alias C used in the select.
    EXPECT_EQ(data.fieldByName(QStringLiteral("NOME"))->origin(), QStringLiteral("\"CLIENTE\".\"NOME\""));
    EXPECT_EQ(data.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Ana"));
    data.last();
    EXPECT_EQ(data.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Célia"));
    EXPECT_EQ(data.fieldByName(QStringLiteral("NASC"))->asString(), QStringLiteral("31/12/1999"));
    // One back from Célia is Bruno, stored with a null date and a balance of -3.
    data.prior();
    EXPECT_TRUE(data.fieldByName(QStringLiteral("NASC"))->isNull());
    EXPECT_DOUBLE_EQ(data.fieldByName(QStringLiteral("SALDO"))->asFloat(), -3);
    data.close();
    // These fields were made from the columns on opening, and closing takes them away again.
    EXPECT_EQ(data.fieldCount(), 0);
}

TEST_F(SqlDataSet, PostsInsertsModificationsAndDeletions)
{
    data.open();
    data.append();
    // The ID is given here although the trigger could supply one, because the refresh statement
    // looks for the row by the record's :ID.
    data.fieldByName(QStringLiteral("ID"))->setAsInteger(4);
    data.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("D'Ávila"));
    data.fieldByName(QStringLiteral("OBS"))->setAsString(QStringLiteral("nota"));
    data.post();
    // The database's default reached the record through the refresh statement.
    EXPECT_EQ(data.fieldByName(QStringLiteral("TIPO"))->asString(), QStringLiteral("S"));
    EXPECT_EQ(data.recNo(), 4);

    data.first();
    data.edit();
    data.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Ana Maria"));
    EXPECT_EQ(data.fieldByName(QStringLiteral("NOME"))->oldValue().toString(), QStringLiteral("Ana"));
    data.post();
    data.next();
    // The cursor stands on Bruno, record 2. Deleting him brings Célia, the next record, under the
    // cursor.
    data.deleteRecord();
    EXPECT_EQ(data.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Célia"));
    // Read from the table itself: Ana renamed, Bruno gone and the new client added.
    EXPECT_EQ(stored(QStringLiteral("select NOME from CLIENTE order by ID")),
              QStringList({QStringLiteral("Ana Maria"), QStringLiteral("Célia"), QStringLiteral("D'Ávila")}));
    EXPECT_EQ(stored(QStringLiteral("select OBS from CLIENTE where ID = 4")), QStringList({QStringLiteral("nota")}));
}

TEST_F(SqlDataSet, AFailedPostKeepsTheEdit)
{
    // Giving Ana the key 3, which Célia already has, breaks the primary key and makes the post
    // fail.
    data.setModifySQL(QStringLiteral("update CLIENTE set ID = 3 where ID = :OLD_ID"));
    data.open();
    data.edit();
    data.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("x"));
    EXPECT_THROW(data.post(), orv::EDatabaseError);
    // The failed post leaves the record in edit with the typed name, so the user could correct it
    // or, as below, cancel and get the old values back.
    EXPECT_EQ(data.state(), orv::DataSetState::Edit);
    EXPECT_EQ(data.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("x"));
    data.cancel();
    EXPECT_EQ(data.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Ana"));
}

TEST_F(SqlDataSet, RefreshRecordReadsTheRowAgain)
{
    data.open();
    // The update goes past the dataset, whose record keeps the old name until it is read again.
    exec({QStringLiteral("update CLIENTE set NOME = 'Outra' where ID = 1")});
    EXPECT_EQ(data.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Ana"));
    data.refreshRecord();
    EXPECT_EQ(data.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Outra"));
    exec({QStringLiteral("insert into CLIENTE (NOME) values ('Nova')")});
    // refreshRecord reads one row; a new row needs the whole select run again, which takes the
    // count from 3 to 4.
    data.refresh();
    EXPECT_EQ(data.recordCount(), 4);
}

TEST_F(SqlDataSet, DetailFollowsItsMaster)
{
    orv::DataSource masterSource;
    masterSource.setDataSet(&data);
    orv::IBDataSet fones;
    fones.setDatabase(database.get());
    fones.setTransaction(transaction.get());
    // The test never sets :ID. It is filled from the master's current record through the data
    // source.
    fones.setSelectSQL(QStringLiteral("select NUMERO from FONE where CLIENTEID = :ID order by NUMERO"));
    fones.setDataSource(&masterSource);
    data.open();
    fones.open();
    EXPECT_EQ(fones.recordCount(), 2);
    // Moving the master is enough to reload the detail: Ana has two telephones, Bruno none and
    // Célia one.
    data.next();
    EXPECT_EQ(fones.recordCount(), 0);
    data.next();
    ASSERT_EQ(fones.recordCount(), 1);
    EXPECT_EQ(fones.fieldByName(QStringLiteral("NUMERO"))->asString(), QStringLiteral("3333"));
}

TEST_F(SqlDataSet, ParametersOfTheSelect)
{
    data.setSelectSQL(QStringLiteral("select * from CLIENTE where NOME starting with :P"));
    // Set before opening, since the select runs with the value it has then. Of the three names
    // only Bruno starts with B.
    data.setParam(QStringLiteral("P"), QStringLiteral("B"));
    data.open();
    EXPECT_EQ(data.recordCount(), 1);
    // Both options are needed: "bru" differs from "Bruno" in the case of its first letter and
    // covers just three of its five letters.
    EXPECT_TRUE(data.locate(QStringLiteral("NOME"), QStringLiteral("bru"),
                            orv::LocateOption::CaseInsensitive | orv::LocateOption::PartialKey));
}

} // namespace
