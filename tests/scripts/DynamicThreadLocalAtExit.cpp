// A program under the sanitized run's settings whose main thread holds a loaded module's
// thread-local block starting 16 bytes into a page, and then ends: the leak check at exit
// must finish and find nothing (GCC 12's runtime once read the allocator's own chunk header
// in front of such a block as the block's bounds, and crashed scanning from there).
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t blockSize = 40; // the module's block
constexpr std::uintptr_t pageSize = 4096;
constexpr std::uintptr_t wantedOffset = 16;
constexpr int notArranged = 77;

std::uintptr_t address(const void *p) { return reinterpret_cast<std::uintptr_t>(p); }

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <module>\n", argv[0]);
        return 2;
    }
    void *module = dlopen(argv[1], RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto touch = reinterpret_cast<char *(*)()>(dlsym(module, "touchThreadLocalBlock"));
    if (!touch) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }

    // Blocks of the module's size, one after the other, until the next one would start at
    // the wanted place; the module's block (malloc'd on the first touch) takes that one.
    std::vector<void *> held;
    held.reserve(100000);
    void *previous = nullptr;
    while (held.size() < held.capacity()) {
        void *p = std::malloc(blockSize);
        held.push_back(p);
        if (previous && p > previous) {
            const std::uintptr_t next = address(p) + (address(p) - address(previous));
            if (next % pageSize == wantedOffset)
                break;
        }
        previous = p;
    }
    const char *block = touch();
    for (void *p : held)
        std::free(p);

    if (address(block) % pageSize != wantedOffset) {
        std::printf("the block starts %ju bytes into its page; the case was not arranged\n",
                    static_cast<std::uintmax_t>(address(block) % pageSize));
        return notArranged;
    }
    return 0;
}
