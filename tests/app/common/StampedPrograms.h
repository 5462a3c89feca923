#pragma once

#include <QtCore/QString>

// Programs of the tests that carry only a version stamp (tests/app/CMakeLists.txt), to stand
// as the updater, the protocol-entry program or the desktop program at a chosen version.
inline QString stampedProgram(const QString &version)
{
    // No version: a program without version information.
    return QStringLiteral(STAMPED_DIR "/stamped_")
           + (version.isEmpty() ? QStringLiteral("none") : QString(version).replace(u'.', u'_'));
}
