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
        mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
        mallopt(M_TOP_PAD, 16 * 1024 * 1024);
        return true;
    }();
    (void)done;
}

} // namespace orv
