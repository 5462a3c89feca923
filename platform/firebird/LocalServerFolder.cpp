#include "platform/firebird/LocalServerFolder.h"

#include "platform/rtl/SystemError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(strerror(error));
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
    const QByteArray lock = QFile::encodeName(m_lockFolder);
    QDir().mkpath(QFileInfo(m_lockFolder).absolutePath());
    if (::mkdir(lock.constData(), 0700) != 0 && errno != EEXIST)
        return refuse(why, QStringLiteral("Não foi possível criar a pasta %1: %2").arg(m_lockFolder, systemReason(errno)));
    // The folder opened is the folder checked, whatever its path leads to later.
    const int lockFd = ::open(lock.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd < 0)
        return refuse(why, QStringLiteral("Não foi possível abrir a pasta %1: %2").arg(m_lockFolder, systemReason(errno)));
    struct stat info {};
    ::fstat(lockFd, &info);
    if (info.st_uid != ::geteuid()) {
        ::close(lockFd);
        return refuse(why, QStringLiteral("A pasta de bloqueio %1 é de outro usuário, que poderia trocar nela o servidor do "
                                          "banco de dados por outro; escolha uma pasta só sua em FIREBIRD_LOCK, ou peça ao "
                                          "administrador que apague esta.")
                               .arg(m_lockFolder));
    }
    if ((info.st_mode & 022) != 0) {
        ::close(lockFd);
        return refuse(why, QStringLiteral("Outros usuários podem gravar na pasta de bloqueio %1 e poderiam trocar nela o "
                                          "servidor do banco de dados por outro; tire deles essa permissão (chmod go-w %1) "
                                          "ou escolha outra pasta em FIREBIRD_LOCK.")
                               .arg(m_lockFolder));
    }
    if (::mkdirat(lockFd, "server", 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        ::close(lockFd);
        return refuse(why, QStringLiteral("Não foi possível criar a pasta %1: %2").arg(m_path, systemReason(error)));
    }
    m_fd = ::openat(lockFd, "server", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(lockFd);
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return refuse(why, QStringLiteral("A pasta %1 não é só deste usuário (outro usuário poderia ler ou trocar o endereço "
                                          "do servidor do banco de dados); apague-a ou escolha outra pasta de bloqueio "
                                          "(FIREBIRD_LOCK).")
                               .arg(m_path));
    }
    return true;
}

int LocalServerFolder::openFile(const char *name, int flags) const
{
    return ::openat(m_fd, name, flags | O_NOFOLLOW | O_CLOEXEC, 0600);
}

QByteArray LocalServerFolder::read(const char *name) const
{
    const int fd = openFile(name, O_RDONLY);
    if (fd < 0)
        return {};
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
    const QList<QByteArray> words = read("address").trimmed().split(' ');
    bool ok = false;
    const int port = words.size() == 2 ? words[0].toInt(&ok) : 0;
    if (!ok || port <= 0 || port > 65535 || words[1].isEmpty())
        return std::nullopt;
    return Address{port, words[1]};
}

bool LocalServerFolder::writeAddress(const Address &address, QString *why) const
{
    // Written whole beside it and then given its name: a reader finds the old one or the new.
    const QByteArray text = QByteArray::number(address.port) + ' ' + address.password + '\n';
    const int fd = openFile("address.new", O_WRONLY | O_CREAT | O_TRUNC);
    bool ok = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (ok && ::renameat(m_fd, "address.new", m_fd, "address") != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        *why = fileErrorMessage(error);
        ::unlinkat(m_fd, "address.new", 0);
    }
    return ok;
}

void LocalServerFolder::removeAddress() const
{
    ::unlinkat(m_fd, "address", 0);
}

pid_t LocalServerFolder::readServerPid() const
{
    return pid_t(read("server.pid").trimmed().toInt());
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

QString LocalServerFolder::logTail(int lines) const
{
    const int fd = openFile("server.log", O_RDONLY);
    if (fd < 0)
        return {};
    const off_t keep = 4096;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, std::max<off_t>(0, size - keep), SEEK_SET);
    QByteArray tail(keep, '\0');
    const ssize_t got = ::read(fd, tail.data(), size_t(keep));
    ::close(fd);
    tail.truncate(std::max<ssize_t>(0, got));
    QStringList all = QString::fromLocal8Bit(tail).split(u'\n', Qt::SkipEmptyParts);
    return all.mid(std::max<qsizetype>(0, all.size() - lines)).join(u'\n');
}

} // namespace orv
