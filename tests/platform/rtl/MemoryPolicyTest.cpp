#include "platform/rtl/MemoryPolicy.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <initializer_list>
#include <cstring>

namespace {

// A block written through (so that it is really taken), as a dataset's row block or a
// remittance's lines are.
void *take(size_t bytes)
{
    void *p = std::malloc(bytes);
    std::memset(p, 1, bytes);
    asm volatile("" : : "g"(p) : "memory");
    return p;
}

} // namespace

// Blocks of these sizes come from the heap and go back to it when freed, so that the next
// one finds its pages already faulted in; a block mapped on its own would be unmapped at its
// free and faulted again on its next use.
TEST(MemoryPolicy, FreedBlocksStayWithTheProcess)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for the heap";
#endif
    orv::keepFreedMemory();
    orv::keepFreedMemory();   // a second call changes nothing
    // The last: 100,000 titles of a return, beyond the largest block a heap takes by default.
    for (size_t bytes : {size_t(200) << 10, size_t(4) << 20, size_t(24) << 20, size_t(72) << 20}) {
        const struct mallinfo2 before = mallinfo2();
        void *block = take(bytes);
        const struct mallinfo2 held = mallinfo2();
        EXPECT_EQ(held.hblkhd, before.hblkhd) << bytes << " bytes mapped on their own";
        std::free(block);
        const struct mallinfo2 freed = mallinfo2();
        EXPECT_EQ(freed.arena, held.arena) << bytes << " bytes: the heap given back";
        EXPECT_GE(freed.fordblks, bytes) << bytes;
    }
}
