#include "platform/firebird/LocalServerFolder.h"

#include "platform/firebird/LocalServerRefusal.h"
#include "platform/rtl/SystemError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

// Makes the folder, and those above it that are missing; false, with why, naming the folder
// in which one could not be made.
bool makeFolder(const QString &path, mode_t mode, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), mode) == 0 || errno == EEXIST)
        return true;
    int error = errno;
    QString parent = QFileInfo(path).absolutePath();
    // A file stands where a folder above should be: it is the one named.
    while (error == ENOTDIR && !QFileInfo::exists(parent) && QFileInfo(parent).absolutePath() != parent)
        parent = QFileInfo(parent).absolutePath();
    if (error == ENOENT && parent != path) {
        if (!makeFolder(parent, 0777, why))
            return false;
        if (::mkdir(name.constData(), mode) == 0 || errno == EEXIST)
            return true;
        error = errno;
    }
    *why = LocalServerRefusal::unwritableFolder(parent, error);
    return false;
}

} // namespace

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
    if (!makeFolder(m_lockFolder, 0700, why))
        return false;
    // A link another user made (in /tmp, say) is theirs to point elsewhere: followed only
    // when it is the user's own or the administrator's.
    struct stat link {};
    if (::lstat(QFile::encodeName(m_lockFolder).constData(), &link) == 0 && S_ISLNK(link.st_mode)
        && link.st_uid != ::geteuid() && link.st_uid != 0)
        return refuse(why, LocalServerRefusal::anotherUsersFolder(m_lockFolder, link.st_uid));
    // The folder opened is the folder checked, whatever its path leads to later.
    const int lockFd = ::open(QFile::encodeName(m_lockFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd < 0)
        return refuse(why, LocalServerRefusal::unwritableFolder(m_lockFolder, errno));
    struct stat info {};
    ::fstat(lockFd, &info);
    if (info.st_uid != ::geteuid()) {
        ::close(lockFd);
        return refuse(why, LocalServerRefusal::anotherUsersFolder(m_lockFolder, info.st_uid));
    }
    if ((info.st_mode & 022) != 0) {
        ::close(lockFd);
        return refuse(why, LocalServerRefusal::text(LocalServerRefusal::FolderWritableByOthers, {m_lockFolder}));
    }
    if (::mkdirat(lockFd, "server", 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        ::close(lockFd);
        return refuse(why, LocalServerRefusal::unwritableFolder(m_lockFolder, error));
    }
    m_fd = ::openat(lockFd, "server", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(lockFd);
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return refuse(why, LocalServerRefusal::text(LocalServerRefusal::FolderOpenToOthers, {m_path}));
    }
    return true;
}

int LocalServerFolder::openFile(const char *name, int flags) const
{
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
