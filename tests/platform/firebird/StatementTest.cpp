/*
 * Exercises prepared statements against a real Firebird database: values sent and read back,
 * nulls, blobs, single-row execution, statement types, error codes, cursors, reconnection and
 * tracing. Each test starts with the table T, a small procedure and a running transaction, then
 * gets its statements from the inherited helper. The usual path is to set the parameters by name,
 * execute, and read columns by name or position while moving on with next until eof. Several tests
 * keep one statement through many runs, so that anything left over from the run before shows up as
 * a wrong value.
 */
#include "tests/platform/firebird/FirebirdFixture.h"

#include "platform/firebird/IBError.h"
#include "platform/firebird/IBSQLMonitor.h"
#include "tests/support/MemoryInUse.h"

#include <QtCore/QDateTime>

#include <vector>

namespace {

class Statement : public FirebirdTest
{
protected:
    // The base class goes first because exec and the transaction are inherited from it. The
    // transaction started at the end stays active for the test body, so a test that wants none, or
    // a fresh one, has to end this one itself.
    void SetUp() override
    {
        FirebirdTest::SetUp();
        exec({QStringLiteral(
            "create table T (ID integer not null primary key, NAME varchar(40), CODE char(3),"
            " SMALL smallint, BIG bigint, PRICE numeric(15,2), RATIO double precision,"
            " DIA date, MOMENT time, STAMP timestamp, NOTE blob sub_type 1, DATA blob,"
            " FLAG boolean)"),
              QStringLiteral("create procedure DOUBLE_IT (N integer) returns (R integer, TXT varchar(20))"
                             " as begin R = N * 2; TXT = 'n=' || N; end")});
        transaction->startTransaction();
    }
};

TEST_F(Statement, ValuesTravelWithTheirTypes)
{
    // Sixteen characters, three of them accented. As UTF-8 it would take 19 bytes, so the
    // octet_length check further down tells the two encodings apart.
    const QString name = QStringLiteral("D'Ávila São João");
    QByteArray binary;
    // The length is past 65535, the most a 16-bit length can state. The pattern repeats every 251
    // bytes, which fits no power-of-two block: byte 16384 is 69, not 0, so a block lost, doubled
    // or swapped changes the content.
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i % 251));
    auto insert = statement(QStringLiteral(
        "insert into T (ID, NAME, CODE, SMALL, BIG, PRICE, RATIO, DIA, MOMENT, STAMP, NOTE, DATA, FLAG)"
        " values (:ID, :NAME, :CODE, :SMALL, :BIG, :PRICE, :RATIO, :DIA, :MOMENT, :STAMP, :NOTE, :DATA, :FLAG)"));
    insert->setParam(QStringLiteral("ID"), 1);
    insert->setParam(QStringLiteral("NAME"), name);
    insert->setParam(QStringLiteral("CODE"), QStringLiteral("AB"));
    insert->setParam(QStringLiteral("SMALL"), QStringLiteral("12"));  // text converted by the engine
    insert->setParam(QStringLiteral("BIG"), qlonglong(9000000000LL));
    insert->setParam(QStringLiteral("PRICE"), 1234.56);
    insert->setParam(QStringLiteral("RATIO"), 0.25);
    insert->setParam(QStringLiteral("DIA"), QDate(2023, 12, 31));
    insert->setParam(QStringLiteral("MOMENT"), QTime(23, 59, 58, 500));
    insert->setParam(QStringLiteral("STAMP"), QDateTime(QDate(1899, 12, 30), QTime(6, 30)));
    insert->setParam(QStringLiteral("NOTE"), QStringLiteral("linha 1\r\nação"));
    insert->setParam(QStringLiteral("DATA"), binary);
    insert->setParam(QStringLiteral("FLAG"), true);
    insert->execQuery();
    EXPECT_EQ(insert->rowsAffected(), 1);

    auto select = statement(QStringLiteral("select T.*, octet_length(NAME) as BYTES from T where ID = :ID"));
    select->setParam(QStringLiteral("ID"), 1);
    select->execQuery();
    ASSERT_FALSE(select->eof());
    EXPECT_EQ(select->value(QStringLiteral("NAME")).toString(), name);
    // Character set NONE holds Windows-1252: one byte per character.
    EXPECT_EQ(select->value(QStringLiteral("BYTES")).toInt(), name.size());
    // A char(3) column is padded to its width, so the two letters sent come back with a trailing
    // space.
    EXPECT_EQ(select->value(QStringLiteral("CODE")).toString(), QStringLiteral("AB "));
    EXPECT_EQ(select->value(QStringLiteral("SMALL")), QVariant(12));
    EXPECT_EQ(select->value(QStringLiteral("BIG")), QVariant(qlonglong(9000000000LL)));
    EXPECT_DOUBLE_EQ(select->value(QStringLiteral("PRICE")).toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(select->value(QStringLiteral("RATIO")).toDouble(), 0.25);
    EXPECT_EQ(select->value(QStringLiteral("DIA")).toDate(), QDate(2023, 12, 31));
    EXPECT_EQ(select->value(QStringLiteral("MOMENT")).toTime(), QTime(23, 59, 58, 500));
    EXPECT_EQ(select->value(QStringLiteral("STAMP")).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(6, 30)));
    EXPECT_EQ(select->value(QStringLiteral("NOTE")).toString(), QStringLiteral("linha 1\r\nação"));
    EXPECT_EQ(select->value(QStringLiteral("DATA")).toByteArray(), binary);
    EXPECT_EQ(select->value(QStringLiteral("FLAG")), QVariant(true));
    // The column description names the table the value comes from, looked up through the field's
    // index.
    EXPECT_EQ(select->columns()[select->fieldIndex(QStringLiteral("NAME"))].relation, QStringLiteral("T"));
    // The only row is already current after execQuery, so the first next finds nothing and eof
    // turns true.
    EXPECT_FALSE(select->next());
    EXPECT_TRUE(select->eof());
}

