#include "platform/firebird/WholeFileLock.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orv {

WholeFileLock::WholeFileLock(int folder, const char *name)
    : m_fd(::openat(folder, name, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600))
    , m_openError(m_fd < 0 ? errno : 0)
{
}

WholeFileLock::~WholeFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool WholeFileLock::tryLock(Mode mode)
{
    if (m_fd < 0)
        return false;
    int result = 0;
    while ((result = ::flock(m_fd, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB)) < 0 && errno == EINTR) {
    }
    m_locked = result == 0;
    return m_locked;
}

bool WholeFileLock::lock(Mode mode, std::chrono::milliseconds bound)
{
    // Whoever holds these locks holds them for a few steps at a time: looked at again often.
    for (const QDeadlineTimer deadline(bound);; QThread::msleep(10)) {
        if (tryLock(mode))
            return true;
        if (deadline.hasExpired() || m_fd < 0)
            return false;
    }
}

namespace {

// The whole file, from its first byte to whatever its end becomes.
struct flock wholeFile(short type)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range;
}

} // namespace

bool WholeFileLock::tryClaim()
{
    struct flock range = wholeFile(F_WRLCK);
    int result = 0;
    while (m_fd >= 0 && (result = ::fcntl(m_fd, F_OFD_SETLK, &range)) < 0 && errno == EINTR) {
    }
    return m_fd >= 0 && result == 0;
}

bool WholeFileLock::claimedElsewhere() const
{
    struct flock range = wholeFile(F_WRLCK);
    return m_fd >= 0 && ::fcntl(m_fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

void WholeFileLock::unlock()
{
    if (m_fd >= 0 && m_locked)
        ::flock(m_fd, LOCK_UN);
    m_locked = false;
}

} // namespace orv
