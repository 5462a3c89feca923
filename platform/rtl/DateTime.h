#pragma once

#include <QtCore/QDateTime>

// A moment as the system computes with it: days since 1899-12-30 in the integer part, the
// time of day as a fraction of a day. Before 1899-12-30 the integer part counts back and the
// fraction still counts forward (-1.25 is 1899-12-29 06:00).
using TDateTime = double;

namespace orv {

TDateTime encodeDate(int year, int month, int day);
TDateTime encodeTime(int hour, int minute, int second, int msec = 0);
TDateTime toDateTime(const QDate &date);
TDateTime toDateTime(const QDateTime &moment);      // local wall-clock time
QDate toQDate(TDateTime value);
QTime toQTime(TDateTime value);                      // rounded to the millisecond
QDateTime toQDateTime(TDateTime value);
TDateTime now();
TDateTime today();                                   // Delphi's Date: today at 00:00

} // namespace orv
