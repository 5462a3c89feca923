/*
 * Lets one running program per module and user be found and raised over a local socket. The
 * constructor probes the module's socket and listens only if nobody answers. BringForward is the
 * asking side: it sends one line and blocks for the answer, while serve, driven by the listener's
 * event loop, raises the window, answers and hangs up.
 */
#include "CmLib/ui/menu/ModuleChannel.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtWidgets/QWidget>

namespace orv::ui {

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int AnswerTimeoutMs = 5000;
const QByteArray BringForwardRequest = QByteArrayLiteral("show\n");
const QByteArray BroughtForwardAnswer = QByteArrayLiteral("shown\n");

bool someoneListens(const QString &path)
{
    // The probe sends nothing; the listener just sees a connection that closes again.
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool connected = probe.waitForConnected(ConnectTimeoutMs);
    probe.abort();
    return connected;
}

void bringToFront(QWidget *window)
{
    // Clears the minimized bit alone, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

ModuleChannel::ModuleChannel(int moduleId, QWidget *window) : QObject(window), m_window(window)
{
    const QString path = SocketPath(moduleId);
    if (someoneListens(path))
        return;
    // Done only after the probe found no listener, since removing the name of a live server would
    // make it unreachable. On Unix a leftover socket file would make listen fail.
    QLocalServer::removeServer(path);
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        // m_server stays null, so IsListening tells that the channel is not in use.
        delete server;
        return;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &ModuleChannel::serve);
}

ModuleChannel::~ModuleChannel() = default;

bool ModuleChannel::IsListening() const
{
    return m_server && m_server->isListening();
}

QString ModuleChannel::SocketPath(int moduleId)
{
    // The runtime folder is the user's own (XDG_RUNTIME_DIR, else one Qt makes private).
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("orv-module-%1").arg(moduleId));
}

bool ModuleChannel::BringForward(int moduleId)
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath(moduleId));
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(BringForwardRequest);
    if (!socket.waitForBytesWritten(AnswerTimeoutMs))
        return false;
    // The answer may arrive in pieces. The time limit applies to each wait, not to the whole
    // answer.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(AnswerTimeoutMs))
            return false;
    }
    // readLine keeps the line's end, which is why the constants carry theirs.
    return socket.readLine() == BroughtForwardAnswer;
}

void ModuleChannel::serve()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            // An incomplete line stays buffered until more data arrives.
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == BringForwardRequest && m_window) {
                bringToFront(m_window);
                socket->write(BroughtForwardAnswer);
                socket->flush();
            }
            // Reached without an answer when the request is unknown or the window is gone; the
            // asker then returns false. Bytes still unsent are written before the socket closes.
            socket->disconnectFromServer();
        });
    }
}

} // namespace orv::ui
