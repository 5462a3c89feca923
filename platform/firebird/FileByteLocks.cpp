/*
 * Takes, drops and probes byte-range locks with fcntl's open-file-description commands, without
 * waiting.
 */
#include "platform/firebird/FileByteLocks.h"

#include <cerrno>
#include <fcntl.h>

namespace orv::filelocks {

namespace {

int lockCall(int fd, int command, struct flock &lock)
{
    int result;
    do {
        result = ::fcntl(fd, command, &lock);
    } while (result < 0 && errno == EINTR);
    return result;
}

struct flock range(short type, off_t start, off_t length)
{
    // Zeroed, as these commands want l_pid to be 0 and refuse the call otherwise.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}

} // namespace

Lock tryLock(int fd, off_t start, off_t length, bool shared)
{
    struct flock lock = range(shared ? F_RDLCK : F_WRLCK, start, length);
    if (lockCall(fd, F_OFD_SETLK, lock) == 0)
        return Lock::Taken;
    return errno == EAGAIN || errno == EACCES ? Lock::Busy : Lock::NoLocks;
}

void unlock(int fd, off_t start, off_t length)
{
    struct flock lock = range(F_UNLCK, start, length);
    lockCall(fd, F_OFD_SETLK, lock);
}

bool heldByOthers(int fd, off_t start, off_t length)
{
    // To fcntl a length of 0 means up to the end of the file, not an empty range.
    if (length <= 0)
        return false;
    // A write lock conflicts with shared and exclusive ones alike; F_UNLCK comes back when nothing
    // stands in its way.
    struct flock lock = range(F_WRLCK, start, length);
    return lockCall(fd, F_OFD_GETLK, lock) == 0 && lock.l_type != F_UNLCK;
}

} // namespace orv::filelocks
