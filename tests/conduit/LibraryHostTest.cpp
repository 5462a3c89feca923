// libOrvVoda.so in the process that loads it, as the HotSync Manager does.

#include "tests/conduit/ConduitSandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <dlfcn.h>
#include <malloc.h>

using orv::test::ConduitSandbox;

// The first entry point sets the library up in its host; the host's heap keeps the C
// library's defaults, under which a large block is a mapping of its own that goes back to
// the system when freed (a heap told to keep what is freed would take it from itself).
TEST(LibraryHost, TheHostsHeapStaysAsTheHostSetIt)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's heap";
#endif
    const ConduitSandbox sandbox;
    void *library = ::dlopen(sandbox.library().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(library) << ::dlerror();
    const auto version = reinterpret_cast<uint32_t (*)()>(::dlsym(library, "GetConduitVersion"));
    ASSERT_TRUE(version);
    EXPECT_NE(version(), 0u);
    const size_t mapped = ::mallinfo2().hblks;
    void *volatile block = std::malloc(64 << 20);   // volatile: kept, not optimised away
    EXPECT_GT(::mallinfo2().hblks, mapped);
    std::free(block);
}
