/*
 * Checks the shared helper routines for component names, number and year parsing, text cutting and
 * the switching of tab pages. Each test stands alone and compares a routine's result with fixed
 * values. Two of the routines hand their result back through a variable passed in, and the page
 * test counts signals as well as reading the final state.
 */
#include "CmLib/ui/common/CmCommon.h"
#include "platform/rtl/FormatSettings.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

TEST(CmCommonTest, UniqueComponentNameTakesTheFirstFreeNumber)
{
    QWidget owner;
    // The panel is declared after its owner, so it is destroyed first and leaves the owner's child
    // list. In the reverse order the owner would delete an object that lives on the stack.
    QWidget panel(&owner);
    (new QLabel(&owner))->setObjectName(QStringLiteral("CmLabel1"));
    (new QLabel(&panel))->setObjectName(QStringLiteral("CmLabel2"));   // nested: still the owner's
    EXPECT_EQ(UniqueComponentName(&owner, QStringLiteral("CmLabel")), QStringLiteral("CmLabel3"));
    EXPECT_EQ(UniqueComponentName(&owner, QStringLiteral("CmPanel")), QStringLiteral("CmPanel1"));
}

TEST(CmCommonTest, TryTextToFloatTakesOnlySignsDigitsExponentAndTheDecimalSeparator)
{
    // The separator is shared state, so it is set before parsing: "1,5" must give 1.5 here
    // whatever the locale.
    orv::formatSettings().decimalSeparator = u',';
    struct Case { const char *text; bool ok; double value; };
    const Case cases[] = {
        {"1,5", true, 1.5},
        {"-2E3", true, -2000.0},
        {"1.234,5", false, 0},   // thousands separator
        {"1 5", false, 0},       // blank
        {"", false, 0},
        {"+", false, 0},         // only allowed characters, but no number
    };
    for (const Case &c : cases) {
        double value = 0;
        EXPECT_EQ(TryTextToFloat(QString::fromLatin1(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

TEST(CmCommonTest, ExpandTwoDigitYearWithPivot44)
{
    // With pivot 44, 44 becomes 2044 and 45 becomes 1945. The three-digit 950 gives 1950 while 150
    // gives 2150, -3 counts back from 2000 to 1997, and a full year such as 1999 stays.
    const std::pair<std::int16_t, std::int16_t> cases[] = {
        {45, 1945}, {44, 2044}, {5, 2005}, {-3, 1997}, {950, 1950}, {150, 2150}, {1999, 1999}, {99, 1999}, {10, 2010},
    };
    for (auto [year, expected] : cases) {
        std::int16_t y = year;
        ExpandTwoDigitYear(y, 44);
        EXPECT_EQ(y, expected) << year;
    }
}

TEST(CmCommonTest, TextRoutines)
{
    EXPECT_EQ(RemoveChars(QStringLiteral("12.345-6"), QStringLiteral(".-")), QStringLiteral("123456"));
    // Left to right, without rescanning what was put in.
    EXPECT_EQ(ReplaceAllText(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
    EXPECT_EQ(ReplaceAllText(QStringLiteral("abab"), QStringLiteral("ab"), QStringLiteral("b")), QStringLiteral("bb"));
    EXPECT_EQ(RightText(QStringLiteral("abc"), 5, true), QStringLiteral("  abc"));
    EXPECT_EQ(RightText(QStringLiteral("abcdef"), 2, true), QStringLiteral("ef"));
    EXPECT_EQ(RightText(QStringLiteral("abc"), 5, false), QStringLiteral("abc"));
    EXPECT_EQ(LeftText(QStringLiteral("abc"), 5, true), QStringLiteral("abc  "));
    EXPECT_EQ(LeftText(QStringLiteral("abcdef"), 2, false), QStringLiteral("ab"));
    const TDateTime date = orv::encodeDate(2024, 3, 5);
    EXPECT_EQ(DayOfDate(date), 5);
    EXPECT_EQ(MonthOfDate(date), 3);
    EXPECT_EQ(YearOfDate(date), 2024);
}

TEST(CmCommonTest, ShowControlPageMakesTheControlsPageActive)
{
    QTabWidget pages;
    QWidget *first = new QWidget;
    QWidget *second = new QWidget;
    pages.addTab(first, QStringLiteral("Um"));
    pages.addTab(second, QStringLiteral("Dois"));
    pages.setTabVisible(1, false);
    QWidget *panel = new QWidget(second);
    QLabel *control = new QLabel(panel);
    int changes = 0;
    // Connected after the pages are added, because adding the first tab changes the current index
    // from -1 to 0 and would be counted too.
    QObject::connect(&pages, &QTabWidget::currentChanged, [&] { ++changes; });
    ShowControlPage(control);
    EXPECT_EQ(pages.currentIndex(), 1);
    EXPECT_TRUE(pages.isTabVisible(1));
    EXPECT_EQ(changes, 1);
    ShowControlPage(control);
    EXPECT_EQ(changes, 1);
}
