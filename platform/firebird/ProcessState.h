#pragma once

#include <QtCore/QString>

#include <optional>
#include <sys/types.h>

namespace orv {

// What a process of this machine is doing now, as /proc tells it: whether it is stopped (a
// debugger, a suspended session) or has ended, and who started it.
struct ProcessState
{
    pid_t pid = 0;
    char state = '?';
    pid_t parent = 0;
    QString program;   // the name it runs by

    // None when no such process is left, not even its zombie.
    static std::optional<ProcessState> of(pid_t pid);

    bool stopped() const { return state == 'T' || state == 't'; }
    bool ended() const { return state == 'Z' || state == 'X'; }
};

} // namespace orv
