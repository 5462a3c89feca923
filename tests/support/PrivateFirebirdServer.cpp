/*
 * Builds a complete Firebird root in a temporary folder and runs the server program on it. The
 * constructor only prepares files, port and environment; start() launches the process and polls
 * the port until it answers, and stop() ends it. The port is chosen once, so a restart keeps the
 * same database names. m_unavailable is shared by the constructor and start(): once either has set
 * it, later calls of start() return false at once.
 */
#include "tests/support/PrivateFirebirdServer.h"

#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/firebird/LoopbackPort.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QThread>

#include <pwd.h>
#include <unistd.h>

namespace orv::test {

namespace {

const char serverProgram[] = "/usr/sbin/firebird";
const char systemConfig[] = "/etc/firebird/3.0/firebird.conf";
const char securityDatabase[] = "/var/lib/firebird/3.0/system/security3.fdb";

bool copyFile(const QString &from, const QString &to)
{
    // QFile::copy() refuses to overwrite an existing file.
    QFile::remove(to);
    return QFile::copy(from, to);
}

// The server runs as the engine's own user when the tests run as the administrator.
void handOver(const QString &root, const passwd *user)
{
    if (!user)
        return;
    QDirIterator walk(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    (void)::chown(QFile::encodeName(root).constData(), user->pw_uid, user->pw_gid);
    while (walk.hasNext())
        (void)::chown(QFile::encodeName(walk.next()).constData(), user->pw_uid, user->pw_gid);
}

} // namespace

PrivateFirebirdServer::PrivateFirebirdServer(int port, const QByteArray &settings)
{
    if (!QFile::exists(QLatin1String(serverProgram))) {
        m_unavailable = QStringLiteral("no Firebird server program (%1)").arg(QLatin1String(serverProgram));
        return;
    }
    const QString root = m_folder.path();
    // Looked up only when running as root. When null, no file changes owner and the server is
    // started directly as the current user.
    const passwd *user = ::getuid() == 0 ? ::getpwnam("firebird") : nullptr;
    QDir(root).mkpath(QStringLiteral("db"));
    QDir(root).mkpath(QStringLiteral("lock"));
    QDir(root).mkpath(QStringLiteral("intl"));
    QFile config{QString::fromLatin1(systemConfig)};
    // Both files may be readable only by privileged users, so failing here is reported as a reason
    // to skip.
    if (!config.open(QIODevice::ReadOnly)
        || !copyFile(QLatin1String(securityDatabase), m_folder.filePath(QStringLiteral("security3.fdb")))) {
        m_unavailable = QStringLiteral("cannot read %1 or %2 as this user").arg(QLatin1String(systemConfig), QLatin1String(securityDatabase));
        return;
    }
    m_port = port != 0 ? port : orv::freeLoopbackPort();
    QByteArray text = config.readAll();
    // The leading line break keeps the first setting off the copied configuration's last line,
    // should that lack one. The caller's settings come last.
    text += "\nServerMode = Super\nRemoteServicePort = " + QByteArray::number(m_port)
            + "\nSecurityDatabase = " + QFile::encodeName(m_folder.filePath(QStringLiteral("security3.fdb"))) + '\n' + settings;
    QFile own(m_folder.filePath(QStringLiteral("firebird.conf")));
    if (!own.open(QIODevice::WriteOnly) || own.write(text) != text.size()) {
        m_unavailable = QStringLiteral("cannot write the server's configuration");
        return;
    }
    // Closing flushes the text to disk, where the server will read it.
    own.close();
    // The rest of the root as the project's own (plugins, intl) has it.
    const QString projectRoot = orv::firebirdRootFolder();
    for (const char *file : {"plugins.conf", "intl/fbintl.conf", "intl/libfbintl.so"})
        copyFile(projectRoot + u'/' + QLatin1String(file), m_folder.filePath(QLatin1String(file)));
    // This follows the last file written, as anything created later would still belong to root.
    handOver(root, user);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), root);
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), m_folder.filePath(QStringLiteral("lock")));
    environment.insert(QStringLiteral("FIREBIRD_TMP"), root);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    if (user) {
        // setpriv switches user and then replaces itself with the server, so the process id and
        // the signals sent by stop() are the server's own.
        m_process.setProgram(QStringLiteral("setpriv"));
        m_process.setArguments({QStringLiteral("--reuid=firebird"), QStringLiteral("--regid=firebird"),
                                QStringLiteral("--init-groups"), QLatin1String(serverProgram)});
    } else {
        m_process.setProgram(QLatin1String(serverProgram));
    }
}

PrivateFirebirdServer::~PrivateFirebirdServer()
{
    // Stops the server while its folder still exists, and gives it time for an orderly end, where
    // QProcess's own destructor would kill it.
    stop();
}

QString PrivateFirebirdServer::databaseName(const QString &file) const
{
    return QStringLiteral("127.0.0.1/%1:%2/%3").arg(m_port).arg(databaseFolder(), file);
}

bool PrivateFirebirdServer::start()
{
    if (!m_unavailable.isEmpty())
        return false;
    // A server that has not ended would answer in the new one's place (as one shutting down:
    // "connection rejected by remote interface"), and QProcess would not start another.
    if (m_process.state() != QProcess::NotRunning) {
        m_unavailable = QStringLiteral("the server on port %1 did not end").arg(m_port);
        return false;
    }
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_unavailable = QStringLiteral("the server did not start: %1").arg(m_process.errorString());
        return false;
    }
    // A started process does not accept connections yet, so the port is tried every 50 ms for up
    // to 10 s. A server that exits meanwhile ends the wait early.
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(50)) {
        if (orv::loopbackAnswers(m_port))
            return true;
        if (m_process.state() != QProcess::Running)
            break;
    }
    m_unavailable = QStringLiteral("the server on port %1 did not answer").arg(m_port);
    // The process may still be running without answering, and must not be left holding the port.
    stop();
    return false;
}

void PrivateFirebirdServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A loaded machine may take a while to write the server's pages and end it, even killed.
    m_process.terminate();
    if (!m_process.waitForFinished(30000)) {
        m_process.kill();
        m_process.waitForFinished(60000);
    }
}

} // namespace orv::test
