#pragma once

#include <QtCore/QString>

#include <array>

// Version texts of the programs the maker publishes: four numbers joined by "." (major,
// minor, release, build), written without leading zeros.
using OrvVersionNumbers = std::array<int, 4>;

// Reads a version text: three times the number before the first "." (0 when it is not a
// number), the rest going on; without a "." that number is 0 and the whole text goes on. The
// text left is the fourth number. So "1.2" reads as 1.0.0.2 and "1.2.3.4.5" as 1.2.3.0.
OrvVersionNumbers SplitVersion(const QString &text);

// A file's version as a text ("1.0.0.9"); "0.0.0.0" for a file without version information.
QString GetFileVersionText(const QString &fileName);

// The same, but "1.0.0.0" for a file without version information, as the about box and the
// desktop program's test of an outdated updater read it.
QString ReadFileVersion(const QString &fileName);

// True when the offered version is newer than the installed one. The four numbers are
// compared as numbers: the same order as comparing them padded to four digits, and still
// right for a number above 9999.
bool IsNewerVersionText(const QString &offered, const QString &installed);
