#include "platform/firebird/LoopbackPort.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orv {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<in_port_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool loopbackAnswers(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

bool loopbackListenerOf(int port, int process)
{
    // The process's own view of the table of TCP sockets: "sl local rem st ... uid timeout inode".
    const QString proc = QStringLiteral("/proc/%1").arg(process);
    QFile table(proc + QStringLiteral("/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    QSet<QByteArray> listeners;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 9 && fields[1] == local && fields[3] == "0A")
            listeners.insert("socket:[" + fields[9] + ']');
    }
    if (listeners.isEmpty())
        return false;
    const QString descriptors = proc + QStringLiteral("/fd");
    for (const QString &name : QDir(descriptors).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64];
        const ssize_t length = ::readlink(QFile::encodeName(descriptors + u'/' + name).constData(), target, sizeof target);
        if (length > 0 && listeners.contains(QByteArray(target, length)))
            return true;
    }
    return false;
}

QMap<uid_t, int> loopbackClientsByUser(int port)
{
    // "sl local rem st ... uid ...": a client's end has the port as its remote one; IPv4 on
    // either table (an IPv6 socket reaches 127.0.0.1 as ::ffff:127.0.0.1).
    const QByteArray hexPort = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    QMap<uid_t, int> clients;
    for (const char *name : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile table{QLatin1String(name)};
        if (!table.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            const QByteArray &remote = fields.value(2);
            // Established or on its way there (SYN_SENT 02): not a listener nor a closing end.
            if (fields.size() > 7 && remote.endsWith(hexPort)
                && (remote.startsWith("0100007F:") || remote.startsWith("0000000000000000FFFF00000100007F:"))
                && (fields[3] == "01" || fields[3] == "02"))
                ++clients[uid_t(fields[7].toUInt())];
        }
    }
    return clients;
}

} // namespace orv
