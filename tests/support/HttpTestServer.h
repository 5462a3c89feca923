#pragma once

#include "tests/support/TcpTestServer.h"

#include <QtCore/QList>
#include <QtCore/QPair>

namespace orv::test {

// What the server answers for a path.
struct HttpResponse
{
    enum class Delivery {
        Whole,      // with Content-Length
        CutShort,   // no Content-Length, half the body, then the connection closes
        Stall,      // Content-Length and half the body, then silence until the server stops
    };

    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    Delivery delivery = Delivery::Whole;
};

// A small HTTP/1.1 server on 127.0.0.1: a request for a path (the query is not part of it),
// whatever its method, gets the response set for it, any other path a 404. One request per
// connection.
class HttpTestServer : public TcpTestServer
{
public:
    ~HttpTestServer() override;

    void setResponse(const QByteArray &path, const HttpResponse &response);

protected:
    void serve(int socket) override;

private:
    std::mutex m_responsesMutex;
    QHash<QByteArray, HttpResponse> m_responses;
};

// The fields of a multipart/form-data body, in order: (name, value).
QList<QPair<QByteArray, QByteArray>> formFields(const HttpRequestRecord &request);

// A forwarding HTTP proxy on 127.0.0.1 that wants Basic authentication: without the right
// credentials it answers 407 with a Proxy-Authenticate challenge.
class HttpTestProxy : public TcpTestServer
{
public:
    HttpTestProxy(QByteArray user, QByteArray password);
    ~HttpTestProxy() override;

    // Requests it passed on to the server.
    int forwarded() const { return m_forwarded; }

protected:
    void serve(int socket) override;

private:
    QByteArray m_credentials;
    std::atomic<int> m_forwarded = 0;
};

} // namespace orv::test
