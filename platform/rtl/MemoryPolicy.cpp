#include "MemoryPolicy.h"

#include <malloc.h>

namespace orv {

void keepFreedMemory()
{
    static const bool done = [] {
        // Blocks up to the largest size the allocator takes from its heap stay there (larger
        // ones are mapped and unmapped whatever is set); freed memory is given back only
        // beyond 512 MB; the heap grows by 16 MB at a time, so it is asked less often.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
        mallopt(M_TOP_PAD, 16 * 1024 * 1024);
        return true;
    }();
    (void)done;
}

} // namespace orv
