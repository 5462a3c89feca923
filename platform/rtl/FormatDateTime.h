#pragma once

#include "platform/rtl/DateTime.h"

#include <QtCore/QString>

namespace orv {

struct FormatSettings;

// Delphi's FormatDateTime: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right after
// h/hh), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p ampm, aaa aaaa, "/" and ":"
// as the settings' separators, '...' and "..." literal. Letters match in either case.
// An empty format is "c".
QString formatDateTime(QStringView format, TDateTime value);
QString formatDateTime(QStringView format, TDateTime value, const FormatSettings &settings);

} // namespace orv