TEST_F(Statement, NullsAndRepeatedParameters)
{
    // :ID stands twice and is set once: the 7 has to reach both ID and SMALL. :NAME is never set
    // and must go in as null rather than fail.
    auto insert = statement(QStringLiteral("insert into T (ID, NAME, SMALL) values (:ID, :NAME, :ID)"));
    insert->setParam(QStringLiteral("ID"), 7);
    insert->execQuery();
    auto select = statement(QStringLiteral("select NAME, SMALL, DIA from T"));
    select->execQuery();
    EXPECT_TRUE(select->value(QStringLiteral("NAME")).isNull());
    EXPECT_TRUE(select->value(QStringLiteral("DIA")).isNull());
    EXPECT_EQ(select->value(QStringLiteral("SMALL")).toInt(), 7);
    // A name the statement does not have is refused at once, without waiting for the execution.
    EXPECT_THROW(insert->setParam(QStringLiteral("NOPE"), 1), orv::IBError);
}

// One prepared statement run again and again with values of other types and lengths: each
// run sends its own values whole.
TEST_F(Statement, OneStatementTakesValuesOfEveryShapeInTurn)
{
    struct Row {
        int id;
        QVariant name;    // an invalid variant is null
        QVariant price;
    };
    // The order matters: a long name follows a short one, nulls follow values, and an empty string
    // follows a null. The price changes its type from row to row, from integer to double, null,
    // text and 64-bit integer, all into one numeric column.
    const Row rows[] = {
        {1, QStringLiteral("Zé"), 3},
        {2, QStringLiteral("Cartório do 2º Tabelião de Notas"), 1234.5},
        {3, QVariant(), QVariant()},
        {4, QStringLiteral(""), QStringLiteral("7.25")},
        {5, QStringLiteral("Ana"), qlonglong(12)},
    };
    auto insert = statement(QStringLiteral("insert into T (ID, NAME, PRICE) values (:ID, :NAME, :PRICE)"));
    for (const Row &row : rows) {
        insert->setParam(QStringLiteral("ID"), row.id);
        insert->setParam(QStringLiteral("NAME"), row.name);
        insert->setParam(QStringLiteral("PRICE"), row.price);
        insert->execQuery();
    }
    auto select = statement(QStringLiteral("select ID, NAME, PRICE from T order by ID"));
    select->execQuery();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_FALSE(select->eof());
        EXPECT_EQ(select->value(0).toInt(), row.id);
        // Keeps null and empty apart: row 3 must read back invalid, while row 4, with its empty
        // string, must be valid. Comparing the strings alone would let the two pass for each
        // other.
        EXPECT_EQ(select->value(1).isValid(), row.name.isValid());
        EXPECT_EQ(select->value(1).toString(), row.name.toString());
        EXPECT_EQ(select->value(2).isValid(), row.price.isValid());
        // A null converts to 0 on both sides, so this line says nothing about row 3; the validity
        // check above covers it. The text 7.25 of row 4 is compared as a number.
        EXPECT_DOUBLE_EQ(select->value(2).toDouble(), row.price.toDouble());
        select->next();
    }
    EXPECT_TRUE(select->eof());
}

