/*
 * Checks the text written from format patterns for dates, numbers and lists of mixed arguments.
 * The tables pair a pattern with its exact result under default settings, which write the
 * Brazilian way. Most date cases use one shared moment, whose one-digit day, month, minute and
 * second make missing or unwanted zeros visible. The last test requires a ConvertError where
 * pattern and arguments do not agree.
 */
#include "platform/rtl/ConvertError.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// Tuesday, 5 March 2024, 14:07:09.045
const double Moment = orv::encodeDate(2024, 3, 5) + orv::encodeTime(14, 7, 9, 45);

} // namespace

TEST(FormatDateTime, WritesEveryPatternTheSystemUses)
{
    const orv::FormatSettings br;
    struct Case { const char16_t *format; const char16_t *expected; };
    // In yyyy-mm-dd-hh-mm the first mm follows the year and gives the month, 03, while the second
    // follows hh and gives the minutes, 07. An am/pm marker turns the hour to the 12-hour clock,
    // 14 to 2, and keeps the case it was typed in. An empty pattern works as c does, and quoted
    // text is copied without its quotes.
    const Case cases[] = {
        {u"dd/mm/yyyy", u"05/03/2024"},
        {u"DD/MM/YYYY", u"05/03/2024"},
        {u"d/m/yy", u"5/3/24"},
        {u"yyyymmdd_hhnnss", u"20240305_140709"},
        {u"yyyy-mm-dd-hh-mm", u"2024-03-05-14-07"},   // m right after h is minutes
        {u"hh:mm:ss", u"14:07:09"},
        {u"mm/yyyy", u"03/2024"},
        {u"dddd", u"terça-feira"},
        {u"ddd", u"ter"},
        {u"mmmm", u"março"},
        {u"mmm", u"mar"},
        {u"ddddd", u"05/03/2024"},
        {u"dddddd", u"terça-feira, 5 de março de 2024"},
        {u"c", u"05/03/2024 14:07:09"},
        {u"", u"05/03/2024 14:07:09"},
        {u"t", u"14:07"},
        {u"tt", u"14:07:09"},
        {u"h:nn am/pm", u"2:07 pm"},
        {u"hh AM/PM", u"02 PM"},
        {u"h a/p", u"2 p"},
        {u"aaaa", u"terça-feira"},
        {u"s.zzz", u"9.045"},
        {u"z", u"45"},
        {u"'Hoje: 'dd", u"Hoje: 05"},
        {u"\"dd\" d", u"dd 5"},
        {u"dd.mm", u"05.03"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orv::formatDateTime(QString::fromUtf16(c.format), Moment, br), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.format).toStdString();
}

TEST(FormatDateTime, FollowsTheSettingsAndTheClock)
{
    orv::FormatSettings s;
    // The / and : of a pattern stand for the separators in the settings, so they come out as - and
    // . here. The short date behind c follows the same rule.
    s.dateSeparator = u'-';
    s.timeSeparator = u'.';
    EXPECT_EQ(orv::formatDateTime(u"dd/mm hh:nn", Moment, s), QStringLiteral("05-03 14.07"));
    const double midnight = orv::encodeDate(2024, 3, 5);
    EXPECT_EQ(orv::formatDateTime(u"c", midnight, s), QStringLiteral("05-03-2024"));   // no time at midnight
    // Hour 0 is 12 on the 12-hour clock but 00 on the 24-hour one.
    EXPECT_EQ(orv::formatDateTime(u"h am/pm", midnight, s), QStringLiteral("12 am"));
    EXPECT_EQ(orv::formatDateTime(u"hh", midnight, s), QStringLiteral("00"));
}

// In a pattern the comma asks for thousands groups and the point marks the decimals; the
// characters written come from the settings, so 1234.5 gives 1.234,50. Sections split by
// semicolons serve positive, negative and zero values.
TEST(FormatFloat, WritesSectionsPlaceholdersAndSeparators)
{
    const orv::FormatSettings br;
    struct Case { const char16_t *format; double value; const char16_t *expected; };
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1,00; the expected 1,01 comes from its decimal digits. The section for zero is chosen after
    // rounding: 0.001 at two places is 0.00 and becomes "zero". Digits fill a pattern from the
    // right, so 1234567 in 00000-000 gives 01234-567.
    const Case cases[] = {
        {u"#,##0.00", 1234.5, u"1.234,50"},
        {u"#,##0.00", 1234567.891, u"1.234.567,89"},
        {u"#,##0", -1234567, u"-1.234.567"},
        {u"0.00", 1.005, u"1,01"},          // decimal rounding, not binary
        {u"0.00", -1.5, u"-1,50"},
        {u"0", 2.5, u"3"},                   // half away from zero, unlike Round
        {u"0.0#", 2.345, u"2,35"},
        {u"0.##", 2, u"2"},
        {u"#.##", 0.5, u",5"},
        {u"#", 0, u""},
        {u"000", 5, u"005"},
        {u"00000-000", 12345678, u"12345-678"},
        {u"00000-000", 1234567, u"01234-567"},
        {u"R$ #,##0.00", 5, u"R$ 5,00"},
        {u"#,##0.00;(#,##0.00)", -1234.5, u"(1.234,50)"},
        {u"0.00;-0.00;'zero'", 0, u"zero"},
        {u"0.00;;'zero'", 0.001, u"zero"},   // zero once rounded
        {u"0.00E+00", 1234.5, u"1,23E+03"},
        {u"0.0E-0", 0.00012, u"1,2E-4"},
        {u"0'%'", 15, u"15%"},
        {u"", 1.5, u"1,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orv::formatFloat(QString::fromUtf16(c.format), c.value, br), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.format).toStdString() << " " << c.value;
}

TEST(FormatFloat, GeneralFormKeepsFifteenDigits)
{
    const orv::FormatSettings br;
    // The sum is held as 0.30000000000000004; at fifteen digits the tail falls away.
    EXPECT_EQ(orv::floatToStr(0.1 + 0.2, br), QStringLiteral("0,3"));
    EXPECT_EQ(orv::floatToStr(-1234.5, br), QStringLiteral("-1234,5"));
    EXPECT_EQ(orv::floatToStr(0.00001, br), QStringLiteral("0,00001"));
    // One more zero than in 0.00001 brings the exponent form.
    EXPECT_EQ(orv::floatToStr(0.000001, br), QStringLiteral("1E-6"));
    EXPECT_EQ(orv::floatToStr(1e20, br), QStringLiteral("1E20"));
    EXPECT_EQ(orv::floatToStr(0, br), QStringLiteral("0"));
}

TEST(Format, WidthsPrecisionsAndTypes)
{
    const orv::FormatSettings br;
    struct Case { const char16_t *format; QVariantList args; const char16_t *expected; };
    // Precision pads an integer with zeros, the sign not counted, so -5 with .4 gives -0005; width
    // pads with blanks and cuts nothing. After an index the plain %s goes on from there: %1:s,
    // %0:s, %s give b, a, b. For %e the precision counts all digits, so .3 writes 1,23. %x and %u
    // show -1 as 32 bits, while %d takes 64-bit values.
    const Case cases[] = {
        {u"%4.4d", {5}, u"0005"},
        {u"%4.4d.%4.4d", {1, 23}, u"0001.0023"},
        {u"%4.4d", {12345}, u"12345"},
        {u"%.4d", {-5}, u"-0005"},
        {u"%5d|%-5d|", {42, 42}, u"   42|42   |"},
        {u"%*d", {5, 42}, u"   42"},
        {u"%d", {qint64(-9000000000)}, u"-9000000000"},
        {u"%s - %s", {QStringLiteral("a"), QStringLiteral("b")}, u"a - b"},
        {u"%.3s|%6s", {QStringLiteral("abcdef"), QStringLiteral("xy")}, u"abc|    xy"},
        {u"%1:s %0:s %s", {QStringLiteral("a"), QStringLiteral("b")}, u"b a b"},
        {u"%.2f", {1234.567}, u"1234,57"},
        {u"%f", {2}, u"2,00"},
        {u"%.0f", {0.4}, u"0"},
        {u"%n", {1234567.891}, u"1.234.567,89"},
        {u"%m", {1234.5}, u"R$ 1.234,50"},
        {u"%m", {-1234.5}, u"-R$ 1.234,50"},
        {u"%e", {1234.5}, u"1,23450000000000E+003"},
        {u"%.3e", {-0.000123}, u"-1,23E-004"},
        {u"%g", {0.5}, u"0,5"},
        {u"%x|%8.8x|%x", {255, 255, -1}, u"FF|000000FF|FFFFFFFF"},
        {u"%u", {-1}, u"4294967295"},
        {u"100%%", {}, u"100%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orv::format(QString::fromUtf16(c.format), c.args, br), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.format).toStdString();
}

TEST(Format, ArgumentsThatDoNotFitRaise)
{
    const QVariantList text{QStringLiteral("x")};
    // The rows are text for an integer, too few arguments, a number for %s, text for a float, a
    // lone % and an unknown letter. An integer for %f is allowed, as the table above shows.
    const struct { const char16_t *format; QVariantList args; } cases[] = {
        {u"%d", text}, {u"%d %d", {1}}, {u"%s", {1}}, {u"%f", text}, {u"%", {1}}, {u"%k", {1}},
    };
    for (const auto &c : cases) {
        try {
            orv::format(QString::fromUtf16(c.format), c.args);
            // Reached only when nothing was thrown, which fails the row.
            ADD_FAILURE() << QString::fromUtf16(c.format).toStdString();
        } catch (const orv::ConvertError &e) {
            EXPECT_EQ(e.message(), u"Format '" + QString::fromUtf16(c.format) + u"' invalid or incompatible with argument");
        }
    }
}
