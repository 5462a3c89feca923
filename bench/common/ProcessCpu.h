#pragma once

#include <ctime>

// The CPU time the whole process has used so far, in seconds (every thread's).
inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
