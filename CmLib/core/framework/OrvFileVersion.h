#pragma once

#include <QtCore/QString>

#include <array>

// A file's version as the product family reads and compares it: four numbers (major, minor,
// release, build) joined by "." without leading zeros.

// The version of a file; "0.0.0.0" for a file without version information (the update
// check, the updater and the version gate of the protocol-entry program).
QString GetFileVersionText(const QString &path);
// The same, but "1.0.0.0" for a file without version information (the about box, the test
// of an outdated updater).
QString ReadFileVersion(const QString &path);

// The four numbers of a version text. Three times the part before the first "." is read
// (0 when empty or not an integer) and the text after it remains; without a "." the part
// read is empty and the whole text remains. What is left is the fourth number. So "1.0.0.9"
// gives 1, 0, 0, 9; "1.5" gives 1, 0, 0, 5; "1.2.3.4.5" gives 1, 2, 3, 0.
std::array<int, 4> SplitVersion(const QString &text);

// Whether one version text is newer than another: the four numbers compared in order.
// (The family writes each number with at least four digits and compares the texts; numbers
// of 10000 and more then compare wrongly, here they compare by value.)
bool IsNewerVersionText(const QString &version, const QString &than);
