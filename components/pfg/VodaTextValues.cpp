#include "VodaTextValues.h"

#include "ConvertError.h"
#include "FormatDateTime.h"
#include "FormatSettings.h"

#include <QtCore/QRegularExpression>

#include <cmath>

namespace orv {
namespace {

QList<int> numbers(const QString &text)
{
    static const QRegularExpression separator(QStringLiteral("[^0-9]+"));
    QList<int> list;
    for (const QString &part : text.split(separator, Qt::SkipEmptyParts))
        list << part.toInt();
    return list;
}

[[noreturn]] void invalid(const QString &text, const char *what)
{
    throw ConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1StringView(what)));
}

bool readDate(const QString &text, TDateTime &result)
{
    const QList<int> parts = numbers(text);
    if (parts.size() < 2 || parts.size() > 3 || text.trimmed().isEmpty())
        return false;
    // The order of day, month and year follows the short date format.
    const QString format = formatSettings().shortDateFormat.toLower();
    const qsizetype d = format.indexOf(u'd'), m = format.indexOf(u'm'), y = format.indexOf(u'y');
    QList<std::pair<qsizetype, char>> order = {{d, 'd'}, {m, 'm'}, {y, 'y'}};
    std::sort(order.begin(), order.end());
    int day = 0, month = 0, year = QDate::currentDate().year();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const char what = parts.size() == 2 ? (i == 0 ? (d < m ? 'd' : 'm') : (d < m ? 'm' : 'd')) : order[i].second;
        (what == 'd' ? day : what == 'm' ? month : year) = parts[i];
    }
    if (parts.size() == 3 && year < 100) {
        const int window = QDate::currentDate().year() - formatSettings().twoDigitYearCenturyWindow;
        year += (window / 100) * 100;
        if (year < window)
            year += 100;
    }
    if (!QDate::isValid(year, month, day))
        return false;
    result = encodeDate(year, month, day);
    return true;
}

bool readTime(const QString &text, TDateTime &result)
{
    const QList<int> parts = numbers(text);
    if (parts.isEmpty() || parts.size() > 3)
        return false;
    const int h = parts[0], m = parts.value(1), s = parts.value(2);
    if (h > 23 || m > 59 || s > 59)
        return false;
    result = encodeTime(h, m, s);
    return true;
}

} // namespace

QString dateToText(TDateTime value)
{
    return formatDateTime(formatSettings().shortDateFormat, value);
}

QString timeToText(TDateTime value)
{
    return formatDateTime(formatSettings().longTimeFormat, value);
}

QString dateTimeToText(TDateTime value)
{
    const double fraction = value - std::floor(value);
    if (fraction == 0.0)
        return dateToText(value);
    return dateToText(value) + u' ' + timeToText(value);
}

TDateTime textToDate(const QString &text)
{
    TDateTime value;
    if (!readDate(text, value))
        invalid(text, "date");
    return value;
}

TDateTime textToTime(const QString &text)
{
    TDateTime value;
    if (!readTime(text, value))
        invalid(text, "time");
    return value;
}

TDateTime textToDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    TDateTime date = 0, time = 0;
    if (blank < 0) {
        const bool looksLikeTime = trimmed.contains(formatSettings().timeSeparator);
        if (!looksLikeTime && readDate(trimmed, date))
            return date;
        if (looksLikeTime && readTime(trimmed, time))
            return time;
    } else if (readDate(trimmed.left(blank), date) && readTime(trimmed.mid(blank + 1), time)) {
        return date + time;
    }
    invalid(text, "date and time");
}

} // namespace orv
