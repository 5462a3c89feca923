/*
 * Pins down the text rules behind the find dialogs without a database or a window: how a list of
 * field names is read and applied, where a typed text occurs in a cell, and how a text is
 * upper-cased for a condition. Matching is checked in two stages. matchStarts gives the positions,
 * overlapping ones included, and matchedRuns cuts the same kind of text into the pieces to be
 * drawn matched or plain.
 */
#include "CmLib/ui/find/FieldFilter.h"
#include "CmLib/ui/find/FindFieldList.h"
#include "CmLib/ui/find/MatchedText.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using orv::ui::FindFieldList;
using orv::ui::TextRun;

TEST(FindFieldList, ReadsNamesAndTheExclusionMark)
{
    struct Case {
        const char *text;
        QStringList names;
        bool excludes;
    };
    // Blanks alone count as no list, and a semicolon at the end adds no empty name. The mark
    // itself is taken off the first name, so "@ID" gives ID with excludes set.
    const Case cases[] = {
        {"", {}, false},
        {"   ", {}, false},
        {"NOME;CIDADE", {"NOME", "CIDADE"}, false},
        {"@NOME;CIDADE", {"NOME", "CIDADE"}, true},
        {"@ID", {"ID"}, true},
        {"NOME;", {"NOME"}, false},
        // only a first character "@" marks an exclusion list; the blank stays in the name
        {" @NOME;CIDADE", {" @NOME", "CIDADE"}, false},
    };
    for (const Case &c : cases) {
        const FindFieldList list = FindFieldList::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(list.names(), c.names) << c.text;
        EXPECT_EQ(list.excludes(), c.excludes) << c.text;
        // An empty list is judged by its names.
        EXPECT_EQ(list.isEmpty(), c.names.isEmpty()) << c.text;
    }
}

TEST(FindFieldList, ShowsListedFieldsOrAllButThemIgnoringCase)
{
    const FindFieldList shown = FindFieldList::parse(QStringLiteral("nome;CIDADE"));
    EXPECT_TRUE(shown.shows(QStringLiteral("NOME")));
    EXPECT_TRUE(shown.shows(QStringLiteral("Cidade")));
    EXPECT_FALSE(shown.shows(QStringLiteral("ID")));
    // The same names with "@" turn the answer round: NOME was shown above and is hidden here,
    // while ID, which is not listed, becomes visible.
    const FindFieldList hidden = FindFieldList::parse(QStringLiteral("@nome;CIDADE"));
    EXPECT_FALSE(hidden.shows(QStringLiteral("NOME")));
    EXPECT_TRUE(hidden.shows(QStringLiteral("ID")));
    // a blank before "@": the first entry names no field
    EXPECT_FALSE(FindFieldList::parse(QStringLiteral(" @NOME;CIDADE")).shows(QStringLiteral("NOME")));
}

TEST(MatchedText, FindsEveryOccurrenceIgnoringCaseOverlappingOnesToo)
{
    struct Case {
        const char *text;
        const char *pattern;
        QList<qsizetype> starts;
    };
    // Positions count from zero in characters: "Silva e " is eight long, so SILVEIRA starts at 8.
    // After a match the search goes on one character further, which is why "aa" is found at both 0
    // and 1 in "aaa". An empty pattern matches nowhere, although QString::indexOf would find it at
    // 0.
    const Case cases[] = {
        {"Silva e SILVEIRA, silêncio", "sil", {0, 8, 18}},
        {"aaa", "aa", {0, 1}},
        {"São Paulo", "ÃO", {1}},
        {"Bela Vista", "", {}},
        {"Bela Vista", "x", {}},
        {"", "a", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orv::ui::matchStarts(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.starts) << c.text;
}

TEST(MatchedText, CutsTheTextIntoMatchedAndPlainRuns)
{
    using Runs = QList<TextRun>;
    // The matches at 0 and 1 cover characters 0 to 1 and 1 to 2, so they join into one run instead
    // of repeating the middle letter.
    EXPECT_EQ(orv::ui::matchedRuns(QStringLiteral("aaa"), QStringLiteral("aa")), (Runs{{QStringLiteral("aaa"), true}}));
    // Runs keep the letters of the text, not those of the pattern: "sil" gives "Sil" and "SIL".
    // Put together in order they give back the whole text.
    EXPECT_EQ(orv::ui::matchedRuns(QStringLiteral("Silva e SILVEIRA"), QStringLiteral("sil")),
              (Runs{{QStringLiteral("Sil"), true}, {QStringLiteral("va e "), false}, {QStringLiteral("SIL"), true},
                    {QStringLiteral("VEIRA"), false}}));
    // The text ends with a match, and no empty plain run follows it.
    EXPECT_EQ(orv::ui::matchedRuns(QStringLiteral("abab"), QStringLiteral("b")),
              (Runs{{QStringLiteral("a"), false}, {QStringLiteral("b"), true}, {QStringLiteral("a"), false},
                    {QStringLiteral("b"), true}}));
    // Without a pattern the text stays one plain run, but an empty text gives no run at all.
    EXPECT_EQ(orv::ui::matchedRuns(QStringLiteral("Moema"), QString()), (Runs{{QStringLiteral("Moema"), false}}));
    EXPECT_TRUE(orv::ui::matchedRuns(QString(), QStringLiteral("a")).isEmpty());
}

// Accented letters must stay as typed, since the result is compared with UPPER of a column.
// Upper-casing é to É here would miss the rows in which the engine leaves é alone.
TEST(FieldFilter, TypedTextIsUpperCasedAsTheEngineDoesIt)
{
    // The engine's UPPER on character set NONE changes a to z only.
    EXPECT_EQ(orv::ui::EngineUpperCase(QStringLiteral("josé d'ávila ç 1a")), QStringLiteral("JOSé D'áVILA ç 1A"));
}

} // namespace
