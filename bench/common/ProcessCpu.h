#pragma once

#include <ctime>

// The CPU clocks the benchmarks read, in seconds. Both are up to date when read: the kernel's
// other counts of a thread's time (getrusage, /proc/.../schedstat) lag by up to a scheduler tick.

inline double cpuClockSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The CPU time the whole process has used so far (every thread's).
inline double processCpuSeconds()
{
    return cpuClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// The CPU time the calling thread has used so far: the work itself, which neighbours on a shared
// machine do not stretch as they stretch the wall clock.
inline double threadCpuSeconds()
{
    return cpuClockSeconds(CLOCK_THREAD_CPUTIME_ID);
}
