/*
 * Checks the double that holds a moment, with whole days in front of the point and the time of day
 * behind it, against Qt's dates and times in both directions. The time is kept to the millisecond.
 * Rounding of halves to whole numbers is tested here as well.
 */
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Rounding.h"

#include <gtest/gtest.h>

TEST(DateTime, CountsDaysFrom30December1899)
{
    EXPECT_EQ(orv::encodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(orv::encodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(orv::encodeDate(2024, 3, 5), 45356.0);
    EXPECT_EQ(orv::encodeDate(1899, 12, 29), -1.0);
    EXPECT_DOUBLE_EQ(orv::encodeTime(6, 0, 0), 0.25);
    // The day is the whole part, not the nearest number: 45356.99 is still 5 March.
    EXPECT_EQ(orv::toQDate(45356.99), QDate(2024, 3, 5));
}

TEST(DateTime, ConvertsBothWaysAroundDayZero)
{
    struct Case { double value; QDateTime moment; };
    // -1.25 is day -1, 29 December, plus a quarter day. Plain subtraction from day zero would give
    // 28 December 18:00.
    const Case cases[] = {
        {45356.5, QDateTime(QDate(2024, 3, 5), QTime(12, 0))},
        {0.75, QDateTime(QDate(1899, 12, 30), QTime(18, 0))},
        // before day zero the fraction still counts forward from midnight
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {-2.5, QDateTime(QDate(1899, 12, 28), QTime(12, 0))},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(orv::toQDateTime(c.value), c.moment) << c.value;
        EXPECT_DOUBLE_EQ(orv::toDateTime(c.moment), c.value) << c.value;
    }
}

TEST(DateTime, TimeRoundsToTheMillisecondAndCarriesIntoTheNextDay)
{
    // This lies 0.3 ms before midnight and rounds to 86400000 ms, a full day, so the date must
    // move on as well.
    const double almostMidnight = 45356.0 + (86400000.0 - 0.3) / 86400000.0;
    EXPECT_EQ(orv::toQDateTime(almostMidnight), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    const double withMsec = orv::encodeDate(2024, 3, 5) + orv::encodeTime(14, 7, 9, 45);
    EXPECT_EQ(orv::toQTime(withMsec), QTime(14, 7, 9, 45));
}

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    // The last row needs the 64-bit result, as 10000000000 does not fit in 32 bits.
    struct Case { double value; std::int64_t expected; };
    const Case cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {10000000000.5, 10000000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orv::delphiRound(c.value), c.expected) << c.value;
}
