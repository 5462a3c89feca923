/*
 * Turns text into TDateTime values under given format settings. scanNumbers splits the text at the
 * separator into at most three short numbers; tryStrToDate places them by dateOrder, and
 * tryStrToTime reads them as hour, minute and second. tryStrToDateTime cuts the text at a blank
 * and joins both results. The try functions answer nullopt for bad text, while the strTo functions
 * call them with formatSettings() and throw ConvertError instead.
 */
#include "platform/rtl/DateConvert.h"

#include "platform/rtl/ConvertError.h"
#include "platform/rtl/FormatSettings.h"

#include <QtCore/QDate>
#include <QtCore/QList>

namespace orv {

namespace {

// The digit count is kept beside the value because a year written "26" is expanded and "0026" is
// not.
struct Number
{
    int value = 0;
    int digits = 0;
};

// Numbers separated by `separator`; blanks around the parts are allowed, nothing else.
std::optional<QList<Number>> scanNumbers(QStringView text, QChar separator, int most)
{
    QList<Number> numbers;
    for (QStringView part : text.split(separator)) {
        part = part.trimmed();
        // Four digits at most keep the value far from overflow; an empty part, as in "1//2",
        // refuses the whole text.
        if (part.isEmpty() || part.size() > 4 || numbers.size() == most)
            return std::nullopt;
        Number n;
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            n.value = n.value * 10 + (c.unicode() - '0');
        }
        n.digits = int(part.size());
        numbers << n;
    }
    return numbers;
}

// The order of day, month and year in the short date format: "DMY", "MDY" or "YMD".
QString dateOrder(const QString &shortDateFormat)
{
    QString order;
    // Only the first of each letter counts, so "dd/mm/yyyy" gives DMY; a format lacking one of the
    // three falls back to DMY.
    for (QChar c : shortDateFormat) {
        const QChar u = c.toUpper();
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u))
            order += u;
    }
    return order.size() == 3 ? order : QStringLiteral("DMY");
}

} // namespace

// With window 50 and current year 2026 the range starts at 1976: 80 becomes 1980, while 30 first
// becomes 1930 and then moves on to 2030. A window of zero or less keeps the year in the current
// century.
int expandTwoDigitYear(int year, int currentYear, int window)
{
    if (window <= 0)
        return currentYear / 100 * 100 + year;
    const int century = currentYear - window;
    year += century / 100 * 100;
    if (year < century)
        year += 100;
    return year;
}

std::optional<TDateTime> tryStrToDate(QStringView text, const FormatSettings &settings)
{
    const auto numbers = scanNumbers(text.trimmed(), settings.dateSeparator, 3);
    if (!numbers || numbers->size() < 2)
        return std::nullopt;
    const QString order = dateOrder(settings.shortDateFormat);
    const int currentYear = QDate::currentDate().year();
    int day = 0, month = 0, year = currentYear;
    Number yearText{currentYear, 4};
    if (numbers->size() == 2) {
        // Without a year the other two keep their order.
        const bool dayFirst = order.indexOf(u'D') < order.indexOf(u'M');
        day = numbers->at(dayFirst ? 0 : 1).value;
        month = numbers->at(dayFirst ? 1 : 0).value;
    } else {
        for (int i = 0; i < 3; ++i) {
            const Number &n = numbers->at(i);
            switch (order.at(i).unicode()) {
            case 'D': day = n.value; break;
            case 'M': month = n.value; break;
            default: yearText = n;
            }
        }
        year = yearText.digits <= 2 ? expandTwoDigitYear(yearText.value, currentYear, settings.twoDigitYearCenturyWindow)
                                    : yearText.value;
    }
    // QDate refuses days the month lacks, so 29 February without a year passes only when the
    // current year is a leap year.
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return toDateTime(date);
}

std::optional<TDateTime> tryStrToTime(QStringView text, const FormatSettings &settings)
{
    QStringView t = text.trimmed();
    int msec = 0;
    if (const qsizetype dot = t.indexOf(u'.'); dot >= 0) {
        bool ok = false;
        // The digits after the point count milliseconds and are no decimal fraction: "10:20:30.5"
        // is 5 ms past the second.
        msec = t.sliced(dot + 1).toInt(&ok);
        if (!ok || t.size() - dot - 1 > 3 || msec < 0)
            return std::nullopt;
        t = t.first(dot);
    }
    const auto numbers = scanNumbers(t, settings.timeSeparator, 3);
    if (!numbers || numbers->size() < 2)
        return std::nullopt;
    const int hour = numbers->at(0).value;
    const int minute = numbers->at(1).value;
    const int second = numbers->size() > 2 ? numbers->at(2).value : 0;
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return encodeTime(hour, minute, second, msec);
}

std::optional<TDateTime> tryStrToDateTime(QStringView text, const FormatSettings &settings)
{
    const QStringView t = text.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    if (blank < 0) {
        // A text without a blank is tried as a date first, and as a time only when that fails.
        if (auto date = tryStrToDate(t, settings))
            return date;
        return tryStrToTime(t, settings);
    }
    // The first blank ends the date, so blanks around the date separator, which tryStrToDate alone
    // accepts, fail here.
    const auto date = tryStrToDate(t.first(blank), settings);
    const auto time = tryStrToTime(t.sliced(blank + 1), settings);
    if (!date || !time)
        return std::nullopt;
    return *date + *time;
}

TDateTime strToDate(QStringView text)
{
    if (const auto value = tryStrToDate(text, formatSettings()))
        return *value;
    throw ConvertError(u'\'' + text.toString() + u"' is not a valid date");
}

TDateTime strToTime(QStringView text)
{
    if (const auto value = tryStrToTime(text, formatSettings()))
        return *value;
    throw ConvertError(u'\'' + text.toString() + u"' is not a valid time");
}

TDateTime strToDateTime(QStringView text)
{
    if (const auto value = tryStrToDateTime(text, formatSettings()))
        return *value;
    throw ConvertError(u'\'' + text.toString() + u"' is not a valid date and time");
}

} // namespace orv
