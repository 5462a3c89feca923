#include "platform/firebird/WriteTurn.h"

#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/LockFolderClaim.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace orv {

namespace {

// Just below the bytes that stand for lock folders (LockFolderClaim).
constexpr off_t TurnByte = (off_t(1) << 62) - 1;

// The turns this process holds: by file, the descriptor whose lock is the turn, the thread
// holding it and how many times over.
struct Held {
    int fd = -1;
    Qt::HANDLE thread = nullptr;
    int depth = 0;
};

QMutex heldMutex;
QHash<QString, Held> held;

bool lockTurn(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = TurnByte;
    lock.l_len = 1;
    int result;
    do {
        result = ::fcntl(fd, F_OFD_SETLK, &lock);
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

enum class Taken { Yes, Busy, NoLocks };

Taken tryTake(const QString &file)
{
    const QMutexLocker locker(&heldMutex);
    const auto found = held.find(file);
    if (found != held.end()) {
        if (found->thread != QThread::currentThreadId())
            return Taken::Busy;
        ++found->depth;
        return Taken::Yes;
    }
    // A write lock needs a descriptor open for writing; nothing is written through it.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Taken::NoLocks;   // the engine says what is wrong with the file
    if (lockTurn(fd, F_WRLCK)) {
        held.insert(file, {fd, QThread::currentThreadId(), 1});
        return Taken::Yes;
    }
    const int error = errno;
    ::close(fd);
    // Held elsewhere, or a file system that keeps no such locks (then there is nobody to wait for).
    return error == EAGAIN || error == EACCES ? Taken::Busy : Taken::NoLocks;
}

} // namespace

WriteTurn::WriteTurn(const IBDatabase &database, std::chrono::milliseconds bound)
    : WriteTurn(database.databaseName(), bound)
{
}

WriteTurn::WriteTurn(const QString &databaseName, std::chrono::milliseconds bound)
{
    if (!LockFolderClaim::isLocalDatabase(databaseName))
        return;
    QElapsedTimer waited;
    waited.start();
    // Polled: a blocking lock could not be given up at the bound.
    for (unsigned long pause = 100;; pause = std::min(pause * 2, 2000UL)) {
        switch (tryTake(databaseName)) {
        case Taken::Yes:
            m_file = databaseName;
            return;
        case Taken::NoLocks:
            return;
        case Taken::Busy:
            break;
        }
        if (waited.elapsed() >= bound.count())
            IBError::raise(QStringLiteral("Outro programa está gravando no banco de dados %1 há mais de %2 segundos "
                                          "(uma sincronização ou outra estação). Nada foi gravado; tente novamente "
                                          "em instantes.")
                               .arg(databaseName)
                               .arg(bound.count() / 1000));
        QThread::usleep(pause);
    }
}

WriteTurn::~WriteTurn()
{
    if (m_file.isEmpty())
        return;
    const QMutexLocker locker(&heldMutex);
    const auto found = held.find(m_file);
    if (found == held.end() || --found->depth > 0)
        return;
    ::close(found->fd);   // the lock goes with its open file description
    held.erase(found);
}

} // namespace orv
