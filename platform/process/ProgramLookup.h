#pragma once

#include <QtCore/QString>

namespace orv {

// The file a command line's program token names, searched as Windows does for a name
// without a folder: the running program's own folder first, then the PATH. Windows names
// (".exe") are turned into Linux names first. Empty when nothing executable is found.
QString findProgram(const QString &program);

// The folder of the running executable.
QString runningProgramFolder();

} // namespace orv
