/* Preloaded into a program a test starts (tests/support/HeapProbe.h): as the program ends, it
   writes to the file $ORV_HEAP_PROBE_OUT how the program's heap treats the memory it frees,
   two words: "mapped" when a 64 MB block is a mapping of its own, given back to the system at
   its free ("heap" when it is taken from the heap), and "returned" when 128 MB of small blocks,
   freed, go back to the system ("kept" when the process holds on to them). */
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kBlocks = 128 * 1024, kBlockSize = 1024 };

static int largeBlockMapped(void)
{
    const size_t before = mallinfo2().hblks;
    void *volatile block = malloc((size_t)64 << 20);
    const int mapped = mallinfo2().hblks > before;
    free(block);
    return mapped;
}

static int freedBlocksReturned(void)
{
    void **blocks = malloc(kBlocks * sizeof *blocks);
    if (!blocks)
        return 0;
    const size_t before = mallinfo2().arena;
    for (int i = 0; i < kBlocks; ++i)
        blocks[i] = malloc(kBlockSize);
    const size_t grown = mallinfo2().arena;
    /* In the order taken: the last one freed joins the rest to the top of the heap. */
    for (int i = 0; i < kBlocks; ++i)
        free(blocks[i]);
    const size_t after = mallinfo2().arena;
    free(blocks);
    return grown > before && after < grown - (grown - before) / 2;
}

static char s_out[4096];

/* Only the program the test started tells: the programs it starts in turn do not inherit the probe. */
__attribute__((constructor)) static void takeOutFile(void)
{
    const char *out = getenv("ORV_HEAP_PROBE_OUT");
    if (out && strlen(out) < sizeof s_out)
        strcpy(s_out, out);
    unsetenv("ORV_HEAP_PROBE_OUT");
    unsetenv("LD_PRELOAD");
}

__attribute__((destructor)) static void probeHeap(void)
{
    const char *out = s_out;
    if (!*out)
        return;
    const int mapped = largeBlockMapped();
    const int returned = freedBlocksReturned();
    FILE *file = fopen(out, "w");
    if (!file)
        return;
    fprintf(file, "%s %s\n", mapped ? "mapped" : "heap", returned ? "returned" : "kept");
    fclose(file);
}
