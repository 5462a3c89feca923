#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <atomic>
#include <optional>
#include <mutex>
#include <thread>
#include <vector>

namespace orv::test {

// One HTTP request as a test server read it: header names in lower case.
struct HttpRequestRecord
{
    QByteArray method;
    QByteArray target;    // as sent: a path, or an absolute address to a proxy
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;      // as long as its Content-Length says
};

// A TCP server on 127.0.0.1 (a port of its own) that serves every connection on a thread
// of its own, so that a test can run the program under test, in-process or as a process,
// while it answers. Stopping (or destroying) it closes the connections it still holds.
class TcpTestServer
{
public:
    TcpTestServer();
    virtual ~TcpTestServer();
    TcpTestServer(const TcpTestServer &) = delete;
    TcpTestServer &operator=(const TcpTestServer &) = delete;

    quint16 port() const { return m_port; }
    QString address() const;   // "http://127.0.0.1:<port>"

    QList<HttpRequestRecord> requests() const;

protected:
    // Serves one connection; the socket is closed when it returns.
    virtual void serve(int socket) = 0;
    // Call at the end of the derived destructor: no connection reaches a half-gone object.
    void stop();

    // Reads a request's head and the body its Content-Length announces; records it.
    std::optional<HttpRequestRecord> readRequest(int socket);
    static bool writeAll(int socket, const QByteArray &bytes);
    // Waits until the server stops or the time passes; true when it stopped.
    bool waitForStop(int ms) const;

private:
    void acceptLoop();

    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    std::atomic<bool> m_stopping = false;
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<std::thread> m_connections;
    mutable std::mutex m_requestsMutex;
    QList<HttpRequestRecord> m_requests;
};

} // namespace orv::test
