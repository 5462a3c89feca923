/*
 * Turns typed text into day-number dates, times and both together, and checks what is accepted and
 * what is refused. The try functions give an empty result for text they cannot take, while the
 * strTo functions throw ConvertError. Default settings read day, month, year; expected values come
 * from QDate or from encodeDate and encodeTime.
 */
#include "platform/rtl/ConvertError.h"
#include "platform/rtl/DateConvert.h"
#include "platform/rtl/FormatSettings.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

TEST(DateConvert, DatesInTheOrderOfTheShortDateFormat)
{
    const orv::FormatSettings br;
    // Text without a year takes the current one, so the date expected for "05/03" has to be worked
    // out at run time.
    const int thisYear = QDate::currentDate().year();
    struct Case { const char16_t *text; QDate expected; };
    const Case cases[] = {
        {u"05/03/2024", QDate(2024, 3, 5)},
        {u" 5/3/2024 ", QDate(2024, 3, 5)},
        {u"29/02/2024", QDate(2024, 2, 29)},
        {u"05/03", QDate(thisYear, 3, 5)},
        {u"31/12/0099", QDate(99, 12, 31)},         // four digits are taken as written
        {u"29/02/2023", QDate()},
        {u"32/01/2024", QDate()},
        {u"05-03-2024", QDate()},
        {u"05/03/2024/1", QDate()},
        {u"5", QDate()},
        {u"", QDate()},
        {u"aa/bb/cccc", QDate()},
    };
    for (const Case &c : cases) {
        const auto value = orv::tryStrToDate(QString::fromUtf16(c.text), br);
        // An invalid QDate in the table stands for text that must be refused. The ASSERT ends the
        // test before an empty result could be dereferenced.
        if (c.expected.isValid()) {
            ASSERT_TRUE(value) << QString::fromUtf16(c.text).toStdString();
            EXPECT_EQ(orv::toQDate(*value), c.expected) << QString::fromUtf16(c.text).toStdString();
        } else {
            EXPECT_FALSE(value) << QString::fromUtf16(c.text).toStdString();
        }
    }

    orv::FormatSettings us = br;
    // The letters' order alone decides: 03/05/2024 is now 5 March, not 3 May.
    us.shortDateFormat = QStringLiteral("mm/dd/yyyy");
    EXPECT_EQ(orv::toQDate(*orv::tryStrToDate(u"03/05/2024", us)), QDate(2024, 3, 5));
}

TEST(DateConvert, TwoDigitYearsFallInTheWindow)
{
    // A window of 50 seen from 2026 starts at 2026 - 50 = 1976, so 76 is its first year and 75, as
    // 2075, its last.
    EXPECT_EQ(orv::expandTwoDigitYear(24, 2026, 50), 2024);
    EXPECT_EQ(orv::expandTwoDigitYear(76, 2026, 50), 1976);
    EXPECT_EQ(orv::expandTwoDigitYear(75, 2026, 50), 2075);
    EXPECT_EQ(orv::expandTwoDigitYear(99, 2026, 0), 2099);
}

TEST(DateConvert, TimesAndDateTimes)
{
    const orv::FormatSettings br;
    // A time is a fraction of a day: 6 of 24 hours is 0.25.
    EXPECT_DOUBLE_EQ(*orv::tryStrToTime(u"06:00", br), 0.25);
    EXPECT_DOUBLE_EQ(*orv::tryStrToTime(u"18:30:15.500", br), orv::encodeTime(18, 30, 15, 500));
    EXPECT_FALSE(orv::tryStrToTime(u"24:00", br));
    EXPECT_FALSE(orv::tryStrToTime(u"12", br));
    EXPECT_DOUBLE_EQ(*orv::tryStrToDateTime(u"05/03/2024 12:00", br), orv::encodeDate(2024, 3, 5) + 0.5);
    EXPECT_DOUBLE_EQ(*orv::tryStrToDateTime(u"05/03/2024", br), orv::encodeDate(2024, 3, 5));
    EXPECT_FALSE(orv::tryStrToDateTime(u"05/03/2024 25:00", br));

    try {
        orv::strToDate(u"31/02/2024");
        ADD_FAILURE();
    } catch (const orv::ConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'31/02/2024' is not a valid date"));
    }
    EXPECT_THROW(orv::strToTime(u"x"), orv::ConvertError);
    EXPECT_THROW(orv::strToDateTime(u"x y"), orv::ConvertError);
}
