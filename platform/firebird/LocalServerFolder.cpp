/*
 * Opens a private "server" folder inside the lock folder and keeps its descriptor, through which
 * the small files that programs exchange are read, written and deleted. prepare() has to succeed
 * first: openFile() and the remove methods all work relative to m_fd, which is -1 until then. The
 * address and the refusal go through writeWhole(), which swaps a finished file into place, while
 * the process number is written straight into its file. Readers get an empty optional, or 0 for
 * the process number, when there is nothing to read.
 */
#include "platform/firebird/LocalServerFolder.h"

#include "platform/firebird/CheckedFolder.h"
#include "platform/firebird/LocalServerRefusal.h"
#include "platform/rtl/SystemError.h"

#include <QtCore/QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

LocalServerFolder::LocalServerFolder(const QString &lockFolder)
    : m_lockFolder(lockFolder)
    , m_path(lockFolder + QStringLiteral("/server"))
{
}

LocalServerFolder::~LocalServerFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString LocalServerFolder::file(const char *name) const
{
    return m_path + u'/' + QLatin1String(name);
}

bool LocalServerFolder::refuse(QString *why, const QString &text)
{
    *why = text;
    return false;
}

bool LocalServerFolder::prepare(QString *why)
{
    if (m_fd >= 0)
        return true;
    // Walked from / and checked on the way: nobody else can swap or rename it from now on.
    const int lockFd = CheckedFolder::open(m_lockFolder, why);
    if (lockFd < 0)
        return false;
    // EEXIST is the usual case after the first run; whatever already stands under that name is
    // judged below, once it is open.
    if (::mkdirat(lockFd, "server", 0700) != 0 && errno != EEXIST) {
        // Saved before close(), which may change errno.
        const int error = errno;
        ::close(lockFd);
        return refuse(why, LocalServerRefusal::unwritableFolder(m_lockFolder, error));
    }
    m_fd = ::openat(lockFd, "server", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(lockFd);
    struct stat info {};
    // The checks run on the open descriptor, not on the path, so what is checked is what gets
    // used. Mode 0700 passes; 0750 leaves 050 under the mask and is refused.
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        if (m_fd >= 0)
            ::close(m_fd);
        // Back to -1, so that a later prepare() tries again and the destructor closes nothing
        // twice.
        m_fd = -1;
        return refuse(why, LocalServerRefusal::text(LocalServerRefusal::FolderOpenToOthers, {m_path}));
    }
    return true;
}

int LocalServerFolder::openFile(const char *name, int flags) const
{
    // The mode counts only when flags hold O_CREAT.
    return ::openat(m_fd, name, flags | O_NOFOLLOW | O_CLOEXEC, 0600);
}

std::optional<QByteArray> LocalServerFolder::read(const char *name) const
{
    const int fd = openFile(name, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    QByteArray content;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        content.append(buffer, got);
    }
    ::close(fd);
    return content;
}

std::optional<LocalServerFolder::Address> LocalServerFolder::readAddress() const
{
    // "3050 abc\n" gives the words "3050" and "abc". A missing or empty file gives one empty word,
    // and a password with a space in it gives three; both end as no address.
    const QList<QByteArray> words = read("address").value_or(QByteArray()).trimmed().split(' ');
    bool ok = false;
    const int port = words.size() == 2 ? words[0].toInt(&ok) : 0;
    if (!ok || port <= 0 || port > 65535 || words[1].isEmpty())
        return std::nullopt;
    return Address{port, words[1]};
}

bool LocalServerFolder::writeWhole(const char *name, const QByteArray &text, QString *why) const
{
    // Written whole beside it and then given its name: a reader finds the old one or the new.
    const QByteArray temporary = QByteArray(name) + ".new";
    const int fd = openFile(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC);
    // Synced before the rename, so that the final name does not come to stand for content still
    // unwritten.
    bool ok = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (ok && ::renameat(m_fd, temporary.constData(), m_fd, name) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        *why = fileErrorMessage(error);
        ::unlinkat(m_fd, temporary.constData(), 0);
    }
    return ok;
}

bool LocalServerFolder::writeAddress(const Address &address, QString *why) const
{
    return writeWhole("address", QByteArray::number(address.port) + ' ' + address.password + '\n', why);
}

std::optional<QString> LocalServerFolder::readRefusal() const
{
    // No file means no refusal; an empty file still gives a refusal, with empty text.
    const auto text = read("refusal");
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(*text).trimmed();
}

bool LocalServerFolder::writeRefusal(const QString &why) const
{
    QString ignored;
    return writeWhole("refusal", why.toUtf8() + '\n', &ignored);
}

void LocalServerFolder::removeRefusal() const
{
    ::unlinkat(m_fd, "refusal", 0);
}

void LocalServerFolder::removeAddress() const
{
    ::unlinkat(m_fd, "address", 0);
}

pid_t LocalServerFolder::readServerPid() const
{
    // 0 when the file is missing or holds no number.
    return pid_t(read("server.pid").value_or(QByteArray()).trimmed().toInt());
}

void LocalServerFolder::writeServerPid(pid_t pid) const
{
    const QByteArray text = QByteArray::number(pid);
    const int fd = openFile("server.pid", O_WRONLY | O_CREAT | O_TRUNC);
    if (fd >= 0) {
        (void)!::write(fd, text.constData(), size_t(text.size()));
        ::close(fd);
    }
}

void LocalServerFolder::removeServerPid() const
{
    ::unlinkat(m_fd, "server.pid", 0);
}

} // namespace orv
