#include "platform/firebird/TurnTicket.h"

#include "platform/firebird/FileByteLocks.h"
#include "platform/firebird/FirebirdEnvironment.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QThread>

#include <atomic>
#include <climits>
#include <fcntl.h>
#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace orv {

struct TurnTicket::Row {
    std::uint64_t device;    // the database file's identity
    std::uint64_t inode;
    std::uint32_t next;      // the ticket the next program to ask gets
    std::uint32_t serving;   // the ticket whose turn it is
    std::uint64_t unused;
};

namespace {

static_assert(sizeof(TurnTicket::Row) == 32);

constexpr int TableRows = 2048;
constexpr auto TableFileName = "orv-write-turns";
// Nobody holds the table's lock for more than a few microseconds.
constexpr auto TableLockBound = std::chrono::milliseconds(2000);

// The slots of the tickets on the database file, past any real size, just below the turn's
// own byte (WriteTurn), which is SlotsEnd.
constexpr off_t SlotCount = off_t(1) << 16;
constexpr off_t SlotsEnd = (off_t(1) << 62) - 1;

off_t slotOf(std::uint32_t ticket)
{
    return SlotsEnd - SlotCount + off_t(ticket % SlotCount);
}

std::atomic_ref<std::uint32_t> counter(std::uint32_t &word)
{
    return std::atomic_ref<std::uint32_t>(word);
}

// The table, mapped into this process once; its lock is this process's mutex and a lock of
// byte 0 of the table file on the process's one description of it.
class Table
{
public:
    // Null when the table cannot be had (no lock folder, a file system without locks).
    static Table *instance()
    {
        static Table *const table = open();
        return table;
    }

    bool lock()
    {
        const QDeadlineTimer deadline(TableLockBound);
        if (!m_mutex.tryLock(int(TableLockBound.count())))
            return false;
        for (useconds_t pause = 10;; pause = std::min<useconds_t>(pause * 2, 500)) {
            switch (filelocks::tryLock(m_fd, 0)) {
            case filelocks::Lock::Taken: return true;
            case filelocks::Lock::NoLocks: m_mutex.unlock(); return false;
            case filelocks::Lock::Busy: break;
            }
            if (deadline.hasExpired()) {
                m_mutex.unlock();
                return false;
            }
            QThread::usleep(pause);
        }
    }

    void unlock()
    {
        filelocks::unlock(m_fd, 0);
        m_mutex.unlock();
    }

    // Under the lock: the row of the file, or an idle one given to it; null when every row
    // has a line.
    TurnTicket::Row *rowOf(std::uint64_t device, std::uint64_t inode)
    {
        TurnTicket::Row *idle = nullptr;
        for (TurnTicket::Row *row = m_rows; row != m_rows + TableRows; ++row) {
            if (row->device == device && row->inode == inode)
                return row;
            if (!idle && counter(row->next).load() == counter(row->serving).load())
                idle = row;
        }
        if (idle) {
            idle->device = device;
            idle->inode = inode;
        }
        return idle;
    }

private:
    Table(int fd, TurnTicket::Row *rows) : m_fd(fd), m_rows(rows) {}

    static Table *open()
    {
        ensureFirebirdEnvironment();
        const QByteArray path = QFile::encodeName(firebirdLockFolder() + u'/' + QLatin1String(TableFileName));
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return nullptr;
        constexpr off_t size = off_t(sizeof(TurnTicket::Row)) * TableRows;
        struct stat info {};
        // Programs that come at once may both extend it: to the same size, with zeros.
        if (::fstat(fd, &info) != 0 || (info.st_size < size && ::ftruncate(fd, size) != 0)) {
            ::close(fd);
            return nullptr;
        }
        void *mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (mapped == MAP_FAILED) {
            ::close(fd);
            return nullptr;
        }
        // Kept for the life of the process, like the engine's own lock table.
        return new Table(fd, static_cast<TurnTicket::Row *>(mapped));
    }

    int m_fd;
    TurnTicket::Row *m_rows;
    QMutex m_mutex;
};

void wakeAll(std::uint32_t &word)
{
    ::syscall(SYS_futex, &word, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

} // namespace

TurnTicket::TurnTicket(int fd)
    : m_fd(fd)
{
    struct stat info {};
    Table *table = Table::instance();
    if (::fstat(fd, &info) != 0 || !table || !table->lock())
        return;
    Row *row = table->rowOf(std::uint64_t(info.st_dev), std::uint64_t(info.st_ino));
    if (row) {
        const std::uint32_t ticket = counter(row->next).load();
        // Marked before anybody can see it: a slot nobody holds is a ticket whose program is gone.
        if (filelocks::tryLock(fd, slotOf(ticket)) == filelocks::Lock::Taken) {
            counter(row->next).store(ticket + 1);
            m_row = row;
            m_ticket = ticket;
        }
    }
    table->unlock();
}

TurnTicket::TurnTicket(TurnTicket &&other) noexcept
    : m_fd(other.m_fd)
    , m_row(other.m_row)
    , m_ticket(other.m_ticket)
    , m_done(std::exchange(other.m_done, true))
{
}

TurnTicket::~TurnTicket()
{
    leave();
}

bool TurnTicket::served()
{
    if (!m_row)
        return true;
    for (;;) {
        const std::uint32_t serving = counter(m_row->serving).load();
        if (serving == m_ticket)
            return true;
        if (filelocks::heldByOthers(m_fd, slotOf(serving)))
            return false;
        // Passed over now, or moved on meanwhile: look again.
        if (!passOver(serving) && counter(m_row->serving).load() == serving)
            return false;
    }
}

bool TurnTicket::passOver(std::uint32_t gone)
{
    // Under the table's lock, so that a ticket just handed out, whose slot is locked in the
    // same breath, is never taken for one whose program is gone.
    Table *table = Table::instance();
    if (!table->lock())
        return false;
    const bool passed = counter(m_row->serving).load() == gone && counter(m_row->next).load() != gone
        && !filelocks::heldByOthers(m_fd, slotOf(gone));
    if (passed) {
        counter(m_row->serving).store(gone + 1);
        wakeAll(m_row->serving);
    }
    table->unlock();
    return passed;
}

void TurnTicket::awaitNext(std::chrono::microseconds atMost) const
{
    if (!m_row) {
        QThread::usleep(static_cast<unsigned long>(atMost.count()));
        return;
    }
    const std::uint32_t seen = counter(m_row->serving).load();
    if (seen == m_ticket)
        return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(atMost);
    const timespec timeout{seconds.count(), long(std::chrono::nanoseconds(atMost - seconds).count())};
    // Returns at once when the served ticket moved on meanwhile.
    ::syscall(SYS_futex, &m_row->serving, FUTEX_WAIT, seen, &timeout, nullptr, 0);
}

void TurnTicket::pass()
{
    if (m_done)
        return;
    m_done = true;
    if (!m_row)
        return;
    // Served first, slot freed after: a free slot of the served ticket would be passed over
    // by a waiter, and the next ticket with it.
    std::uint32_t mine = m_ticket;
    counter(m_row->serving).compare_exchange_strong(mine, m_ticket + 1);
    wakeAll(m_row->serving);
    filelocks::unlock(m_fd, slotOf(m_ticket));
}

void TurnTicket::leave()
{
    if (m_done || !m_row) {
        m_done = true;
        return;
    }
    if (counter(m_row->serving).load() == m_ticket) {
        pass();
        return;
    }
    // A ticket that waited: those behind it pass it over once it is served.
    m_done = true;
    filelocks::unlock(m_fd, slotOf(m_ticket));
}

} // namespace orv