// A blob small enough goes inside the statement's message, a larger one on its own: either
// way, and side by side in one statement, it is stored byte for byte, the empty one empty.
TEST_F(Statement, BlobsOfEverySizeAreStoredWhole)
{
    const auto bytes = [](int size) {
        QByteArray content;
        // Since 7 and 256 share no factor, all 256 byte values occur before the pattern repeats.
        // It starts 0, 7, 14 and first passes 127 at index 19, with 133.
        for (int i = 0; i < size; ++i)
            content.append(char(i * 7 % 256));   // NULs and bytes above 127 among them
        return content;
    };
    const auto text = [](int size) {
        QString content;
        for (int i = 0; i < size; ++i)
            content.append(QChar(u'a' + i % 26));
        return content;
    };
    const struct
    {
        int id;
        int note;   // sizes of the text blob and the binary one
        // Sizes sit at 16384 and one above it, alone and in pairs. Row 5 has two blobs that are
        // each below that size but add up to 20000, and row 6 puts a large one beside a small one.
        int data;
    } cases[] = {{1, 0, 0}, {2, 1, 2622}, {3, 16384, 1}, {4, 16385, 16385}, {5, 10000, 10000}, {6, 40000, 200}};
    auto insert = statement(QStringLiteral("insert into T (ID, NOTE, DATA) values (:ID, :NOTE, :DATA)"));
    for (const auto &c : cases) {
        insert->setParam(QStringLiteral("ID"), c.id);
        insert->setParam(QStringLiteral("NOTE"), text(c.note));
        insert->setParam(QStringLiteral("DATA"), bytes(c.data));
        insert->execQuery();
    }
    auto select = statement(QStringLiteral("select ID, NOTE, DATA from T order by ID"));
    select->execQuery();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_FALSE(select->eof());
        EXPECT_EQ(select->value(0).toInt(), c.id);
        // The expected content is built again from the size, by the same functions that made what
        // was sent.
        EXPECT_EQ(select->value(1).toString(), text(c.note));
        EXPECT_EQ(select->value(2).toByteArray(), bytes(c.data));
        select->next();
    }
    EXPECT_TRUE(select->eof());
}

