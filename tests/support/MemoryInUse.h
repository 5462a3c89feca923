#pragma once

#include <fstream>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The sanitizer runtime's own count (its header is not installed with the compiler here).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace orv::test {

// The memory the process uses, in bytes: what a long-running process that leaks grows by.
// Normally its resident memory as the system counts it, after the C library gave back what
// was freed. Under AddressSanitizer, whose allocator keeps freed blocks in quarantine and
// lays shadow memory beside every block it hands out, the resident figure says more of the
// sanitizer than of the program: there it is the bytes the program holds allocated.
inline long long memoryInUseBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    ::malloc_trim(0);
    long long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
#endif
}

} // namespace orv::test
