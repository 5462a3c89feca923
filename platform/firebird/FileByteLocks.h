#pragma once

#include <sys/types.h>

namespace orv::filelocks {

// Locks of open file descriptions (not of processes) on byte ranges of a file, none of them
// waiting: they go when their description closes, so a program that dies lets go of them, and
// the engine opening and closing the same file in the same process leaves them be.
enum class Lock { Taken, Busy, NoLocks };

// An exclusive (or, `shared`, a shared) lock of [start, start + length). Busy: another
// description holds a conflicting one; NoLocks: the file system keeps no such locks.
Lock tryLock(int fd, off_t start, off_t length = 1, bool shared = false);
void unlock(int fd, off_t start, off_t length = 1);
// Whether another open file description holds a lock in [start, start + length).
bool heldByOthers(int fd, off_t start, off_t length = 1);

} // namespace orv::filelocks