// One statement kept prepared takes a column's value, then NULL, then a value again: each run
// stores what it was given, in that column and in the one after it, whatever the run before
// sent. Values come as callers give them, text for a number or a date among them.
TEST_F(Statement, AKeptStatementStoresAValueANullAndAValueAgain)
{
    // TAIL is the last column and is written in every run, so a value of the wrong length or place
    // in the column before it would show there too.
    exec({QStringLiteral(
        "create table K (ID integer not null primary key, SMALL smallint, WHOLE integer, BIG bigint,"
        " PRICE numeric(15,2), RATE decimal(9,3), RATIO double precision, PART float, DIA date, MOMENT time,"
        " STAMP timestamp, CODE char(5), NAME varchar(40), NOTE blob sub_type 1, DATA blob, TAIL varchar(20))")});
    const auto text = [](int size) {
        QString content;
        for (int i = 0; i < size; ++i)
            content.append(QChar(u'a' + i % 26));
        return content;
    };
    const auto bytes = [](int size) {
        QByteArray content;
        for (int i = 0; i < size; ++i)
            content.append(char(i * 7 % 256));
        return content;
    };
    const QVariant null;
    const struct
    {
        const char *column;
        QVariant sent[3];
        // An entry left invalid means the value reads as it was sent. BIG needs one for its first
        // step, because the text 9000000000 comes back as a 64-bit integer; the null step never
        // needs one.
        QVariant read[3] = {};   // where it reads otherwise than it was sent
    } cases[] = {
        {"SMALL", {-12, null, 31000}},
        {"WHOLE", {123456, null, -7}},
        {"BIG", {QStringLiteral("9000000000"), null, qlonglong(-5)}, {qlonglong(9000000000LL)}},
        {"PRICE", {QStringLiteral("1234.5"), null, 0.25}, {1234.5}},
        {"RATE", {12.125, null, -0.5}},
        {"RATIO", {QStringLiteral("0.25"), null, 1e100}, {0.25}},
        {"PART", {0.5, null, -1024.0}},
        {"DIA", {QStringLiteral("2023-12-31"), null, QDate(1899, 12, 30)}, {QDate(2023, 12, 31)}},
        {"MOMENT", {QStringLiteral("23:59:58.5"), null, QTime(0, 0, 1)}, {QTime(23, 59, 58, 500)}},
        {"STAMP", {QStringLiteral("2024-02-29 06:30"), null, QDateTime(QDate(1999, 1, 1), QTime(0, 0))},
         {QDateTime(QDate(2024, 2, 29), QTime(6, 30))}},
        {"CODE", {QStringLiteral("ABCDE"), null, QStringLiteral("Ação!")}},
        {"NAME", {QStringLiteral("Zé"), null, QStringLiteral("Cartório do 2º Tabelião")}},
        {"NOTE", {QStringLiteral("abc"), null, QStringLiteral("abc")}},
        {"NOTE", {text(300), null, text(16383)}},
        {"NOTE", {text(16384), null, text(16385)}},
        {"NOTE", {text(16383), null, text(0)}},
        {"NOTE", {text(0), null, text(16384)}},
        {"DATA", {bytes(300), null, bytes(16385)}},
        {"DATA", {bytes(16383), null, bytes(16384)}},
        {"DATA", {bytes(16384), null, bytes(0)}},
    };
    const auto same = [](const QVariant &read, const QVariant &expected) {
        // An invalid expectation accepts only null, and a null read matches nothing else. Without
        // the second check a null would pass for 0 among the doubles, or for an empty blob.
        if (!expected.isValid())
            return read.isNull();
        if (read.isNull())
            return false;
        // Exact comparison works here because fractions such as 12.125 and 0.25 are exact in
        // binary, and 1e100 goes through a double precision column unchanged.
        if (expected.typeId() == QMetaType::Double)
            return read.toDouble() == expected.toDouble();
        if (expected.typeId() == QMetaType::QByteArray)
            return read.toByteArray() == expected.toByteArray();
        return read == expected;
    };
    int id = 0;
    for (const auto &c : cases) {
        const QString column = QString::fromUtf8(c.column);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(column).arg(c.sent[0].toString().size()).toStdString());
        // Each case takes three consecutive ids: the first uses 1 to 3, the second starts at 4.
        // The id goes up before each insert, so this is the id of the case's first run.
        const int first = id + 1;
        try {
            // Built once per case and run three times. Making it inside the inner loop would
            // prepare anew for each value and test nothing about a kept statement.
            auto insert = statement(QStringLiteral("insert into K (ID, %1, TAIL) values (:ID, :V, :TAIL)").arg(column));
            for (const QVariant &value : c.sent) {
                ++id;
                insert->setParam(QStringLiteral("ID"), id);
                insert->setParam(QStringLiteral("V"), value);
                insert->setParam(QStringLiteral("TAIL"), QStringLiteral("fim %1").arg(id));
                insert->execQuery();
            }
        } catch (const orv::IBError &error) {
            ADD_FAILURE() << "refused: " << error.what();
            // Moves to the case's last id whichever run was refused, so the numbering stays in
            // step: with first at 4 and a failure in the second run, id goes from 5 to 6 and the
            // next case starts at 7.
            id = first + 2;
            continue;
        }
        // selectRows is handed the database and not this transaction, so the rows are committed
        // before it reads them. Retaining keeps the transaction active for the next case.
        transaction->commitRetaining();
        const QList<QVariantList> rows = orv::test::selectRows(
            *database, QStringLiteral("select ID, %1, TAIL from K where ID >= %2 order by ID").arg(column).arg(first));
        // Ids only grow, so the lower bound leaves out the rows of earlier cases. The size is
        // asserted because the loop below indexes three rows.
        ASSERT_EQ(rows.size(), 3);
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(step);
            const QVariant expected = c.read[step].isValid() ? c.read[step] : c.sent[step];
            const QVariantList &row = rows[step];
            EXPECT_EQ(row[0].toInt(), first + step);
            EXPECT_TRUE(same(row[1], expected)) << "read " << row[1].toString().left(40).toStdString()
                                                << " (null: " << row[1].isNull() << "), expected "
                                                << expected.toString().left(40).toStdString();
            EXPECT_EQ(row[2].toString(), QStringLiteral("fim %1").arg(first + step));
        }
    }
}

