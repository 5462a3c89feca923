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

// The sockets a process holds, as its descriptors name them: "socket:[inode]".
QSet<QByteArray> socketsOf(const QString &proc)
{
    QSet<QByteArray> sockets;
    const QString descriptors = proc + QStringLiteral("/fd");
    for (const QString &name : QDir(descriptors).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64];
        const ssize_t length = ::readlink(QFile::encodeName(descriptors + u'/' + name).constData(), target, sizeof target);
        if (length > 0 && QByteArrayView(target, length).startsWith("socket:["))
            sockets.insert(QByteArray(target, length));
    }
    return sockets;
}

// The rows of a table of TCP sockets (`/proc/<pid>/net/tcp`, a process's view of it, or the
// IPv6 one), each split into its fields: "sl local rem st ... uid timeout inode" (fields 1, 2,
// 3, 7 and 9 read here).
QList<QList<QByteArray>> tcpTable(const QString &file)
{
    QFile table(file);
    QList<QList<QByteArray>> rows;
    if (!table.open(QIODevice::ReadOnly))
        return rows;
    for (const QByteArray &line : table.readAll().split('\n')) {
        QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 9)
            rows.append(std::move(fields));
    }
    return rows;
}

QByteArray loopbackAddress(int port)
{
    return "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
}

QByteArray socketName(const QByteArray &inode)
{
    return "socket:[" + inode + ']';
}

// How an IPv6 socket names 127.0.0.1 (::ffff:127.0.0.1) before the port.
constexpr QByteArrayView MappedLoopback = "0000000000000000FFFF0000";

constexpr QByteArrayView Listening = "0A";
constexpr QByteArrayView Established = "01";
constexpr QByteArrayView SynSent = "02";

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
    const QString proc = QStringLiteral("/proc/%1").arg(process);
    const QByteArray local = loopbackAddress(port);
    QSet<QByteArray> listeners;
    for (const QList<QByteArray> &row : tcpTable(proc + QStringLiteral("/net/tcp")))
        if (row[1] == local && row[3] == Listening)
            listeners.insert(socketName(row[9]));
    return !listeners.isEmpty() && socketsOf(proc).intersects(listeners);
}

bool loopbackPeersOf(int port, int process)
{
    const QByteArray server = loopbackAddress(port);
    const QList<QList<QByteArray>> table = tcpTable(QStringLiteral("/proc/self/net/tcp"));
    const QSet<QByteArray> own = socketsOf(QStringLiteral("/proc/self"));
    // This process's ends of its lines to the port, by their own addresses.
    QSet<QByteArray> ends;
    for (const QList<QByteArray> &row : table)
        if (row[2] == server && row[3] == Established && own.contains(socketName(row[9])))
            ends.insert(row[1]);
    if (ends.isEmpty())
        return false;
    // The other end of each: the socket the port's listener gave it.
    QSet<QByteArray> peers;
    for (const QList<QByteArray> &row : table)
        if (row[1] == server && ends.contains(row[2]))
            peers.insert(socketName(row[9]));
    return socketsOf(QStringLiteral("/proc/%1").arg(process)).contains(peers) && peers.size() >= ends.size();
}

QMap<uid_t, int> loopbackClientsByUser(int port)
{
    // A client's end has the port as its remote one; IPv4 on either table (an IPv6 socket
    // reaches 127.0.0.1 as ::ffff:127.0.0.1).
    const QByteArray server = loopbackAddress(port);
    const QByteArray mapped = MappedLoopback.toByteArray() + server;
    QMap<uid_t, int> clients;
    for (const QString &file : {QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")}) {
        for (const QList<QByteArray> &row : tcpTable(file)) {
            // Established or on its way there: not a listener nor a closing end.
            if ((row[2] == server || row[2] == mapped) && (row[3] == Established || row[3] == SynSent))
                ++clients[uid_t(row[7].toUInt())];
        }
    }
    return clients;
}

} // namespace orv
