#pragma once

#include <cerrno>
#include <sys/types.h>
#include <sys/wait.h>

namespace orv::test {

// Waits for a child of the test to end and reaps it, a signal's interruption waited through.
inline void reapChild(pid_t pid)
{
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace orv::test
