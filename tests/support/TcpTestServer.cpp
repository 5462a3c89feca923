/*
 * Accepts loopback connections on one thread and hands each to serve() on another, recording the
 * requests read. A pipe ties the threads together: stop() writes one byte that nobody reads, so it
 * stays readable and wakes every poll on it, now or later. One mutex guards the connection
 * threads, another the recorded requests.
 */
#include "tests/support/TcpTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace orv::test {

TcpTestServer::TcpTestServer()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the kernel picks a free one; getsockname() then tells which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len) != 0
        || ::pipe2(m_wake, O_CLOEXEC) != 0)
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    m_port = ntohs(addr.sin_port);
    // Started last, because the loop polls the listening socket and the pipe at once.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

TcpTestServer::~TcpTestServer()
{
    stop();
}

void TcpTestServer::stop()
{
    // A derived destructor calls this before the base one does; the second call finds the flag set
    // and returns.
    if (m_stopping.exchange(true))
        return;
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(m_wake[1], &byte, 1);
    // The acceptor ends first, so no connection can be added once the list is taken below. A
    // serve() that waits on something other than the pipe holds up the joins.
    m_acceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(m_mutex);
        connections.swap(m_connections);
    }
    for (std::thread &t : connections)
        t.join();
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

QString TcpTestServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QList<HttpRequestRecord> TcpTestServer::requests() const
{
    std::lock_guard lock(m_requestsMutex);
    return m_requests;
}

void TcpTestServer::acceptLoop()
{
    for (;;) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        // Checked before accepting, so a stop wins over a connection that arrives with it.
        if (fds[1].revents)
            return;
        const int socket = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        std::lock_guard lock(m_mutex);
        m_connections.emplace_back([this, socket] {
            serve(socket);
            ::close(socket);
        });
    }
}

bool TcpTestServer::waitForStop(int ms) const
{
    pollfd fd{m_wake[0], POLLIN, 0};
    return ::poll(&fd, 1, ms) > 0;
}

std::optional<HttpRequestRecord> TcpTestServer::readRequest(int socket)
{
    QByteArray received;
    const auto receive = [&] {
        pollfd fds[2] = {{socket, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // Ten seconds for each read, not for the whole request; a stop ends the wait early.
        if (::poll(fds, 2, 10000) <= 0 || fds[1].revents)
            return false;
        char buffer[4096];
        const auto n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        received.append(buffer, n);
        return true;
    };
    while (!received.contains("\r\n\r\n")) {
        if (!receive())
            return std::nullopt;
    }
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    const QByteArray head = received.left(headEnd);
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() < 2)
        return std::nullopt;
    HttpRequestRecord request{first[0], first[1], {}, {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The blank line takes 4 bytes: with headEnd 60 and a Content-Length of 5, reading goes on
    // until 69 bytes are in. Without the header the length is 0.
    while (received.size() < headEnd + 4 + length) {
        if (!receive())
            return std::nullopt;
    }
    request.body = received.mid(headEnd + 4, length);
    // Only a complete request is recorded; one cut short leaves no trace.
    std::lock_guard lock(m_requestsMutex);
    m_requests.append(request);
    return request;
}

bool TcpTestServer::writeAll(int socket, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // send() may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed peer
        // into an error instead of a SIGPIPE that would end the test program.
        const auto n = ::send(socket, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace orv::test
