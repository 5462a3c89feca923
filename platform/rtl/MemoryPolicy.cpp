#include "platform/rtl/MemoryPolicy.h"

#include <malloc.h>

namespace orv {

void keepFreedMemory()
{
    static const bool done = [] {
        // Every block comes from the heap and stays there when freed, the largest too (a
        // return's 72 MB of titles, a file's bytes): a block mapped on its own would be
        // unmapped at its free and faulted page by page on its next use. Freed memory is given
        // back only beyond 512 MB; the heap grows by 16 MB at a time, so it is asked less often.
        mallopt(M_MMAP_MAX, 0);
        // Small blocks are merged with their free neighbours when freed, not parked in the
        // allocator's fast lists: those are all merged at once when a large block is freed or
        // asked for, a walk over every parked block (freeing a read's 100,000 titles took 30
        // ms that way, 13 ms merging as it goes). The per-thread cache still serves the
        // blocks freed and taken again at once.
        mallopt(M_MXFAST, 0);
        mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
        mallopt(M_TOP_PAD, 16 * 1024 * 1024);
        return true;
    }();
    (void)done;
}

} // namespace orv
