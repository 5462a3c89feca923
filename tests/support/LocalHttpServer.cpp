/*
 * Serves HTTP from a thread with its own event loop, so that a test can block on its client
 * meanwhile. The constructor moves a Worker to that thread and waits until it listens; after that
 * the sockets are used on that thread alone. The test's calls to setReply() and requests() go
 * straight to the Worker from the caller's thread, which is why the reply and the recorded
 * requests are guarded by m_mutex. Each connection's bytes gather in a buffer until the request is
 * whole; it is then recorded, answered and the connection closed.
 */
#include "LocalHttpServer.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <future>

namespace orv::test {

class LocalHttpServer::Worker : public QObject
{
public:
    // Must run on the worker's thread: the QTcpServer made here, and the sockets it hands out,
    // belong to the thread that creates them. Port 0 lets the system pick a free one, which is
    // returned.
    quint16 listen()
    {
        m_server = new QTcpServer(this);
        m_server->listen(QHostAddress::LocalHost, 0);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            // Several connections may be waiting by the time the signal is handled, so all are
            // taken.
            while (QTcpSocket *socket = m_server->nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
        return m_server->serverPort();
    }

    void setReply(QByteArray body, int status, QByteArray contentType)
    {
        QMutexLocker guard(&m_mutex);
        m_body = std::move(body);
        m_status = status;
        m_contentType = std::move(contentType);
    }

    QList<Request> requests() const
    {
        QMutexLocker guard(&m_mutex);
        return m_requests;
    }

private:
    // Answers once the whole request (headers and the body its length announces) is in.
    void read(QTcpSocket *socket)
    {
        // A request may arrive in pieces, each with a readyRead of its own; the buffer keeps what
        // came before, and the headers are parsed anew each time until the body is complete.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // The 4 is the blank line: with headerEnd at 40 and a length of 10, the request is whole
        // at 54 bytes. Without Content-Length the body counts as empty.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        // The buffer variable refers into this map and may not be used after the removal; the body
        // has been copied out by now.
        m_buffers.remove(socket);

        QByteArray answer;
        {
            // Recorded before the answer is written, so a client that has its reply finds its
            // request in requests(). One lock for both keeps body, status and type from the same
            // setReply().
            QMutexLocker guard(&m_mutex);
            m_requests.append(request);
            answer = "HTTP/1.1 " + QByteArray::number(m_status) + " Status\r\nContent-Type: " + m_contentType
                     + "\r\nContent-Length: " + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n"
                     + m_body;
        }
        socket->write(answer);
        // The close waits until the answer written before it has gone out.
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer *m_server = nullptr;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    mutable QMutex m_mutex;
    QList<Request> m_requests;
    QByteArray m_body;
    int m_status = 200;
    QByteArray m_contentType = "text/xml";
};

LocalHttpServer::LocalHttpServer()
    : m_thread(std::make_unique<QThread>())
    , m_worker(new Worker)
{
    m_worker->moveToThread(m_thread.get());
    // The worker has no parent, as moveToThread() requires, so the end of the thread is what
    // deletes it.
    QObject::connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
    std::promise<quint16> port;
    // Queued, so that listen() runs in the worker's event loop. The captured references stay valid
    // because the constructor waits for the port below.
    QMetaObject::invokeMethod(m_worker, [&] { port.set_value(m_worker->listen()); }, Qt::QueuedConnection);
    m_port = port.get_future().get();
}

LocalHttpServer::~LocalHttpServer()
{
    m_thread->quit();
    // A QThread must not be destroyed while it runs, so the thread's end is awaited before the
    // members go.
    m_thread->wait();
}

QString LocalHttpServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void LocalHttpServer::setReply(QByteArray body, int status, QByteArray contentType)
{
    m_worker->setReply(std::move(body), status, std::move(contentType));
}

QList<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    return m_worker->requests();
}

QList<std::pair<QByteArray, QByteArray>> LocalHttpServer::formFields(const Request &request)
{
    QList<std::pair<QByteArray, QByteArray>> fields;
    const QRegularExpression boundaryPattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const auto match = boundaryPattern.match(QString::fromLatin1(request.headers.value("content-type")));
    if (!match.hasMatch())
        return fields;
    const QByteArray boundary = "--" + match.captured(1).toLatin1();
    qsizetype start = request.body.indexOf(boundary);
    while (start >= 0) {
        start += boundary.size();
        // After the last boundary comes "--", which ends the list; a body that breaks off before a
        // further boundary ends it too, without its unfinished part.
        if (request.body.mid(start, 2) == "--")
            break;
        const qsizetype next = request.body.indexOf(boundary, start);
        if (next < 0)
            break;
        const QByteArray part = request.body.mid(start, next - start);
        const qsizetype headerEnd = part.indexOf("\r\n\r\n");
        const QRegularExpression namePattern(QStringLiteral("name=\"([^\"]*)\""));
        const auto name = namePattern.match(QString::fromLatin1(part.left(headerEnd)));
        QByteArray value = part.mid(headerEnd + 4);
        if (value.endsWith("\r\n"))
            value.chop(2);
        fields.append({name.captured(1).toLatin1(), value});
        start = next;
    }
    return fields;
}

} // namespace orv::test
