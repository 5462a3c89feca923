#pragma once

#include <QtCore/QList>

#include <chrono>
#include <sys/types.h>

namespace orv {

// A lock of a whole file (flock): held by an open file description, so it goes when the
// description closes, and a program that dies lets go of it at once. Shared locks stand
// beside each other; an exclusive one stands alone.
class WholeFileLock
{
public:
    enum class Mode { Shared, Exclusive };

    // Opens (creating it when missing, readable by its owner only, never through a link) the
    // file of the folder (a descriptor) to lock.
    WholeFileLock(int folder, const char *name);
    ~WholeFileLock();

    WholeFileLock(const WholeFileLock &) = delete;
    WholeFileLock &operator=(const WholeFileLock &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Why the file could not be opened (errno), 0 when it was.
    int openError() const { return m_openError; }
    // Takes the lock without waiting; false when another description holds one in the way.
    bool tryLock(Mode mode);
    // Takes it, waiting at most the bound (blocked, woken as the holder lets go).
    bool lock(Mode mode, std::chrono::milliseconds bound);
    void unlock();
    // The file's record lock (fcntl, held by the open file description as the whole-file lock
    // is), taken exclusively without waiting; false when another description holds it. It marks
    // its holder for others to look at, and a look takes nothing (claimedElsewhere), where a
    // look at the whole-file lock would have to take it for an instant.
    bool tryClaim();
    // Whether another open file description holds the claim.
    bool claimedElsewhere() const;
    int descriptor() const { return m_fd; }
    // After a lock that was not had: whether another description holds one in the way (else
    // the file system takes no locks).
    bool isHeldByAnother() const;

    // Who holds a lock of the file now: the process that took it, and whether it is exclusive.
    struct Holder {
        pid_t pid = 0;
        bool exclusive = false;
    };
    QList<Holder> holders() const;
    // The whole-file locks the kernel's table lists on the file of that device and inode.
    static QList<Holder> holdersOf(dev_t device, ino_t inode);

private:
    int m_fd = -1;
    int m_openError = 0;
    int m_lockError = 0;
    bool m_locked = false;
};

} // namespace orv
