#pragma once

#include "platform/rtl/DateTime.h"

#include <QtCore/QString>

// Dates, times and numbers as the handheld tables show them: texts in the process's
// format settings (short date, long time, decimal separator), read back with the same.
namespace orv {

QString dateToText(TDateTime value);
QString timeToText(TDateTime value);
QString dateTimeToText(TDateTime value);   // the time left out at midnight

// Each raises ConvertError ("'x' is not a valid date", ...) for a text it cannot read.
TDateTime textToDate(const QString &text);
TDateTime textToTime(const QString &text);
TDateTime textToDateTime(const QString &text);

} // namespace orv
