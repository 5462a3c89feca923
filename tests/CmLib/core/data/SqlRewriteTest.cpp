/*
 * Feeds statements to two text rewrites and compares the results character by character, so
 * spacing and letter case count. buildOrderBySql replaces or appends the final ORDER BY from a
 * semicolon-separated field list. rewriteCountSql wraps count calls in an integer cast and has to
 * leave its own output unchanged, since a dataset may pass the same statement through it at each
 * opening. No database is needed.
 */
#include "CmLib/core/data/CountRewrite.h"
#include "CmLib/core/data/OrderByRewrite.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(OrderByRewrite, ReplacesTheOrderingWithResolvedItems)
{
    struct Case {
        const char *select;
        const char *fields;
        const char *expected;
    };
    // Each item is resolved by itself: a number stays a position, a qualified name has its table
    // replaced by the alias in the statement, and a bare name takes the first table's alias. In
    // the second case CLIENTE.CIDADE DESC;NOME gives C.CIDADE DESC, C.NOME. An empty list leaves
    // the statement alone, existing ordering included. A keyword after a table, as in "PD left" or
    // "T order", is not taken for its alias.
    const Case cases[] = {
        {"select * from T order by NOME", "2 DESC", "select * from T order by 2 DESC"},
        {"select * from CLIENTE C where X = 1 order by NOME", "CLIENTE.CIDADE DESC;NOME",
         "select * from CLIENTE C where X = 1 order by C.CIDADE DESC, C.NOME"},
        // a field's origin, quoted
        {"select * from CLIENTE C", "\"CLIENTE\".\"NOME\" ASC", "select * from CLIENTE C order by C.NOME ASC"},
        // a table without alias keeps its name
        {"select * from CLIENTE where ID > 0", "CLIENTE.NOME", "select * from CLIENTE where ID > 0 order by CLIENTE.NOME"},
        // a qualifier the statement does not hold
        {"select * from T", "X.NOME", "select * from T order by X.NOME"},
        // line breaks separate words too
        {"select C.*\nfrom CLIENTE C\nwhere 1 = 1", "CLIENTE.NOME DESC",
         "select C.*\nfrom CLIENTE C\nwhere 1 = 1 order by C.NOME DESC"},
        {"select * from T Order By 1", "", "select * from T Order By 1"},
        {"select * from PD left outer join CLIENTE CL on CL.ID = PD.CLIENTEID", "CLIENTE.CEP;PD.ID",
         "select * from PD left outer join CLIENTE CL on CL.ID = PD.CLIENTEID order by CL.CEP, PD.ID"},
        // the engine's upper-case origin over a statement written in lower case
        {"select * from cliente c where c.id > 0", "\"CLIENTE\".\"NOME\" DESC",
         "select * from cliente c where c.id > 0 order by c.NOME DESC"},
        // a table is a whole word: not the end of a longer name, not a qualified column
        {"select * from PROTOCOLO_ITEM PI join ITEM IT on IT.ID = PI.ITEMID", "ITEM.NOME",
         "select * from PROTOCOLO_ITEM PI join ITEM IT on IT.ID = PI.ITEMID order by IT.NOME"},
        {"select P.CLIENTE , C.NOME from PEDIDO P join CLIENTE C on C.ID = P.CLIENTE", "CLIENTE.NOME",
         "select P.CLIENTE , C.NOME from PEDIDO P join CLIENTE C on C.ID = P.CLIENTE order by C.NOME"},
        // an unqualified item takes the first table after FROM, never a column of the select list
        {"select ID, NOME from CLIENTE", "NOME", "select ID, NOME from CLIENTE order by CLIENTE.NOME"},
        {"select C.ID, C.NOME\nfrom CLIENTE C where 1 = 1", "NOME DESC",
         "select C.ID, C.NOME\nfrom CLIENTE C where 1 = 1 order by C.NOME DESC"},
        // the statement's own ORDER BY: not one inside a literal or a sub-select
        {"select * from T where OBS = 'order by' order\n by ID", "NOME",
         "select * from T where OBS = 'order by' order by T.NOME"},
        {"select (select first 1 X from U order by X) as Y from T", "2",
         "select (select first 1 X from U order by X) as Y from T order by 2"},
    };
    // The select and the field list are both printed on failure, because several cases share
    // nearly the same statement.
    for (const Case &c : cases)
        EXPECT_EQ(orv::buildOrderBySql(QString::fromUtf8(c.select), QString::fromUtf8(c.fields)), QString::fromUtf8(c.expected))
            << c.select << " / " << c.fields;
}

TEST(CountRewrite, WholeWordCountsAreCastOnce)
{
    struct Case {
        const char *sql;
        const char *expected;
    };
    // The argument runs to the matching parenthesis, so the nested coalesce(A, B) stays whole.
    // Words that merely end in count, such as DISCOUNT, and text inside literals are left alone.
    // The decision covers the whole statement: one whose single count is already cast is
    // unchanged, but a further bare count causes both to be wrapped, giving a cast within a cast
    // for the first. The double space after COUNT comes from keeping the space already there and
    // adding one.
    const Case cases[] = {
        {"select count(*) from T", "select CAST( count ( * ) as INTEGER ) from T"},
        {"select COUNT (ID) as N from T", "select CAST( COUNT  ( ID ) as INTEGER ) as N from T"},
        {"select count(distinct coalesce(A, B)) from T", "select CAST( count ( distinct coalesce(A, B) ) as INTEGER ) from T"},
        {"select DISCOUNT(X) from T", "select DISCOUNT(X) from T"},
        {"select cast(count(*) as integer) from T", "select cast(count(*) as integer) from T"},
        {"select cast(count(*) as integer), count(ID) from T",
         "select cast(CAST( count ( * ) as INTEGER ) as integer), CAST( count ( ID ) as INTEGER ) from T"},
        {"select ACCOUNT from T where ( select count(X.ID) from X ) > 0",
         "select ACCOUNT from T where ( select CAST( count ( X.ID ) as INTEGER ) from X ) > 0"},
        {"select 'count(' from T", "select 'count(' from T"},
        {"select count(*) from T where D = 'count(1)'", "select CAST( count ( * ) as INTEGER ) from T where D = 'count(1)'"},
        {"select 'count(1)' from T", "select 'count(1)' from T"},
    };
    for (const Case &c : cases) {
        // The result is fed back in to prove that a second pass changes nothing, and
        // countNeedsCast must agree that no work is left. The cases that stay unchanged go through
        // the same checks.
        const QString once = orv::rewriteCountSql(QString::fromUtf8(c.sql));
        EXPECT_EQ(once, QString::fromUtf8(c.expected)) << c.sql;
        EXPECT_EQ(orv::rewriteCountSql(once), once) << "rewritten again: " << c.sql;
        EXPECT_FALSE(orv::countNeedsCast(once)) << c.sql;
    }
}

} // namespace
