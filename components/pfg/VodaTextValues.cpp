/*
 * Converts dates and times to text and back through the runtime's routines and the current format
 * settings, so a change of settings between the two directions can make a text unreadable.
 */
#include "components/pfg/VodaTextValues.h"

#include "platform/rtl/DateConvert.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <cmath>

namespace orv {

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
    // The fraction is the time of day: 45000.0 gives the date alone, 45000.75 the date, a space
    // and 18:00.
    if (fraction == 0.0)
        return dateToText(value);
    return dateToText(value) + u' ' + timeToText(value);
}

// The runtime's conversions: numbers and separators only, anything else is no date.
TDateTime textToDate(const QString &text)
{
    return strToDate(text);
}

TDateTime textToTime(const QString &text)
{
    return strToTime(text);
}

TDateTime textToDateTime(const QString &text)
{
    return strToDateTime(text);
}

} // namespace orv
