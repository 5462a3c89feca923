/*
 * Answers HTTP requests over plain sockets, once as a server with responses set by the test and
 * once as a proxy that demands credentials before it forwards. Both classes do their work in
 * serve(), which reads one request from a connected socket and writes one answer, with head()
 * building the part before the body. A test may set a response while a request is being served, so
 * both sides take m_responsesMutex. formFields() works apart from the sockets, on a request
 * already recorded.
 */
#include "tests/support/HttpTestServer.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orv::test {

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    default: return "Status";
    }
}

// Ends with the blank line that closes the headers, so a caller appends the body directly.
// "Connection: close" is what lets an answer do without Content-Length: the client then takes the
// close as the end of the body.
QByteArray head(int status, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    for (const auto &[name, value] : headers)
        text += name + ": " + value + "\r\n";
    return text + "Connection: close\r\n\r\n";
}

} // namespace

HttpTestServer::~HttpTestServer()
{
    // Stops here rather than in the base destructor: by then the responses and their mutex would
    // be gone and serve() would no longer be this class's.
    stop();
}

void HttpTestServer::setResponse(const QByteArray &path, const HttpResponse &response)
{
    std::lock_guard lock(m_responsesMutex);
    m_responses.insert(path, response);
}

void HttpTestServer::serve(int socket)
{
    const auto request = readRequest(socket);
    if (!request)
        return;
    // The query is cut off before the lookup: "/a?x=1" finds the response set for "/a".
    const qsizetype query = request->target.indexOf('?');
    const QByteArray path = query < 0 ? request->target : request->target.left(query);
    HttpResponse response{404, "not found", {}, HttpResponse::Delivery::Whole};
    {
        // The response is copied under the lock and sent after it is released, so a stalled answer
        // does not hold up setResponse(). A path with no entry keeps the 404 passed as the
        // default.
        std::lock_guard lock(m_responsesMutex);
        response = m_responses.value(path, response);
    }
    auto headers = response.headers;
    const QByteArray &body = response.body;
    // Rounded down: a body of 5 bytes is cut after 2.
    const qsizetype half = body.size() / 2;
    switch (response.delivery) {
    case HttpResponse::Delivery::Whole:
        headers.append({"Content-Length", QByteArray::number(body.size())});
        writeAll(socket, head(response.status, headers) + body);
        break;
    case HttpResponse::Delivery::CutShort:
        writeAll(socket, head(response.status, headers) + body.left(half));
        break;
    case HttpResponse::Delivery::Stall:
        // The length promises the whole body, so the client keeps waiting for the second half
        // while the socket stays open.
        headers.append({"Content-Length", QByteArray::number(body.size())});
        writeAll(socket, head(response.status, headers) + body.left(half));
        waitForStop(60000);
        break;
    }
}

QList<QPair<QByteArray, QByteArray>> formFields(const HttpRequestRecord &request)
{
    QList<QPair<QByteArray, QByteArray>> fields;
    static const QRegularExpression boundaryPattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    static const QRegularExpression namePattern(QStringLiteral("name=\"([^\"]*)\""));
    const auto boundary = boundaryPattern.match(QString::fromLatin1(request.headers.value("content-type")));
    if (!boundary.hasMatch())
        return fields;
    const QByteArray separator = "--" + boundary.captured(1).toLatin1();
    // Each part lies between two separators: its headers, a blank line, its value, CR LF.
    for (qsizetype start = request.body.indexOf(separator); start >= 0;) {
        start += separator.size();
        const qsizetype next = request.body.indexOf(separator, start);
        // The last separator is followed by "--" and ends the list, as does a part with no
        // separator after it. With the boundary X, "--X", a part named a holding 1, then "--X--"
        // gives the one field (a, 1).
        if (next < 0 || request.body.mid(start, 2) == "--")
            break;
        const QByteArray part = request.body.mid(start, next - start);
        const qsizetype headEnd = part.indexOf("\r\n\r\n");
        QByteArray value = part.mid(headEnd + 4);
        // One line end belongs to the separator that follows; a line end of the value's own before
        // it stays.
        if (value.endsWith("\r\n"))
            value.chop(2);
        const auto name = namePattern.match(QString::fromLatin1(part.left(headEnd)));
        fields.append({name.captured(1).toLatin1(), value});
        start = next;
    }
    return fields;
}

// Keeps the header value ready encoded, so that serve() only compares: user "a" with password "b"
// gives "Basic YTpi".
HttpTestProxy::HttpTestProxy(QByteArray user, QByteArray password)
    : m_credentials("Basic " + QByteArray(user + ':' + password).toBase64())
{
}

HttpTestProxy::~HttpTestProxy()
{
    stop();
}

void HttpTestProxy::serve(int socket)
{
    const auto request = readRequest(socket);
    if (!request)
        return;
    if (request->headers.value("proxy-authorization") != m_credentials) {
        writeAll(socket, head(407, {{"Proxy-Authenticate", "Basic realm=\"proxy de teste\""}, {"Content-Length", "0"}}));
        return;
    }
    const QUrl url(QString::fromLatin1(request->target));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<quint16>(url.port(80)));
    const int upstream = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (url.host() != u"127.0.0.1" || upstream < 0
        || ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr) != 1
        || ::connect(upstream, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        writeAll(socket, head(502, {{"Content-Length", "0"}}));
        if (upstream >= 0)
            ::close(upstream);
        return;
    }
    QByteArray forward = request->method + ' ' + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\n";
    for (auto it = request->headers.cbegin(); it != request->headers.cend(); ++it) {
        if (!it.key().startsWith("proxy-") && it.key() != "connection")
            forward += it.key() + ": " + it.value() + "\r\n";
    }
    forward += "Connection: close\r\n\r\n";
    // Counted before anything is relayed, so a test that has its answer already finds the request
    // in forwarded().
    ++m_forwarded;
    if (writeAll(upstream, forward)) {
        char buffer[16384];
        // The answer is passed on unparsed until the server closes, which the "Connection: close"
        // sent to it asks for.
        for (;;) {
            const auto n = ::recv(upstream, buffer, sizeof buffer, 0);
            if (n <= 0 || !writeAll(socket, QByteArray(buffer, n)))
                break;
        }
    }
    ::close(upstream);
}

} // namespace orv::test
