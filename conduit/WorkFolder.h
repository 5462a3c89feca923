#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace orv::voda {

// The folder of one sync below the desktop program's folder, named by the moment it began:
// "conduit/YYYYMM/DD/hhnnsszzz". Claimed with mkdir, so that two syncs never share one:
// when the name is taken (two syncs within the same instant) a "_2", "_3", ... follows it.
// Answers the name relative to the desktop folder; raises when no folder can be made.
QString claimWorkFolder(const QString &desktopFolder, const QDateTime &moment);
// Removes a claimed folder and all it holds (a try undone: its copy of the handheld and
// Skrivo's bitmaps are of no use to anyone).
void removeWorkFolder(const QString &desktopFolder, const QString &name);

} // namespace orv::voda
