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

// One folder per user, the same for every process whatever its temporary folder: the
// processes that share a database find their one local server through the files in it. The
// session's runtime folder is the user's alone; a folder in /tmp may have been made first by
// another user, which LocalServerFolder refuses.
QString chooseLockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/orv-firebird");
    return QStringLiteral("/tmp/orv-firebird-") + QString::number(getuid());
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
