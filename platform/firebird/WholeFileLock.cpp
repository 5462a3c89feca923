#include "platform/firebird/WholeFileLock.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace orv {

namespace {

int operation(WholeFileLock::Mode mode)
{
    return mode == WholeFileLock::Mode::Shared ? LOCK_SH : LOCK_EX;
}

// A blocking wait for a lock, in a thread of its own on a description of its own: the system
// has no bounded one, and a wait given up must leave nothing held.
struct Waiter {
    enum State { Waiting, Held, Failed, GivenUp };
    std::mutex mutex;
    std::condition_variable changed;
    State state = Waiting;
    int error = 0;
};

} // namespace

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
    while ((result = ::flock(m_fd, operation(mode) | LOCK_NB)) < 0 && errno == EINTR) {
    }
    m_lockError = result == 0 ? 0 : errno;
    m_locked = result == 0;
    return m_locked;
}

bool WholeFileLock::lock(Mode mode, std::chrono::milliseconds bound)
{
    if (tryLock(mode) || m_fd < 0 || !isHeldByAnother())
        return m_locked;
    // The same file, opened anew (no path to swap): the lock the thread waits for is its own.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    const int fd = ::open(self.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        m_lockError = errno;
        return false;
    }
    const auto waiter = std::make_shared<Waiter>();
    std::thread([waiter, fd, op = operation(mode)] {
        int result = 0;
        while ((result = ::flock(fd, op)) < 0 && errno == EINTR) {
        }
        const std::lock_guard<std::mutex> locked(waiter->mutex);
        if (waiter->state == Waiter::Waiting) {
            waiter->state = result == 0 ? Waiter::Held : Waiter::Failed;
            waiter->error = result == 0 ? 0 : errno;
            waiter->changed.notify_all();
            if (result == 0)
                return;   // the description is the caller's now
        }
        ::close(fd);   // given up: whatever it got goes with it
    }).detach();
    std::unique_lock<std::mutex> locked(waiter->mutex);
    if (!waiter->changed.wait_for(locked, bound, [&] { return waiter->state != Waiter::Waiting; }))
        waiter->state = Waiter::GivenUp;
    m_lockError = waiter->state == Waiter::GivenUp ? EWOULDBLOCK : waiter->error;
    m_locked = waiter->state == Waiter::Held;
    if (m_locked) {
        // The descriptor keeps its number, now on the description that holds the lock.
        ::dup3(fd, m_fd, O_CLOEXEC);
        ::close(fd);
    }
    return m_locked;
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

bool WholeFileLock::isHeldByAnother() const
{
    return m_lockError == EWOULDBLOCK;
}

QList<WholeFileLock::Holder> WholeFileLock::holders() const
{
    struct stat file {};
    if (m_fd < 0 || ::fstat(m_fd, &file) != 0)
        return {};
    return holdersOf(file.st_dev, file.st_ino);
}

QList<WholeFileLock::Holder> WholeFileLock::holdersOf(dev_t device, ino_t inode)
{
    // The kernel's table of locks: "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"; a waiter's
    // line has "->" after the number. The process named is the one that took the lock.
    QList<Holder> found;
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly))
        return found;
    const QByteArray file = QByteArray::number(major(device), 16).rightJustified(2, '0') + ':'
                            + QByteArray::number(minor(device), 16).rightJustified(2, '0') + ':'
                            + QByteArray::number(quint64(inode));
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] != "FLOCK" || fields[5] != file)
            continue;
        found << Holder{pid_t(fields[4].toInt()), fields[3] == "WRITE"};
    }
    return found;
}

} // namespace orv
