/*
 * Checks the scanner that finds keywords and single characters in an SQL statement and raises its
 * case. Each test feeds it literal statements and compares positions, which are indexes into the
 * QString with the end one past the last character. The searches share one rule: quoted text,
 * quoted names, comments and whatever stands inside parentheses are not the statement's own level.
 */
#include "CmLib/core/data/SqlText.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlText, FindsKeywordsAtTheStatementsOwnLevelOnly)
{
    struct Case {
        const char *text;
        const char *keywords;
        int start;  // -1: not found
        int end;
    };
    // In the first text the keyword fills indexes 16 to 20, so its span is 16, 21. With three
    // blanks inside ORDER BY the span covers the gap too and ends at 26.
    const Case cases[] = {
        {"select * from T where A = 1", "WHERE", 16, 21},
        {"select * from T\nWhere A = 1", "where", 16, 21},
        {"select * from T order   by ID", "ORDER BY", 16, 26},
        {"select * from T order\n\tby ID", "ORDER BY", 16, 25},
        // words of their own: not part of a longer name
        {"select NOWHERE, WHERE_X from T", "WHERE", -1, -1},
        {"select * from T orderby", "ORDER BY", -1, -1},
        // quoted text, quoted names and comments are data
        {"select * from T where A = 'x where y'", "WHERE", 16, 21},
        {"select 'where' from T", "WHERE", -1, -1},
        {"select \"WHERE\" from T", "WHERE", -1, -1},
        {"select 'it''s where' from T", "WHERE", -1, -1},
        {"select * /* where */ from T -- where\nwhere A = 1", "WHERE", 37, 42},
        // sub-selects and function arguments stand deeper
        {"select (select X from U where U.ID = T.ID) from T", "WHERE", -1, -1},
        {"select (select X from U where U.ID = T.ID) from T where B = 2", "WHERE", 50, 55},
        {"select * from T where A in (select B from U order by B) order by A", "ORDER BY", 56, 64},
        // an unbalanced closing parenthesis does not make the rest shallower
        {"select ) from T where A = 1", "WHERE", 16, 21},
        // the second word must follow at the same level
        {"select * from T order 'by'", "ORDER BY", -1, -1},
    };
    for (const Case &c : cases) {
        const orv::sql::TextSpan span = orv::sql::findTopLevel(QString::fromUtf8(c.text), QString::fromUtf8(c.keywords));
        EXPECT_EQ(span.start, c.start) << c.text;
        EXPECT_EQ(span.end, c.end) << c.text;
    }
}

TEST(SqlText, SearchesFromAPosition)
{
    const QString text = QStringLiteral("select A from T where A = 1 union select A from U where A = 2");
    // The first span ends at 21. Resuming there leaves the first WHERE behind, so the search
    // reaches the one after the union.
    const orv::sql::TextSpan first = orv::sql::findTopLevel(text, u"WHERE");
    EXPECT_EQ(orv::sql::findTopLevel(text, u"WHERE", first.end).start, text.lastIndexOf(u"where"));
}

TEST(SqlText, FindsCharactersAtTheStatementsOwnLevel)
{
    const QString text = QStringLiteral("select A, coalesce(B, C), 'x,y', \"D,E\" from T");
    EXPECT_EQ(orv::sql::findTopLevelChars(text, u','), (QList<qsizetype>{8, 24, 31}));
    // The commas at 8 and 31 lie outside the range and the one at 20 is inside the parentheses,
    // which leaves 24.
    EXPECT_EQ(orv::sql::findTopLevelChars(text, u',', 9, 30), (QList<qsizetype>{24}));
}

TEST(SqlText, UpperCaseLeavesQuotedTextAsItIs)
{
    EXPECT_EQ(orv::sql::upperOutsideQuotes(QStringLiteral("select nome from cliente where nome = 'josé' and \"Obs\" <> 'it''s'")),
              QStringLiteral("SELECT NOME FROM CLIENTE WHERE NOME = 'josé' AND \"Obs\" <> 'it''s'"));
    // A quote that is never closed protects everything up to the end of the text.
    EXPECT_EQ(orv::sql::upperOutsideQuotes(QStringLiteral("select 'open")), QStringLiteral("SELECT 'open"));
}

} // namespace
