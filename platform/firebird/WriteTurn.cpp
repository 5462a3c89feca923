#include "platform/firebird/WriteTurn.h"

#include "platform/firebird/IBError.h"
#include "platform/firebird/LockFolderClaim.h"
#include "platform/firebird/WriteTurnWaiter.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace orv {

namespace {

using std::chrono::milliseconds;

// Just below the bytes that stand for lock folders (LockFolderClaim): the turn, and below it
// the gate a waiting program holds.
constexpr off_t TurnByte = (off_t(1) << 62) - 1;
constexpr off_t GateByte = TurnByte - 1;

// A turn is usually handed on within milliseconds: the waiter hears of a wait only once a
// user could notice it, and then often enough for a window to keep painting.
constexpr milliseconds NoticeAfter{200};
constexpr milliseconds TellEvery{50};

// The turns this process holds: by file, the descriptor whose lock is the turn, the thread
// holding it and how many times over.
struct Held {
    int fd = -1;
    Qt::HANDLE thread = nullptr;
    int depth = 0;
};

QMutex heldMutex;
QHash<QString, Held> heldTurns;

thread_local WriteTurnWaiter *threadWaiter = nullptr;
thread_local int turnsHeld = 0;    // by this thread, on every file
thread_local int gatesHeld = 0;    // by this thread: a wait the waiter's events interrupted

enum class Lock { Taken, Busy, NoLocks };

Lock lockByte(int fd, off_t byte)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    int result;
    do {
        result = ::fcntl(fd, F_OFD_SETLK, &lock);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return Lock::Taken;
    // Held elsewhere, or a file system that keeps no such locks (then there is nobody to wait for).
    return errno == EAGAIN || errno == EACCES ? Lock::Busy : Lock::NoLocks;
}

// An open file description of the database file: its locks go when it closes. A write lock
// needs a descriptor open for writing; nothing is written through it.
class Description
{
public:
    explicit Description(const QString &file)
        : m_fd(::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC))
    {
    }
    ~Description()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Description(const Description &) = delete;
    Description &operator=(const Description &) = delete;

    int fd() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// The holder's own thread takes its turn again.
bool takeAgain(const QString &file)
{
    const QMutexLocker locker(&heldMutex);
    const auto found = heldTurns.find(file);
    if (found == heldTurns.end() || found->thread != QThread::currentThreadId())
        return false;
    ++found->depth;
    return true;
}

void keep(const QString &file, Description &turn)
{
    const QMutexLocker locker(&heldMutex);
    heldTurns.insert(file, {turn.release(), QThread::currentThreadId(), 1});
}

// Tells the thread's waiter of a wait that lasts, and of its end.
class WaitNotice
{
public:
    explicit WaitNotice(const QString &databaseName) : m_databaseName(databaseName) { m_waited.start(); }
    ~WaitNotice()
    {
        if (m_told && threadWaiter)
            threadWaiter->waitEnds();
    }
    WaitNotice(const WaitNotice &) = delete;
    WaitNotice &operator=(const WaitNotice &) = delete;

    qint64 elapsed() const { return m_waited.elapsed(); }
    void tick()
    {
        if (!threadWaiter)
            return;
        const qint64 now = m_waited.elapsed();
        if (!m_told && now >= NoticeAfter.count()) {
            m_told = true;
            m_lastTold = now;
            threadWaiter->waitBegins(m_databaseName);
        } else if (m_told && now - m_lastTold >= TellEvery.count()) {
            m_lastTold = now;
            threadWaiter->stillWaiting();
        }
    }

private:
    QString m_databaseName;
    QElapsedTimer m_waited;
    bool m_told = false;
    qint64 m_lastTold = 0;
};

} // namespace

WriteTurn::WriteTurn(const QString &databaseName, milliseconds bound)
{
    if (!LockFolderClaim::isLocalDatabase(databaseName))
        return;
    if (takeAgain(databaseName)) {
        holdOn(databaseName);
        return;
    }
    Description gate(databaseName);
    Description turn(databaseName);
    if (gate.fd() < 0 || turn.fd() < 0)
        return;   // the engine says what is wrong with the file
    // A wait on this thread that its waiter's events interrupted holds the gate already.
    bool throughGate = gatesHeld > 0;
    bool ownGate = false;
    const auto gateOpens = qScopeGuard([&] {
        if (ownGate)
            --gatesHeld;
    });
    WaitNotice notice(databaseName);
    // Polled: a blocking lock could not be given up at the bound. Often at first, since a turn
    // is usually handed on within a write or two; then less, for a long wait costs nothing.
    for (useconds_t pause = 50;; pause = std::min<useconds_t>(pause * 2, notice.elapsed() < 200 ? 200 : 2000)) {
        if (!throughGate) {
            const Lock gateLock = lockByte(gate.fd(), GateByte);
            throughGate = gateLock != Lock::Busy;
            ownGate = gateLock == Lock::Taken;
            gatesHeld += ownGate;
        }
        // A write the waiter's events ran on this thread may have taken the turn meanwhile.
        if (takeAgain(databaseName)) {
            holdOn(databaseName);
            return;
        }
        if (throughGate) {
            switch (lockByte(turn.fd(), TurnByte)) {
            case Lock::Taken:
                keep(databaseName, turn);
                holdOn(databaseName);
                return;   // the gate opens as its description closes
            case Lock::NoLocks:
                return;
            case Lock::Busy:
                break;
            }
        }
        if (notice.elapsed() >= bound.count())
            IBError::raise(QStringLiteral("Outro programa está gravando no banco de dados %1 há mais de %2 segundos "
                                          "(uma sincronização ou outra estação). Tente novamente em instantes.")
                               .arg(databaseName)
                               .arg(bound.count() / 1000));
        notice.tick();
        QThread::usleep(pause);
    }
}

void WriteTurn::holdOn(const QString &file)
{
    m_file = file;
    ++turnsHeld;
}

WriteTurn::~WriteTurn()
{
    if (m_file.isEmpty())
        return;
    --turnsHeld;
    const QMutexLocker locker(&heldMutex);
    const auto found = heldTurns.find(m_file);
    if (found == heldTurns.end() || --found->depth > 0)
        return;
    ::close(found->fd);   // the lock goes with its open file description
    heldTurns.erase(found);
}

bool WriteTurn::heldByThisThread()
{
    return turnsHeld > 0;
}

void WriteTurn::setWaiter(WriteTurnWaiter *waiter)
{
    threadWaiter = waiter;
}

} // namespace orv
