/*
 * Appends bytes under an exclusive flock and takes a partial append back. appendFile opens the
 * file, waits for the lock, notes the size, then writes and syncs; a failure in those last two
 * steps cuts the file to the noted size. The scope guard closes the descriptor on every return
 * after a successful open, which also gives up the lock.
 */
#include "platform/rtl/AppendFile.h"

#include "platform/rtl/SystemError.h"

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

bool failed(int code, QString *error)
{
    if (error)
        *error = fileErrorMessage(code);
    return false;
}

// Every byte written, or the error that stopped the write.
int writeAll(int fd, QByteArrayView data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so it counts as a full disk.
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

} // namespace

bool appendFile(const QString &fileName, QByteArrayView data, QString *error)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return failed(errno, error);
    const auto close = qScopeGuard([fd] { ::close(fd); });
    int code = 0;
    // A signal can break the wait for the lock; only EINTR asks again.
    while ((code = ::flock(fd, LOCK_EX) == 0 ? 0 : errno) == EINTR) {
    }
    if (code != 0)
        return failed(code, error);
    // Under the lock the end stays where it is until this write is done or taken back.
    struct stat before {};
    if (::fstat(fd, &before) != 0)
        return failed(errno, error);
    code = writeAll(fd, data);
    if (code == 0 && ::fdatasync(fd) != 0)
        code = errno;
    if (code != 0) {
        // code keeps the first error, whatever this cleanup does to errno.
        if (::ftruncate(fd, before.st_size) == 0)
            ::fdatasync(fd);
        return failed(code, error);
    }
    return true;
}

} // namespace orv
