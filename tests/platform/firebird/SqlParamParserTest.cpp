/*
 * Runs SQL texts through parseSqlParams and compares both results: the text with each :NAME turned
 * into a question mark, and the list of names. Quoted strings, quoted identifiers and both comment
 * styles must come through untouched, even a block comment that never closes.
 */
#include "platform/firebird/SqlParamParser.h"

#include <gtest/gtest.h>

using orv::parseSqlParams;

namespace {

struct Case {
    const char *sql;
    const char *text;
    // One entry per question mark, in order and with repeats kept: :X, :ID, :X gives X, ID, X, so
    // position n names the nth mark.
    QStringList names;
};

TEST(SqlParamParser, PlaceholdersOutsideQuotesAndComments)
{
    const Case cases[] = {
        {"select * from T where A = :A and B = :B_2", "select * from T where A = ? and B = ?", {"A", "B_2"}},
        {"update T set X = :X where ID = :ID and Y = :X", "update T set X = ? where ID = ? and Y = ?", {"X", "ID", "X"}},
        {"select ':NOT' from T where A = :A", "select ':NOT' from T where A = ?", {"A"}},
        {"select 'it''s :NOT' from T where A=:A", "select 'it''s :NOT' from T where A=?", {"A"}},
        {"select \"A:B\" from T", "select \"A:B\" from T", {}},
        {"select A /* :NOT */ from T where A = :A", "select A /* :NOT */ from T where A = ?", {"A"}},
        {"select A -- :NOT\nfrom T where A = :A", "select A -- :NOT\nfrom T where A = ?", {"A"}},
        {"select A from T where A = :A /* unclosed :NOT", "select A from T where A = ? /* unclosed :NOT", {"A"}},
        {"select 'x' || :P || 'y' from RDB$DATABASE", "select 'x' || ? || 'y' from RDB$DATABASE", {"P"}},
        {"select A from T where A = ':' || :Q", "select A from T where A = ':' || ?", {"Q"}},
    };
    for (const Case &c : cases) {
        const orv::ParsedSql parsed = parseSqlParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(parsed.text, QString::fromUtf8(c.text)) << c.sql;
        EXPECT_EQ(parsed.names, c.names) << c.sql;
    }
}

} // namespace
