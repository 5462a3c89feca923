/*
 * Checks the parser that prepares SQL scripts for the runner, without a database. Splitting turns
 * script lines into statements, following terminator changes and dropping comments. The other
 * functions each take one statement: they tell tool commands from SQL, take apart CONNECT and
 * CREATE DATABASE, and translate DDL into event numbers. Most tests run tables of inputs and
 * results, which also fix odd results that scripts may depend on.
 */
#include "CmLib/core/schema/ISQLParser.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>



using orv::ISQLParser;

namespace {

// Splits the lines and returns the statements. Callers that leave out ok do not learn of a
// failure. The terminator is passed on each call and starts as ";" unless given.
QStringList parse(const QStringList &lines, bool *ok = nullptr, const QString &term = QStringLiteral(";"))
{
    QStringList statements;
    const bool result = ISQLParser::parseScript(lines, statements, term);
    if (ok)
        *ok = result;
    return statements;
}

struct ParseCase
{
    // Becomes part of the GoogleTest test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    QStringList lines;
    // Statements without their terminator, with the lines of one statement joined by CRLF.
    QStringList expected;
};

class ParseScriptTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseScriptTest, SplitsAsAnInteractiveToolDoes)
{
    bool ok = false;
    EXPECT_EQ(parse(GetParam().lines, &ok), GetParam().expected);
    EXPECT_TRUE(ok);
}

// SET TERM lines take effect but yield no statement. A terminator with other text after it does
// not end the statement: it is removed and the statement runs on, and a later terminator then
// stays in the text. So 'a;b' turns into 'ab' and the closing ";" is kept. Tabs after the
// terminator are forgiven on the first line of a statement, but on a continuation line they count
// as such text.
const ParseCase parseCases[] = {
    {"ProcedureBodyUnderCaret",
     {"set TERM ^ ;", "CREATE PROCEDURE P AS", "DECLARE VARIABLE X INTEGER;", "BEGIN", "  X = 1;", "end^",
      "set TERM ; ^", "commit work;"},
     {"CREATE PROCEDURE P AS\r\nDECLARE VARIABLE X INTEGER;\r\nBEGIN\r\n  X = 1;\r\nend", "commit work"}},
    {"TabsAfterTerminatorOnFirstLineEndIt",
     {"set TERM ^ ;", "UPDATE VERSAO SET NUMERO = '1.01' WHERE ID = 10^\t\t", "commit^"},
     {"UPDATE VERSAO SET NUMERO = '1.01' WHERE ID = 10", "commit"}},
    {"TabsAfterTerminatorOnContinuationLineDoNot",
     {"set TERM ^ ;", "UPDATE VERSAO", "SET NUMERO = '1.01'^\t", "WHERE ID = 10^"},
     {"UPDATE VERSAO\r\nSET NUMERO = '1.01'\t\r\nWHERE ID = 10^"}},
    {"BlankLinesInsideAStatementAreDropped",
     {"select *", "", "   ", "from T;"},
     {"select *\r\nfrom T"}},
    {"CommentBlockAtTopGivesNothing",
     {"/*", "  COMMON.SQL 1.00", "*/", "set TERM ^ ;", "CREATE TABLE T (A INTEGER)^"},
     {"CREATE TABLE T (A INTEGER)"}},
    {"OneLineCommentIsSkipped",
     {"/* a comment */", "select 1 from RDB$DATABASE;"},
     {"select 1 from RDB$DATABASE"}},
    {"TextAfterOneLineCommentIsParsed",
     {"/* table of units */ CREATE TABLE U (A INTEGER);", "commit;"},
     {"CREATE TABLE U (A INTEGER)", "commit"}},
    {"TextAfterClosingLineJoinsTheNextStatement",
     {"/* first", "   second */ insert into T", "values (1);"},
     {"insert into T\r\nvalues (1)"}},
    {"TextAfterClosingLineEndingWithTerminator",
     {"/* first", "   last */ delete from T;", "commit;"},
     {"delete from T", "commit"}},
    {"LoneClosingMarkGoesToLastStatement",
     {"select 1 from RDB$DATABASE;", "*/"},
     {"select 1 from RDB$DATABASE*/"}},
    {"CommentAfterTerminatorEndsTheLine",
     {"insert into T values (1); /* one */", "commit;"},
     {"insert into T values (1) /* one */", "commit"}},
    {"TerminatorInsideStringIsStillATerminator",
     {"insert into T values ('a;b');"},
     {"insert into T values ('ab');"}},
    {"SetTermBackAndForth",
     {"SET TERM !! ;", "select 1 from RDB$DATABASE!!", "set term ; !!", "select 2 from RDB$DATABASE;"},
     {"select 1 from RDB$DATABASE", "select 2 from RDB$DATABASE"}},
    {"StatementRunsToEndOfScript",
     {"select *", "from T"},
     {"select *\r\nfrom T"}},
};

