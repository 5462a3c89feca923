#pragma once

#include <fstream>

#include <unistd.h>

namespace orv::test {

// The process's resident memory in bytes, as the system counts it (what a long-running
// process that leaks grows by).
inline long long residentBytes()
{
    long long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

} // namespace orv::test
