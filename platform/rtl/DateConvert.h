#pragma once

#include "platform/rtl/DateTime.h"

#include <QtCore/QString>

#include <optional>

namespace orv {

struct FormatSettings;

// Delphi's text-to-date conversions under the settings: numbers separated by the date
// separator in the order of the short date format (day, month, year here); a missing year is
// the current one; a year of one or two digits falls in the hundred years that the two-digit
// year window gives. Times: hours, minutes, optional seconds and milliseconds, separated by
// the time separator (and "." before the milliseconds). Invalid text raises ConvertError with
// Delphi's message ("'x' is not a valid date", "... valid time", "... valid date and time").
std::optional<TDateTime> tryStrToDate(QStringView text, const FormatSettings &settings);
std::optional<TDateTime> tryStrToTime(QStringView text, const FormatSettings &settings);
std::optional<TDateTime> tryStrToDateTime(QStringView text, const FormatSettings &settings);
TDateTime strToDate(QStringView text);
TDateTime strToTime(QStringView text);
TDateTime strToDateTime(QStringView text);

// The year a one- or two-digit year stands for, seen from currentYear.
int expandTwoDigitYear(int year, int currentYear, int window);

} // namespace orv
