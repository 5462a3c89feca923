#include "platform/firebird/LockFolderClaim.h"

#include "platform/firebird/FileByteLocks.h"
#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/firebird/IBError.h"

#include <QtCore/QFile>

#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

// The bytes that stand for lock folders lie far past any real file size; the folder's
// identity picks one of 2^60 of them.
constexpr off_t RegionStart = off_t(1) << 62;
constexpr std::uint64_t RegionSize = std::uint64_t(1) << 60;

std::uint64_t mix(std::uint64_t x)
{
    // splitmix64's finaliser: every bit of the folder's identity moves the byte.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The byte of this process's lock folder: the folder as a file (device and inode), so that
// two spellings of one folder agree; its path when it cannot be looked at.
off_t folderByte()
{
    const QByteArray folder = QFile::encodeName(firebirdLockFolder());
    std::uint64_t identity = 0;
    struct stat info {};
    if (::stat(folder.constData(), &info) == 0) {
        identity = mix(std::uint64_t(info.st_dev)) ^ std::uint64_t(info.st_ino);
    } else {
        for (const char c : folder)
            identity = mix(identity ^ static_cast<unsigned char>(c));
    }
    return RegionStart + off_t(mix(identity) % RegionSize);
}

} // namespace

bool LockFolderClaim::isLocalDatabase(const QString &databaseName)
{
    if (databaseName.contains(QLatin1String("://")) || databaseName.startsWith(QLatin1String("\\\\")))
        return false;
    // "host:path" and "host/port:path": a colon before the first folder separator.
    const qsizetype colon = databaseName.indexOf(u':');
    return colon < 0 || databaseName.left(colon).contains(u'/');
}

LockFolderClaim::LockFolderClaim(const QString &databaseName)
{
    if (!isLocalDatabase(databaseName))
        return;
    ensureFirebirdEnvironment();
    m_fd = ::open(QFile::encodeName(databaseName).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;  // the engine says what is wrong with the name

    // Claim first, then look: of two processes that come at once with different folders, at
    // least the second sees the first.
    const off_t mine = folderByte();
    if (filelocks::tryLock(m_fd, mine, 1, true) != filelocks::Lock::Taken) {
        // Nobody takes a write lock there: a refusal means the file system keeps no such locks.
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    if (!filelocks::heldByOthers(m_fd, RegionStart, mine - RegionStart)
        && !filelocks::heldByOthers(m_fd, mine + 1, RegionStart + off_t(RegionSize) - mine - 1))
        return;

    ::close(m_fd);
    m_fd = -1;
    IBError::raise(QStringLiteral("O banco de dados %1 está aberto por outro programa que usa outra pasta de "
                                  "bloqueio do Firebird (FIREBIRD_LOCK), talvez de outro usuário. Dois programas "
                                  "só podem usar o mesmo arquivo ao mesmo tempo com a mesma pasta de bloqueio; "
                                  "feche o outro programa e tente de novo.")
                       .arg(databaseName));
}

LockFolderClaim::~LockFolderClaim()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace orv
