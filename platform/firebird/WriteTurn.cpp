#include "platform/firebird/WriteTurn.h"

#include "platform/firebird/FileByteLocks.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/LockFolderClaim.h"
#include "platform/firebird/TurnTicket.h"
#include "platform/firebird/WriteTurnWaiter.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QThread>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace orv {

namespace {

using std::chrono::milliseconds;

// Just below the bytes that stand for lock folders (LockFolderClaim); the tickets' slots
// (TurnTicket) lie below it.
constexpr off_t TurnByte = (off_t(1) << 62) - 1;

// A turn is usually handed on within milliseconds: the waiter hears of a wait only once a
// user could notice it, and then often enough for a window to keep its status line painted.
constexpr milliseconds NoticeAfter{200};
constexpr milliseconds TellEvery{50};
// How long a waiter sleeps at most before it looks again whether the program ahead of it is
// still there (one that died is passed over) and whether its bound is reached.
constexpr std::chrono::microseconds LookAgainAfter{10000};

// The turns this process holds: by file, the description whose lock is the turn, the ticket
// it was served, the thread holding it and how many times over.
struct Held {
    int fd = -1;
    TurnTicket ticket;
    Qt::HANDLE thread = nullptr;
    int depth = 0;
};

QMutex heldMutex;
std::map<QString, Held> heldTurns;

thread_local WriteTurnWaiter *threadWaiter = nullptr;
thread_local int turnsHeld = 0;    // by this thread, on every file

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
    if (found == heldTurns.end() || found->second.thread != QThread::currentThreadId())
        return false;
    ++found->second.depth;
    return true;
}

void keep(const QString &file, Description &turn, TurnTicket &ticket)
{
    const QMutexLocker locker(&heldMutex);
    heldTurns.emplace(file, Held{turn.release(), std::move(ticket), QThread::currentThreadId(), 1});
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
    Description turn(databaseName);
    if (turn.fd() < 0)
        return;   // the engine says what is wrong with the file
    WaitNotice notice(databaseName);
    // Declared after the description, so that it leaves the line before the description closes.
    TurnTicket ticket(turn.fd());
    for (useconds_t pause = 50;; pause = std::min<useconds_t>(pause * 2, 2000)) {
        const bool served = ticket.served();
        if (served) {
            switch (filelocks::tryLock(turn.fd(), TurnByte)) {
            case filelocks::Lock::Taken:
                keep(databaseName, turn, ticket);
                holdOn(databaseName);
                return;
            case filelocks::Lock::NoLocks:
                return;
            case filelocks::Lock::Busy:
                break;   // a program that asked outside the line holds it
            }
        }
        if (notice.elapsed() >= bound.count())
            IBError::raise(QStringLiteral("Outro programa está gravando no banco de dados %1 há mais de %2 segundos "
                                          "(uma sincronização ou outra estação). Tente novamente em instantes.")
                               .arg(databaseName)
                               .arg(bound.count() / 1000));
        notice.tick();
        if (served || !ticket.ordered())
            QThread::usleep(pause);
        else
            ticket.awaitNext(LookAgainAfter);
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
    if (found == heldTurns.end() || --found->second.depth > 0)
        return;
    // The turn goes before the next ticket is served, and the ticket's slot with the description.
    filelocks::unlock(found->second.fd, TurnByte);
    found->second.ticket.pass();
    ::close(found->second.fd);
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

WriteTurnWaiter *WriteTurn::waiter()
{
    return threadWaiter;
}

} // namespace orv
