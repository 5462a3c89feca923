#include "platform/rtl/DateTime.h"

#include <cmath>

namespace orv {

namespace {

const QDate &epoch()
{
    static const QDate day0(1899, 12, 30);
    return day0;
}

constexpr qint64 MSecsPerDay = 24 * 60 * 60 * 1000;

// Whole days and the milliseconds of the day; the time rounds to the nearest millisecond
// and a time that rounds up to midnight moves to the next day.
std::pair<qint64, qint64> split(TDateTime value)
{
    const double days = std::trunc(value);
    qint64 msecs = std::llround(std::fabs(value - days) * MSecsPerDay);
    qint64 whole = static_cast<qint64>(days);
    if (msecs >= MSecsPerDay) {
        msecs -= MSecsPerDay;
        whole += 1;                     // the next day, on either side of day 0
    }
    return {whole, msecs};
}

} // namespace

TDateTime encodeDate(int year, int month, int day)
{
    return toDateTime(QDate(year, month, day));
}

TDateTime encodeTime(int hour, int minute, int second, int msec)
{
    return (((hour * 60 + minute) * 60 + second) * 1000.0 + msec) / MSecsPerDay;
}

TDateTime toDateTime(const QDate &date)
{
    return static_cast<double>(epoch().daysTo(date));
}

TDateTime toDateTime(const QDateTime &moment)
{
    const double days = toDateTime(moment.date());
    const double fraction = moment.time().msecsSinceStartOfDay() / double(MSecsPerDay);
    return days < 0 ? days - fraction : days + fraction;
}

QDate toQDate(TDateTime value)
{
    return epoch().addDays(split(value).first);
}

QTime toQTime(TDateTime value)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(split(value).second));
}

QDateTime toQDateTime(TDateTime value)
{
    const auto [days, msecs] = split(value);
    return QDateTime(epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

TDateTime now()
{
    return toDateTime(QDateTime::currentDateTime());
}

TDateTime today()
{
    return toDateTime(QDate::currentDate());
}

} // namespace orv
