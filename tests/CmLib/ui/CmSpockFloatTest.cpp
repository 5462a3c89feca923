/*
 * Checks the numeric edit, first through the format object alone and then through the widget. The
 * format builds a pattern from its settings, writes a value with it, and decides which texts may
 * be typed. The edit shows the grouped form out of the focus and an ungrouped one while it is
 * being edited; it reads the typed text back when the focus leaves. Null is kept apart from zero
 * throughout, and a bound edit passes both on to its field. The texts use a dot for thousands and
 * a comma for decimals.
 */
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/edits/CmSpockFloat.h"
#include "CmLib/ui/edits/SpockNumberFormat.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "tests/CmLib/ui/DataFixture.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <gtest/gtest.h>

using orv::test::activate;
using orv::test::press;
using orv::test::settle;
using orv::test::type;
using orv::ui::SpockNumberFormat;

namespace {

// LeftZeros pads the integer part to all its places, so 42 with six places shows 000042.
// RightZeros keeps the closing zeros of the decimals: without it 2.5 shows 2,5 and not 2,50.
SpockNumberFormat numberFormat(std::uint8_t integers, std::uint8_t decimals, bool leftZeros, bool rightZeros, bool separator)
{
    SpockNumberFormat format;
    format.IntegerPlaces = integers;
    format.DecimalPlaces = decimals;
    format.LeftZeros = leftZeros;
    format.RightZeros = rightZeros;
    format.UseSeparator = separator;
    return format;
}

// A window with a numeric edit and another edit to move to.
struct NumberWindow
{
    NumberWindow()
    {
        other.move(0, 40);
        number.setObjectName(QStringLiteral("edtValor"));
    }
    // Selects the text as well, so that the next typed number replaces the old one. The window has
    // to be active for the focus to arrive.
    void enter()
    {
        number.setFocus();
        number.Surface()->selectAll();
    }
    void leave() { other.setFocus(Qt::TabFocusReason); }

    // Declared first and so destroyed last: the edits are its children, and a window destroyed
    // before them would delete members it does not own.
    QWidget window;
    TCmSpockFloat number{&window};
    TCmSpockFloat other{&window};
};

} // namespace