// A select of one row, and a statement with RETURNING, are one request each, their row read
// with it; a select that finds nothing is at its end, one that finds two rows refused.
TEST_F(Statement, ASingletonReadsItsRowWithTheExecution)
{
    exec({QStringLiteral("insert into T (ID, NAME) values (1, 'um')"), QStringLiteral("insert into T (ID, NAME) values (2, 'dois')")});
    transaction->commitRetaining();
    auto select = statement(QStringLiteral("select NAME from T where ID = :ID"));
    const struct
    {
        int id;
        const char *name;   // null: no row
    } cases[] = {{1, "um"}, {3, nullptr}, {2, "dois"}};
    // The id without a row stands between two that have one, so a row kept from the first run
    // would show in the second, and an end-of-data state kept from the second would show in the
    // third.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        select->setParam(QStringLiteral("ID"), c.id);
        select->execSingleton();
        EXPECT_EQ(select->eof(), c.name == nullptr);
        // A null name converts to an empty string, which is also what the column must give when no
        // row was found.
        EXPECT_EQ(select->value(0).toString(), QString::fromUtf8(c.name));
        EXPECT_FALSE(select->next());
    }
    auto both = statement(QStringLiteral("select NAME from T"));
    // With no condition the select finds both rows inserted above, which a single-row execution
    // must refuse rather than return the first.
    EXPECT_THROW(both->execSingleton(), orv::IBError);

    auto update = statement(QStringLiteral("update T set NAME = 'x' where ID = :ID returning ID"));
    // Id 2 exists and comes back through RETURNING; id 9 matches no row, so the returned column is
    // null and no error is raised. Both ways of executing must agree on this.
    for (const auto &[id, updated] : {std::pair{2, true}, std::pair{9, false}}) {
        SCOPED_TRACE(id);
        update->setParam(QStringLiteral("ID"), id);
        update->execSingleton();
        EXPECT_EQ(update->value(0).isNull(), !updated);
        update->execQuery();
        EXPECT_EQ(update->value(0).isNull(), !updated);
    }
}

TEST_F(Statement, ParameterCheckOffSendsTheTextAsItIs)
{
    auto sql = statement(QString());
    // Switched off before the text is set, so setSql already works under the new setting.
    sql->setParamCheck(false);
    sql->setSql(QStringLiteral("select ':A' as X from RDB$DATABASE"));
    EXPECT_EQ(sql->paramCount(), 0);
    sql->execQuery();
    EXPECT_EQ(sql->value(0).toString(), QStringLiteral(":A"));
}

