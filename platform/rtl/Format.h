#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace orv {

struct FormatSettings;

// Delphi's Format: "%" [index ":"] ["-"] [width] ["." precision] type, with types
// d u e f g n m p s x and "*" for a width or precision taken from the arguments; "%%" is "%".
// "%4.4d" writes at least four digits, "%.2f" two decimals with the decimal separator of the
// settings. A format that does not fit its arguments raises ConvertError
// "Format '<format>' invalid or incompatible with argument".
QString format(QStringView format, const QVariantList &args);
QString format(QStringView format, const QVariantList &args, const FormatSettings &settings);

} // namespace orv