// Names each run after its case, so a failure reads ProcedureBodyUnderCaret instead of an index.
INSTANTIATE_TEST_SUITE_P(Scripts, ParseScriptTest, testing::ValuesIn(parseCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ParseScript, UnclosedCommentFails)
{
    // Starts as true so that the false checked below has to come from the parser.
    bool ok = true;
    parse({"select 1 from RDB$DATABASE;", "/* never closed", "select 2 from RDB$DATABASE;"}, &ok);
    EXPECT_FALSE(ok);
}

TEST(ParseScript, TerminatorChangeLastsOnlyForTheRun)
{
    QStringList statements;
    // This script ends with "^" still in force. The next call splits at ";" again, so the parser
    // keeps no terminator between calls.
    ASSERT_TRUE(ISQLParser::parseScript({"set TERM ^ ;"}, statements, QStringLiteral(";")));
    EXPECT_EQ(parse({"select 1 from RDB$DATABASE;"}), QStringList{"select 1 from RDB$DATABASE"});
}

TEST(ToolCommands, ClassifiedByTheirLeadingWords)
{
    using C = ISQLParser::Command;
    struct Case { const char *text; C command; };
    // Whole words decide: "showtables" is SQL although "show" is ignored, and "insert" is not
    // taken for the short form "in". SET splits further, as "set generator" is a real statement
    // while "set stats" only concerns the interactive tool. OUTPUT counts as SQL, so it is left to
    // the server to reject.
    const Case cases[] = {
        {"show tables", C::Ignored}, {"  exit", C::Ignored}, {"QUIT", C::Ignored}, {"help", C::Ignored},
        {"blobdump 1 x", C::Ignored}, {"edit", C::Ignored}, {"showtables", C::Sql},
        {"set list on", C::Ignored}, {"set stats", C::Ignored}, {"set time on", C::Ignored},
        {"set plan", C::Ignored}, {"set count on", C::Ignored}, {"set echo off", C::Ignored},
        {"input x.sql", C::Input}, {"in x.sql", C::Input}, {"insert into T values (1)", C::Sql},
        {"output x.txt", C::Sql}, {"out x.txt", C::Sql}, {"execute procedure P", C::Sql},
        {"set names WIN1252", C::SetNames}, {"set sql dialect 1", C::SetDialect},
        {"set autoddl off", C::SetAutoDDL}, {"set auto", C::SetAutoDDL}, {"set generator G to 1", C::Sql},
        {"commit work", C::Sql},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ISQLParser::classify(QString::fromLatin1(c.text)).command, c.command) << c.text;
}

TEST(ToolCommands, Arguments)
{
    // Outer blanks are trimmed, while the inner space and the letter case of the path are kept.
    EXPECT_EQ(ISQLParser::classify("INPUT  /tmp/Other Script.sql ").argument, "/tmp/Other Script.sql");
    EXPECT_EQ(ISQLParser::classify("set names WIN1252").argument, "WIN1252");
    EXPECT_EQ(ISQLParser::classify("SET SQL DIALECT 1").dialect, 1);
    struct Case { const char *text; bool on; };
    // Automatic DDL is switched off by a word that begins with "off", so even OFFLINE does it. A
    // missing or unknown word means on.
    const Case switches[] = {{"set autoddl off", false}, {"set autoddl on", true}, {"set autoddl", true},
                             {"set auto off", false}, {"SET AUTODDL maybe", true}, {"set autoddl OFFLINE", false}};
    for (const Case &c : switches)
        EXPECT_EQ(ISQLParser::classify(QString::fromLatin1(c.text)).on, c.on) << c.text;
}

TEST(Connect, NameAndOptions)
{
    QString name;
    QStringList params;
    // Either kind of quote is stripped from the name and the values, and the option words are
    // translated to connection parameter keys, for instance cache 200 to NUM_BUFFERS=200.
    ASSERT_TRUE(ISQLParser::parseConnect("CONNECT '/data/my db.fdb' user 'SYSDBA' password \"pw\" cache 200", name, params));
    EXPECT_EQ(name, "/data/my db.fdb");
    EXPECT_EQ(params, (QStringList{"USER_NAME=SYSDBA", "PASSWORD=pw", "NUM_BUFFERS=200"}));

    // Also covers the short and alternative option words and a name without quotes.
    ASSERT_TRUE(ISQLParser::parseConnect("connect server:/x.fdb USERNAME u PASS p ROLE 'R' user 'v' extra", name, params));
    EXPECT_EQ(name, "server:/x.fdb");
    // Values after a role keep their quotes; a lone last word joins the previous option.
    EXPECT_EQ(params, (QStringList{"USER_NAME=u", "PASSWORD=p", "SQL_ROLE_NAME='R'", "USER_NAME='v' extra"}));

    // A doubled quote inside the name is dropped rather than turned into one quote character.
    ASSERT_TRUE(ISQLParser::parseConnect("CONNECT 'a''b.fdb'", name, params));
    EXPECT_EQ(name, "ab.fdb");
    EXPECT_FALSE(ISQLParser::parseConnect("CONNECT '/never/closed.fdb user x", name, params));
}

TEST(CreateDatabase, NameAndParameterText)
{
    QString name, params;
    ASSERT_TRUE(ISQLParser::parseCreateDatabase(
        "CREATE DATABASE '/tmp/n.fdb' USER \"SYSDBA\" PASSWORD 'x' PAGE_SIZE 8192", name, params));
    EXPECT_EQ(name, "/tmp/n.fdb");
    // The options stay one text in their original order, only with double quotes changed to single
    // ones.
    EXPECT_EQ(params, "USER 'SYSDBA' PASSWORD 'x' PAGE_SIZE 8192");
    ASSERT_TRUE(ISQLParser::parseCreateDatabase("create schema \"/tmp/s.fdb\"", name, params));
    EXPECT_EQ(name, "/tmp/s.fdb");
    // The previous call left text in params, so this also shows that the output is overwritten
    // when there are no options.
    EXPECT_EQ(params, "");
    EXPECT_FALSE(ISQLParser::parseCreateDatabase("CREATE DATABASE '/tmp/open.fdb", name, params));
}

TEST(DdlEvents, KindAndObject)
{
    struct Case { const char *text; int event, sub; };
    // The first number tells the verb: 0 for drop, 1 for alter, 3 for create. The second tells the
    // kind of object, for instance 0 for a table and 11 for a generator. Other statements in the
    // table give 5 and 8. As 8 also stands for an index, the second number means nothing without
    // the first. RunnerTest sees the same pairs in its events.
    const Case cases[] = {
        {"CREATE TABLE T (A INTEGER)", 3, 0}, {"create trigger TG for T", 3, 1}, {"CREATE PROCEDURE P", 3, 2},
        {"CREATE DOMAIN D", 3, 3}, {"DROP VIEW V", 0, 9}, {"drop external function F", 0, 5},
        {"DROP FILTER F", 0, 4}, {"CREATE EXCEPTION E 'x'", 3, 6}, {"CREATE ROLE R", 3, 10},
        {"CREATE GENERATOR G", 3, 11}, {"ALTER TABLE T ADD B INTEGER", 1, 0}, {"CREATE UNIQUE INDEX I ON T (A)", 3, 8},
        {"DECLARE EXTERNAL FUNCTION F", 5, 8}, {"SET GENERATOR G TO 1", 5, 8}, {"GRANT ALL ON T TO PUBLIC", 5, 8},
    };
    for (const Case &c : cases) {
        // No case expects -1, so an output that the call leaves unset fails the comparison.
        int event = -1, sub = -1;
        ISQLParser::ddlEvent(QString::fromLatin1(c.text), event, sub);
        EXPECT_EQ(event, c.event) << c.text;
        EXPECT_EQ(sub, c.sub) << c.text;
    }
}

} // namespace
