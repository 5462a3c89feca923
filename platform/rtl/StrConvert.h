#pragma once

#include <QtCore/QString>

#include <optional>

namespace orv {

struct FormatSettings;

// Delphi's text-to-number conversions. Integers: optional leading blanks, a sign, decimal
// digits, or hexadecimal after "$", "0x" or "0X"; 32-bit range. Floats: the settings'
// decimal separator (","), no thousands separator (Delphi refuses "1.234,5" too), an
// optional exponent, blanks around. Invalid text
// raises ConvertError with Delphi's message ("'abc' is not a valid integer value",
// "'abc' is not a valid floating point value") or answers the default.
std::optional<int> tryStrToInt(QStringView text);
int strToInt(QStringView text);
int strToIntDef(QStringView text, int defaultValue);
std::optional<qint64> tryStrToInt64(QStringView text);

std::optional<double> tryStrToFloat(QStringView text);
std::optional<double> tryStrToFloat(QStringView text, const FormatSettings &settings);
double strToFloat(QStringView text);
double strToFloatDef(QStringView text, double defaultValue);

} // namespace orv
