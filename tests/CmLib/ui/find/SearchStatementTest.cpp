#include "CmLib/ui/find/SearchStatement.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace orv::ui;

TEST(SearchStatement, FindsTheStatementsOwnOrderByAndWhere)
{
    struct Case {
        const char *sql;
        const char *withoutOrder;
        const char *where;
    };
    const Case cases[] = {
        {"SELECT * FROM T", "SELECT * FROM T", ""},
        {"SELECT * FROM T WHERE A = 1 ORDER BY B", "SELECT * FROM T WHERE A = 1 ", "WHERE A = 1 "},
        {"select * from T\nwhere A = 1\norder by B", "select * from T\nwhere A = 1\n", "where A = 1\n"},
        // literals, quoted names and sub-selects hold no clause of the statement
        {"SELECT * FROM T WHERE OBS = 'ORDER BY X' ORDER BY B", "SELECT * FROM T WHERE OBS = 'ORDER BY X' ",
         "WHERE OBS = 'ORDER BY X' "},
        {"SELECT 'WHERE' AS W, \"ORDER\" FROM T", "SELECT 'WHERE' AS W, \"ORDER\" FROM T", ""},
        {"SELECT (SELECT FIRST 1 X FROM U WHERE U.ID = T.ID ORDER BY X) AS Y FROM T",
         "SELECT (SELECT FIRST 1 X FROM U WHERE U.ID = T.ID ORDER BY X) AS Y FROM T", ""},
        {"SELECT * FROM T WHERE A IN (SELECT B FROM U WHERE C = 1) ORDER BY A",
         "SELECT * FROM T WHERE A IN (SELECT B FROM U WHERE C = 1) ", "WHERE A IN (SELECT B FROM U WHERE C = 1) "},
        // words of their own: not ORDERED, not NOWHERE
        {"SELECT ORDERED, NOWHERE FROM T", "SELECT ORDERED, NOWHERE FROM T", ""},
        // the WHERE clause ends where a GROUP BY begins
        {"SELECT CIDADE, COUNT(*) FROM T WHERE UF = 'SP' GROUP BY CIDADE ORDER BY 2",
         "SELECT CIDADE, COUNT(*) FROM T WHERE UF = 'SP' GROUP BY CIDADE ", "WHERE UF = 'SP' "},
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(GetSQLWithoutOrder(sql), QString::fromUtf8(c.withoutOrder)) << c.sql;
        EXPECT_EQ(GetWhereClause(GetSQLWithoutOrder(sql)), QString::fromUtf8(c.where)) << c.sql;
    }
}

TEST(SearchStatement, ConditionsGoOnTheColumnAFieldAliases)
{
    struct Case {
        const char *field;
        const char *sql;
        const char *column;
    };
    const Case cases[] = {
        {"NOME_CLIENTE", "SELECT P.ID, C.NOME AS NOME_CLIENTE FROM P JOIN C ON C.ID = P.CLIENTEID", "C.NOME"},
        {"NOME", "SELECT NOME FROM C", "NOME"},
        // a qualified column keeps its qualifier: ID of a join is no single column
        {"NOME", "SELECT C.NOME FROM C", "C.NOME"},
        {"ID", "SELECT P.ID, C.ID AS CLIENTE FROM P JOIN C ON C.ID = P.CLIENTEID", "P.ID"},
        {"NOME", "SELECT C.\"NOME\" FROM C", "C.\"NOME\""},
        {"NOME", "SELECT UPPER(C.NOME) FROM C", "NOME"},
        // the alias is a whole word: NOME is not the start of NOME_FANTASIA
        {"NOME", "SELECT C.FANTASIA AS NOME_FANTASIA, C.RAZAO AS NOME FROM C", "C.RAZAO"},
        {"NOME_FANTASIA", "SELECT C.FANTASIA AS NOME_FANTASIA, C.RAZAO AS NOME FROM C", "C.FANTASIA"},
        // the whole expression of the item, whatever its blanks
        {"TITULO", "SELECT COALESCE(C.FANTASIA, C.NOME) AS TITULO FROM C", "COALESCE(C.FANTASIA, C.NOME)"},
        {"TOTAL", "SELECT  P.ID,   P.VALOR  *  2   AS  TOTAL FROM P", "P.VALOR  *  2"},
        {"DIA", "SELECT CAST(P.EMISSAO AS DATE) AS DIA FROM P", "CAST(P.EMISSAO AS DATE)"},
        {"NOME", "SELECT DISTINCT C.RAZAO AS NOME FROM C", "C.RAZAO"},
        {"NOME", "SELECT FIRST 10 SKIP 5 C.RAZAO AS NOME FROM C", "C.RAZAO"},
        {"NOME", "select c.razao as nome from c", "c.razao"},
        // an alias inside a sub-select or a literal is not the statement's
        {"NOME", "SELECT (SELECT X AS NOME FROM U) AS Y, 'A AS NOME' AS Z FROM C", "NOME"},
        {"NOME", "SELECT C.NOME FROM C AS NOME", "C.NOME"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColumnExpression(QString::fromUtf8(c.field), QString::fromUtf8(c.sql)), QString::fromUtf8(c.column))
            << c.sql;
}

TEST(SearchStatement, ConditionsJoinTheWhereClause)
{
    const QString c = QStringLiteral(" ( A = 1 ) ");
    struct Case {
        const char *sql;
        const char *expected;
    };
    const Case cases[] = {
        {"SELECT * FROM T", "SELECT * FROM T WHERE  ( A = 1 ) "},
        {"SELECT * FROM T WHERE B = 2", "SELECT * FROM T WHERE B = 2 AND  ( A = 1 ) "},
        // the ORDER BY stays at the end
        {"SELECT * FROM T WHERE B = 2 ORDER BY B", "SELECT * FROM T WHERE B = 2  AND  ( A = 1 )  ORDER BY B"},
        {"SELECT * FROM T ORDER BY B", "SELECT * FROM T  WHERE  ( A = 1 )  ORDER BY B"},
        // a WHERE of a literal or a sub-select is none of the statement's
        {"SELECT * FROM T WHERE OBS <> 'where x' ORDER BY B",
         "SELECT * FROM T WHERE OBS <> 'where x'  AND  ( A = 1 )  ORDER BY B"},
        {"SELECT (SELECT X FROM U WHERE U.ID = T.ID) AS Y FROM T",
         "SELECT (SELECT X FROM U WHERE U.ID = T.ID) AS Y FROM T WHERE  ( A = 1 ) "},
        // before the GROUP BY, with or without a WHERE
        {"SELECT A, COUNT(*) FROM T GROUP BY A", "SELECT A, COUNT(*) FROM T  WHERE  ( A = 1 )  GROUP BY A"},
        {"SELECT A, COUNT(*) FROM T WHERE B = 2 GROUP BY A HAVING COUNT(*) > 1 ORDER BY A",
         "SELECT A, COUNT(*) FROM T WHERE B = 2  AND  ( A = 1 )  GROUP BY A HAVING COUNT(*) > 1  ORDER BY A"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(StatementWithConditions(QString::fromUtf8(k.sql), c), QString::fromUtf8(k.expected)) << k.sql;
    EXPECT_EQ(StatementWithConditions(QStringLiteral("SELECT * FROM T ORDER BY B"), QString()),
              QStringLiteral("SELECT * FROM T ORDER BY B"));
}

} // namespace