TEST_F(Statement, TypePlanAndRowsAffected)
{
    struct Case {
        const char *sql;
        orv::StatementType type;
    };
    const Case cases[] = {
        {"select * from T", orv::StatementType::Select},
        {"select * from T for update", orv::StatementType::SelectForUpdate},
        {"insert into T (ID) values (5)", orv::StatementType::Insert},
        {"update T set NAME = 'x'", orv::StatementType::Update},
        {"delete from T", orv::StatementType::Delete},
        {"create table U (A integer)", orv::StatementType::DDL},
        {"execute procedure DOUBLE_IT 1", orv::StatementType::ExecProcedure},
        {"update T set NAME = 'x' where ID = 1 returning ID", orv::StatementType::ExecProcedure},
        {"commit work", orv::StatementType::Commit},
        {"rollback", orv::StatementType::Rollback},
        {"set generator G to 1", orv::StatementType::SetGenerator},
    };
    // The generator has to exist before the loop prepares the statement that names it.
    exec({QStringLiteral("create generator G")});
    for (const Case &c : cases) {
        auto sql = statement(QString::fromUtf8(c.sql));
        // Preparing is enough to learn the type and nothing is executed, so the commit and
        // rollback texts leave the test's transaction running and the delete removes no rows. An
        // update with RETURNING counts as a procedure call, since it gives back an output row.
        sql->prepare();
        EXPECT_EQ(sql->statementType(), c.type) << c.sql;
    }
    // Relation ids 0, 1 and 2 become the rows 10, 11 and 12, and the update below reaches the same
    // three through ID >= 10.
    auto insert = statement(QStringLiteral("insert into T (ID) select 10 + RDB$RELATION_ID from RDB$RELATIONS where RDB$RELATION_ID < 3"));
    insert->execQuery();
    EXPECT_EQ(insert->rowsAffected(), 3);
    auto update = statement(QStringLiteral("update T set NAME = 'x' where ID >= 10"));
    update->execQuery();
    EXPECT_EQ(update->rowsAffected(), 3);
    auto select = statement(QStringLiteral("select * from T where ID = 1"));
    select->prepare();
    // The condition is on the primary key, so the plan must use an index. Only the beginning is
    // compared, which leaves the index's generated name out of it.
    EXPECT_TRUE(select->plan().startsWith(QStringLiteral("PLAN (T INDEX"))) << select->plan().toStdString();
}

TEST_F(Statement, ExecuteProcedureLeavesItsOutputRow)
{
    auto sql = statement(QStringLiteral("execute procedure DOUBLE_IT :N"));
    sql->setParam(QStringLiteral("N"), 21);
    sql->execQuery();
    // The output is readable straight after execQuery, with no call to next: 21 gives 42 in R and
    // the text n=21 in TXT.
    EXPECT_EQ(sql->value(QStringLiteral("R")).toInt(), 42);
    EXPECT_EQ(sql->value(QStringLiteral("TXT")).toString(), QStringLiteral("n=21"));
}

TEST_F(Statement, ErrorsCarryTheirCodes)
{
    struct Case {
        const char *sql;
        int sqlCode;
        long ibCode;
        const char *part;
    };
    // Puts the row in place that the second case collides with on the primary key. The third case
    // fails because it leaves out ID, which is declared not null.
    exec({QStringLiteral("insert into T (ID) values (1)")});
    const Case cases[] = {
        {"select * from NOPE", -204, 335544569, "NOPE"},
        {"insert into T (ID) values (1)", -803, 335544665, "PRIMARY"},
        {"insert into T (NAME) values ('x')", -625, 335544347, "ID"},
        {"select 1/0 from RDB$DATABASE", -802, 335544321, "divide"},
    };
    for (const Case &c : cases) {
        // Stands outside the try, so even the error for an unknown table, found while preparing,
        // has to come out of execQuery to be caught.
        auto sql = statement(QString::fromUtf8(c.sql));
        try {
            sql->execQuery();
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const orv::IBError &error) {
            EXPECT_EQ(error.sqlCode(), c.sqlCode) << c.sql;
            EXPECT_EQ(error.ibErrorCode(), c.ibCode) << c.sql;
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.part), Qt::CaseInsensitive)) << error.what();
        }
    }
}

TEST_F(Statement, NeedsAnActiveTransaction)
{
    // Ends the transaction that SetUp started; the statement is then created without one, and only
    // its execution has to fail.
    transaction->rollback();
    auto sql = statement(QStringLiteral("select * from T"));
    EXPECT_THROW(sql->execQuery(), orv::IBError);
}

