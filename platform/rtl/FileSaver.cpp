/*
 * Writes a file through a temporary one in the same folder and renames it over the target at the
 * end. open creates the temporary file, writeData gathers small pieces in m_buffer, drain hands
 * them to writeThrough, and commit flushes, syncs, closes and renames in that order. The first
 * error goes through fail, which sets m_failed; from then on writeData refuses data and commit
 * only cleans up. discard closes and removes whatever is left, both in commit and in the
 * destructor.
 */
#include "platform/rtl/FileSaver.h"

#include "platform/rtl/SystemError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orv {

namespace {

// A PDF writer hands over a few bytes at a time; they go to the disk in pieces of this size.
constexpr qsizetype bufferSize = 64 * 1024;
constexpr int nameAttempts = 100;

QByteArray temporaryName(const QByteArray &target)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = target + '.';
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

// Qt's owner, group and other flags as the bits of a file's mode.
mode_t modeOf(QFileDevice::Permissions permissions)
{
    const int p = permissions.toInt();
    // Qt holds a hex digit for each of owner, user, group and other; the user digit is left out,
    // so 0x6644 gives 0644.
    return mode_t(((p >> 12) & 7) << 6 | ((p >> 4) & 7) << 3 | (p & 7));
}

} // namespace

FileSaver::FileSaver(const QString &fileName)
{
    // Saving over a link replaces what it points to, as the link stays.
    const QFileInfo info(fileName);
    m_fileName = info.isSymLink() ? info.symLinkTarget() : fileName;
}

FileSaver::~FileSaver()
{
    discard();
}

bool FileSaver::open(OpenMode mode)
{
    if (m_descriptor >= 0 || (mode & (ReadOnly | Append)) || !(mode & WriteOnly)) {
        setErrorString(QStringLiteral("O arquivo %1 só pode ser aberto uma vez, para gravação.").arg(m_fileName));
        return false;
    }
    const QByteArray target = QFile::encodeName(m_fileName);
    for (int attempt = 0; m_descriptor < 0; ++attempt) {
        m_temporary = temporaryName(target);
        // O_EXCL makes a name already in use fail with EEXIST, the only error that draws another
        // name.
        m_descriptor = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_descriptor < 0 && (errno != EEXIST || attempt == nameAttempts)) {
            // errno is read before other calls can change it, and the name is cleared so that
            // discard unlinks no file this object did not create.
            const int error = errno;
            m_temporary.clear();
            return fail(error);
        }
    }
    // The new file keeps the access rights of the one it replaces.
    struct stat existing;
    if (::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(m_descriptor, existing.st_mode & 07777);
    m_buffer.reserve(bufferSize);
    return QIODevice::open(mode | Unbuffered);
}

bool FileSaver::commit()
{
    if (m_descriptor < 0 && !m_failed)
        setErrorString(QStringLiteral("O arquivo %1 não foi aberto para gravação.").arg(m_fileName));
    if (m_descriptor < 0 || m_failed) {
        discard();
        QIODevice::close();
        return false;
    }
    // Unless the sync is left to the caller, it comes before the rename, so that a crash does not
    // leave the name on data that never reached the disk.
    bool whole = drain() && (!m_permissions || ::fchmod(m_descriptor, modeOf(*m_permissions)) == 0 || fail(errno));
    whole = whole && (!m_syncOnCommit || ::fsync(m_descriptor) == 0 || fail(errno));
    const int descriptor = std::exchange(m_descriptor, -1);
    // close stands first in the condition so that it runs after an earlier failure too.
    whole = (::close(descriptor) == 0 || fail(errno)) && whole;
    whole = whole
            && (std::rename(m_temporary.constData(), QFile::encodeName(m_fileName).constData()) == 0 || fail(errno));
    // After the rename the temporary name is gone, and clearing it keeps discard from unlinking
    // it.
    if (whole)
        m_temporary.clear();
    discard();
    QIODevice::close();
    return whole;
}

qint64 FileSaver::readData(char *, qint64)
{
    return -1;
}

qint64 FileSaver::writeData(const char *data, qint64 size)
{
    if (m_failed || m_descriptor < 0)
        return -1;
    // Held bytes go out before a large piece bypasses the buffer, which keeps the order. With
    // 60000 bytes held, 10000 more would pass 65536, so the 60000 are written and the 10000 held.
    if (m_buffer.size() + size > bufferSize && !drain())
        return -1;
    if (size >= bufferSize)
        return writeThrough(data, size) ? size : -1;
    m_buffer.append(data, size);
    return size;
}

bool FileSaver::fail(int error)
{
    if (!m_failed) {
        m_failed = true;
        setErrorString(fileErrorMessage(error));
    }
    return false;
}

bool FileSaver::writeThrough(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_descriptor, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return fail(errno);
        if (written == 0)
            return fail(ENOSPC);   // a regular file takes nothing more only when the disk is full
        data += written;
        size -= written;
    }
    return true;
}

bool FileSaver::drain()
{
    const bool written = writeThrough(m_buffer.constData(), m_buffer.size());
    m_buffer.resize(0);   // the room stays for the next piece
    return written;
}

void FileSaver::discard()
{
    // Both fields are reset as they are used, so a second call does nothing.
    if (m_descriptor >= 0)
        ::close(std::exchange(m_descriptor, -1));
    if (!m_temporary.isEmpty())
        ::unlink(std::exchange(m_temporary, QByteArray()).constData());
    m_buffer.clear();
}

} // namespace orv
