#pragma once

#include <QtCore/QString>

namespace orv {

struct FormatSettings;

// Delphi's FormatFloat: up to three sections "positive;negative;zero"; "0" and "#" digit
// placeholders, "." the decimal point, "," anywhere asks for thousands separators,
// "E+00"/"E-00" scientific, '...' and "..." literal, any other character as it stands
// (so "00000-000" writes a postal code). An empty format writes the general form.
QString formatFloat(QStringView format, double value);
QString formatFloat(QStringView format, double value, const FormatSettings &settings);

// Delphi's FloatToStr: the shortest form with up to 15 significant digits.
QString floatToStr(double value);
QString floatToStr(double value, const FormatSettings &settings);

} // namespace orv