TEST_F(Statement, CursorClosesWhenItsTransactionEnds)
{
    // Two rows, so the cursor still has one to fetch when the commit comes. After it, next must
    // answer false instead of throwing.
    exec({QStringLiteral("insert into T (ID) values (1)"), QStringLiteral("insert into T (ID) values (2)")});
    auto sql = statement(QStringLiteral("select ID from T order by ID"));
    sql->execQuery();
    EXPECT_TRUE(sql->open());
    transaction->commit();
    EXPECT_FALSE(sql->open());
    EXPECT_FALSE(sql->next());
    transaction->startTransaction();
    sql->execQuery();  // the prepared statement serves the next transaction
    EXPECT_EQ(sql->value(0).toInt(), 1);
}

// Statements kept while their connection ends and another begins (a program that reconnects
// keeps its statements) prepare again on the new one, and the objects of the old one are
// released, whether it was closed or its link broke: a process that reconnects again and
// again stays the size it was.
TEST_F(Statement, ThoseOfAnEndedConnectionLeaveNothingBehind)
{
    const struct
    {
        const char *ended;
        // A plain function pointer is enough, as neither lambda captures anything.
        void (*reconnect)(orv::IBDatabase &);
    } ways[] = {
        {"closed", [](orv::IBDatabase &d) { d.close(); d.open(); }},
        // Attached again by the next transaction.
        {"lost", [](orv::IBDatabase &d) { d.dropLostConnection(); }},
    };
    // Each cycle starts and commits its own transaction, so the one from SetUp has to end first.
    transaction->commit();
    std::vector<std::unique_ptr<orv::IBSQL>> statements;
    for (int i = 0; i < 50; ++i)
        statements.push_back(statement(QStringLiteral("select %1 from RDB$DATABASE").arg(i)));
    for (const auto &way : ways) {
        SCOPED_TRACE(way.ended);
        const auto cycles = [&](int count) {
            for (int i = 0; i < count; ++i) {
                transaction->startTransaction();
                for (const auto &s : statements) {
                    s->execQuery();
                    // The distance from the vector's start is the statement's index, which is also
                    // the number it selects: statement 7 must return 7. This shows that each one
                    // was prepared again with its own text.
                    ASSERT_EQ(s->value(0).toInt(), &s - statements.data());
                }
                transaction->commit();
                way.reconnect(*database);
            }
        };
        cycles(10);   // the process's own pools settle first
        // Measured only after ten warm-up cycles. The 60 that follow run 50 statements each, 3000
        // executions on renewed connections, so the limit of 512 KB allows about 175 bytes for
        // each.
        const long long before = orv::test::memoryInUseBytes();
        cycles(60);   // leaking, the process grows by 2 MB
        EXPECT_LT(orv::test::memoryInUseBytes() - before, 512 * 1024);
    }
}

TEST_F(Statement, TheMonitorHearsWhatTheTraceFlagsAsk)
{
    QStringList events;
    QList<orv::TraceFlag> flags;
    // The listener is set through a static call and holds references to the two local lists, so it
    // has to be cleared before they go out of scope.
    orv::IBSQLMonitor::setListener([&](orv::TraceFlag flag, const QString &text, const QDateTime &) {
        flags << flag;
        events << text;
    });
    database->setTraceFlags(orv::TraceFlag::QExecute);
    auto sql = statement(QStringLiteral("select ID from T"));
    sql->setObjectName(QStringLiteral("qryT"));
    sql->execQuery();
    transaction->commitRetaining();
    // With the flags empty the second execution must add nothing. The commit before it is not
    // heard either, as only executions were asked for, which leaves exactly one event.
    database->setTraceFlags({});
    sql->execQuery();
    orv::IBSQLMonitor::setListener({});
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(flags, QList<orv::TraceFlag>{orv::TraceFlag::QExecute});
    // The event is one text of several lines: a header that starts with the program's name, then
    // the statement's object name, the kind of event and the SQL. Blank lines are dropped before
    // counting.
    const QStringList lines = events.first().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[Application: test_orv_firebird]")));
    EXPECT_EQ(lines[1], QStringLiteral("qryT: [Execute] select ID from T"));
}

} // namespace