TEST(SpockNumberFormatTest, ValuesShowInTheDisplayFormBuiltFromTheSettings)
{
    struct Case
    {
        SpockNumberFormat format;
        // False stands for a field that holds whole numbers: the pattern then ends after the
        // integer part, even with two DecimalPlaces.
        bool withDecimals;
        double value;
        QString pattern;
        QString shown;
    };
    // In a pattern the comma asks for grouping and the dot starts the decimals, the reverse of the
    // shown text. Twelve integer places give eleven "#" and a "0", so zero still shows one digit.
    const SpockNumberFormat defaults;
    const Case cases[] = {
        {defaults, true, 1234.5, QStringLiteral("###########0,.00"), QStringLiteral("1.234,50")},
        {defaults, true, -1234567.891, QStringLiteral("###########0,.00"), QStringLiteral("-1.234.567,89")},
        {defaults, true, 0, QStringLiteral("###########0,.00"), QStringLiteral("0,00")},
        // A protocol number.
        {numberFormat(12, 0, false, true, false), true, 123456, QStringLiteral("###########0."), QStringLiteral("123456")},
        {numberFormat(6, 2, true, true, false), true, 42, QStringLiteral("000000.00"), QStringLiteral("000042,00")},
        {numberFormat(12, 2, false, false, true), true, 2.5, QStringLiteral("###########0,.##"), QStringLiteral("2,5")},
        {numberFormat(12, 2, false, false, true), true, 2, QStringLiteral("###########0,.##"), QStringLiteral("2")},
        // A field without decimals shows none, whatever DecimalPlaces says.
        {defaults, false, 1234, QStringLiteral("###########0,"), QStringLiteral("1.234")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.format.DisplayPattern(c.withDecimals), c.pattern);
        EXPECT_EQ(c.format.Format(false, c.value, c.withDecimals, false), c.shown) << c.pattern.toStdString();
    }
    // The form used while editing loses the thousands separators and keeps the decimal comma.
    // Parse takes either form.
    EXPECT_EQ(SpockNumberFormat::EditingForm(QStringLiteral("1.234.567,89")), QStringLiteral("1234567,89"));
    EXPECT_EQ(SpockNumberFormat::Parse(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_EQ(SpockNumberFormat::Parse(QStringLiteral("12a")), std::nullopt);
}

TEST(SpockNumberFormatTest, NullAndZeroShowEmptyOnlyOutOfTheFocus)
{
    SpockNumberFormat format;
    EXPECT_EQ(format.Format(true, 5, true, false), QString());
    // The null flag hides the value: 5 is passed, yet zero is shown in the focus.
    EXPECT_EQ(format.Format(true, 5, true, true), QStringLiteral("0,00"));
    EXPECT_EQ(format.Format(false, 0, true, false), QStringLiteral("0,00"));
    format.ZeroEmpty = true;
    EXPECT_EQ(format.Format(false, 0, true, false), QString());
    EXPECT_EQ(format.Format(false, 0, true, true), QStringLiteral("0,00"));
    format.NullEmpty = false;
    // ZeroEmpty is still on here. A null follows NullEmpty alone, so it shows as zero where a real
    // zero would show empty.
    EXPECT_EQ(format.Format(true, 5, true, false), QStringLiteral("0,00"));
}

// AcceptsText judges a whole text, not one key. It has to let through beginnings such as "-",
// which are not yet numbers, or a negative number could never be typed.
TEST(SpockNumberFormatTest, TypingKeepsTheTextANumberWithinItsPlaces)
{
    struct Case
    {
        std::uint8_t integers;
        std::uint8_t decimals;
        QString text;
        bool accepted;
    };
    // The text check lets "12," pass with no decimal places and refuses only a digit after the
    // comma. The edit is stricter and drops the separator key itself, as the key test below shows.
    const Case cases[] = {
        {12, 2, QStringLiteral("123456789012"), true},
        {12, 2, QStringLiteral("1234567890123"), false},   // a 13th integer digit
        {12, 2, QStringLiteral("1,23"), true},
        {12, 2, QStringLiteral("1,234"), false},           // a third decimal
        {0, 2, QStringLiteral("123456789012345678"), true}, // no limit
        {12, 0, QStringLiteral("12,"), true},
        {12, 0, QStringLiteral("12,5"), false},
        {12, 2, QStringLiteral("-"), true},
        {12, 2, QStringLiteral("-12,50"), true},
        {3, 2, QStringLiteral("-123"), true},              // the sign takes no integer place
        {12, 2, QStringLiteral("1.234"), true},            // thousands separators do not count
        {12, 2, QStringLiteral("12a"), false},
        {12, 2, QStringLiteral("+"), false},
        {12, 2, QStringLiteral("1 2"), false},
    };
    for (const Case &c : cases) {
        const SpockNumberFormat format = numberFormat(c.integers, c.decimals, false, true, true);
        EXPECT_EQ(format.AcceptsText(c.text), c.accepted) << c.text.toStdString();
    }
}

TEST(CmSpockFloatTest, AnEditOfItsOwnShowsTheDisplayFormAndEditsWithoutGrouping)
{
    NumberWindow w;
    EXPECT_TRUE(w.number.IsNull());
    EXPECT_EQ(w.number.Text(), QString());
    ASSERT_TRUE(activate(&w.window));
    // The focus is moved away first, so that the value set next appears in the grouped display
    // form.
    w.leave();
    w.number.SetFloatValue(1234.5);
    EXPECT_FALSE(w.number.IsNull());
    EXPECT_EQ(w.number.Text(), QStringLiteral("1.234,50"));
    w.enter();
    EXPECT_EQ(w.number.Text(), QStringLiteral("1234,50"));
    EXPECT_TRUE(w.number.Surface()->widget()->hasFocus());
    type(QStringLiteral("98.7"));   // "." types the decimal separator
    EXPECT_EQ(w.number.Text(), QStringLiteral("98,7"));
    w.leave();
    // Leaving rewrites the text in the display form, which fills the decimals up to two places.
    EXPECT_EQ(w.number.Text(), QStringLiteral("98,70"));
    EXPECT_DOUBLE_EQ(w.number.FloatValue(), 98.7);

    // Emptied and left: null again.
    w.enter();
    press(Qt::Key_Delete);
    w.leave();
    EXPECT_TRUE(w.number.IsNull());
    EXPECT_EQ(w.number.Text(), QString());
    // Entering and leaving without typing must not turn null into a number, although zero is shown
    // in between.
    w.enter();
    EXPECT_EQ(w.number.Text(), QStringLiteral("0,00"));   // null shows as zero in the focus
    w.leave();
    EXPECT_TRUE(w.number.IsNull());
    // Clearing the null state by code shows the zero value, so the same number 0 is now real and
    // no longer null.
    w.number.SetIsNull(false);
    EXPECT_EQ(w.number.Text(), QStringLiteral("0,00"));
    EXPECT_FALSE(w.number.IsNull());
    w.number.SetIsNull(true);
    EXPECT_EQ(w.number.Text(), QString());
    EXPECT_TRUE(w.number.IsNull());
    EXPECT_EQ(w.number.Alignment(), taRightJustify);
}

TEST(CmSpockFloatTest, KeysThatWouldBreakTheNumberAreDropped)
{
    NumberWindow w;
    ASSERT_TRUE(activate(&w.window));
    w.enter();
    // The "x" is refused as no part of a number and the 6 as a third decimal, which leaves 123,45.
    type(QStringLiteral("12x3,456"));
    EXPECT_EQ(w.number.Text(), QStringLiteral("123,45"));
    w.number.Surface()->selectAll();
    type(QStringLiteral("1234567890123"));
    EXPECT_EQ(w.number.Text(), QStringLiteral("123456789012"));

    // A protocol number: no decimal separator at all.
    w.number.SetDecimalPlaces(0);
    w.number.SetUseSeparator(false);
    w.number.Surface()->selectAll();
    // With no decimal places both separators are dropped and the digits run together. The number
    // typed is 1234567, not 123.
    type(QStringLiteral("123,456.7"));
    EXPECT_EQ(w.number.Text(), QStringLiteral("1234567"));
    w.leave();
    // UseSeparator is off, so leaving the edit adds no grouping.
    EXPECT_EQ(w.number.Text(), QStringLiteral("1234567"));
}

TEST(CmSpockFloatTest, EscapeBringsBackTheTextFromBeforeEditing)
{
    NumberWindow w;
    w.number.SetFloatValue(10);
    ASSERT_TRUE(activate(&w.window));
    w.enter();
    type(QStringLiteral("77"));
    // Brings back the text that entering had put there, so the typed 77 never becomes the value.
    press(Qt::Key_Escape);
    EXPECT_EQ(w.number.Text(), QStringLiteral("10,00"));
}

TEST(CmSpockFloatTest, ABoundEditShowsItsFloatFieldAtCurrencyPrecisionAndWritesWhatWasTyped)
{
    orv::test::ClientTable data;
    NumberWindow w;
    w.number.SetDataSource(&data.source);
    w.number.SetDataField(QStringLiteral("VALOR"));
    EXPECT_EQ(w.number.Text(), QStringLiteral("1.234,50"));
    data.table.edit();
    // The edit reads the field at four decimals, so 1.23456 becomes 1.2346. This takes place
    // inside an edit that is cancelled, and the field is back at 1234.5 for the steps that follow.
    data.field("VALOR")->setAsFloat(1.23456);
    EXPECT_DOUBLE_EQ(w.number.FloatValue(), 1.2346);
    data.table.cancel();

    ASSERT_TRUE(activate(&w.window));
    w.enter();
    EXPECT_EQ(w.number.Text(), QStringLiteral("1234,50"));
    // Replaces the selected text. One accepted key is enough to put the table in its edit state,
    // before there is a full number.
    type(QStringLiteral("-"));
    EXPECT_EQ(data.table.state(), orv::DataSetState::Edit);
    w.leave();
    // A lone "-" is the number zero.
    EXPECT_FALSE(data.field("VALOR")->isNull());
    EXPECT_EQ(data.field("VALOR")->asFloat(), 0.0);
    EXPECT_EQ(w.number.Text(), QStringLiteral("0,00"));

    w.enter();
    type(QStringLiteral("2500,75"));
    w.leave();
    // Compared exactly, which works because .75 has an exact binary form; 98.7 and 1.2346 do not
    // and are compared with a tolerance.
    EXPECT_EQ(data.field("VALOR")->asFloat(), 2500.75);
    EXPECT_EQ(w.number.Text(), QStringLiteral("2.500,75"));
}

TEST(CmSpockFloatTest, AnIntegerFieldShowsNoDecimalsAndRefusesTheSeparator)
{
    orv::test::ClientTable data;
    NumberWindow w;
    w.number.SetDataSource(&data.source);
    w.number.SetDataField(QStringLiteral("CODIGO"));
    // The field decides, not DecimalPlaces: the pattern has grouping but no decimal part.
    EXPECT_EQ(w.number.GetDisplayPattern(), QStringLiteral("###########0,"));
    EXPECT_EQ(w.number.Text(), QStringLiteral("7"));
    ASSERT_TRUE(activate(&w.window));
    w.enter();
    // The comma is refused and the 5 after it is kept, so the field receives 125.
    type(QStringLiteral("12,5"));
    EXPECT_EQ(w.number.Text(), QStringLiteral("125"));
    w.leave();
    EXPECT_EQ(data.field("CODIGO")->asInteger(), 125);
}

TEST(CmSpockFloatTest, AFieldThatHoldsNoNumberIsRefusedAndUnbound)
{
    orv::test::ClientTable data;
    TCmSpockFloat number;
    // The message names the control by this name, so it has to be set before the field is refused.
    number.setObjectName(QStringLiteral("edtValor"));
    number.SetDataSource(&data.source);
    try {
        number.SetDataField(QStringLiteral("NOME"));
        FAIL() << "a text field was taken";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Invalid field type. Field \"NOME\", DataSet \"cdsClientes\" - Control \"edtValor\"");
    }
    EXPECT_EQ(number.DataField(), QString());
    // A list is no kind of numeric edit.
    number.SetEditKind(ekList);
    EXPECT_EQ(number.EditKind(), ekEdit);
    number.SetEditKind(ekLookup);
    EXPECT_EQ(number.EditKind(), ekLookup);
}
