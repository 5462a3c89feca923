#pragma once

#include <fstream>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_purge_allocator();
#endif

namespace orv::test {

// The process's resident memory in bytes, as the system counts it (what a long-running
// process that leaks grows by). What the allocator holds freed goes back to the system first,
// so the figure is what the process still uses: AddressSanitizer's allocator would otherwise
// keep every freed block in quarantine, and grow by it, for hundreds of megabytes.
inline long long residentBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#else
    ::malloc_trim(0);
#endif
    long long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

} // namespace orv::test
