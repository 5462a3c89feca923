#pragma once

#include <QtCore/QString>

namespace orv {

// Starts the command line (split the Windows way; the first token names the program) with
// the caller's environment and current folder, and waits without time limit for its end.
// Answers the exit code; a program killed by a signal answers 128 plus the signal number;
// all bits set (0xFFFFFFFF) when the program cannot be started. There is no window to show
// here, so the window show mode of the Windows call has no counterpart.
quint32 runAndWait(QStringView commandLine);

constexpr quint32 RunFailed = 0xFFFFFFFFu;

} // namespace orv
