#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QString>

#include <memory>

class QThread;
class QTcpServer;

namespace orv::test {

// An HTTP server on 127.0.0.1 (a free port) for the tests of the programs' HTTP clients. It
// runs on a thread of its own, so a client may wait for it on the test's thread; it answers
// every request with the reply set last and keeps what it was asked.
class LocalHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target;                     // path and query
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };

    LocalHttpServer();
    ~LocalHttpServer();

    // "http://127.0.0.1:<port>"
    QString url() const;
    void setReply(QByteArray body, int status = 200, QByteArray contentType = "text/xml");
    QList<Request> requests() const;

    // The fields of a multipart/form-data body, in order: (name, value).
    static QList<std::pair<QByteArray, QByteArray>> formFields(const Request &request);

private:
    class Worker;
    std::unique_ptr<QThread> m_thread;
    Worker *m_worker = nullptr;
    quint16 m_port = 0;
};

} // namespace orv::test
