// Loaded with dlopen: its thread-local block is allocated (with malloc) the first time a
// thread touches it, not with the thread.
extern "C" char *touchThreadLocalBlock()
{
    static thread_local char block[40];
    block[0] = 1;
    return block;
}
