#include "platform/firebird/FirebirdEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <atomic>
#include <mutex>
#include <unistd.h>

namespace orv {

namespace {

// The folder of the running program: the root ships beside it in "firebird".
QString programFolder()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

QString defaultRoot()
{
    const QString besideProgram = programFolder() + QStringLiteral("/firebird");
    if (QFileInfo::exists(besideProgram + QStringLiteral("/firebird.conf")))
        return besideProgram;
    // Test programs live in a folder of their own next to the build's program folder.
    return QStringLiteral(ORV_BUILD_FIREBIRD_ROOT);
}

// One folder per user, named by the user's id alone: every process of the user finds the one
// local server there, wherever it was started (the desktop session, cron, sudo -u, su), which
// an inherited variable (XDG_RUNTIME_DIR, HOME, TMPDIR) would not give. /tmp is on every
// machine, local (its locks hold), and sticky: nobody else can rename the user's folder in it;
// a name another user took first is refused naming him (LocalServerFolder).
QString chooseLockFolder()
{
    return QStringLiteral("/tmp/orv-firebird-") + QString::number(::geteuid());
}

std::atomic<bool> clientStarted{false};

} // namespace

void ensureFirebirdEnvironment()
{
    ensureFirebirdEnvironment(QString());
}

void ensureFirebirdEnvironment(const QString &rootFolder)
{
    static std::once_flag once;
    std::call_once(once, [&rootFolder] {
        if (qEnvironmentVariableIsEmpty("FIREBIRD"))
            qputenv("FIREBIRD", QFile::encodeName(rootFolder.isEmpty() ? defaultRoot() : rootFolder));
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
            qputenv("FIREBIRD_LOCK", QFile::encodeName(chooseLockFolder()));
        clientStarted = true;
    });
}

bool firebirdClientStarted()
{
    return clientStarted;
}

QString firebirdRootFolder()
{
    return QFile::decodeName(qgetenv("FIREBIRD"));
}

QString firebirdLockFolder()
{
    return QFile::decodeName(qgetenv("FIREBIRD_LOCK"));
}

} // namespace orv
