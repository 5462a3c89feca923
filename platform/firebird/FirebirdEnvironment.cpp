#include "FirebirdEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <mutex>
#include <unistd.h>

namespace orv {

namespace {

// The folder of the running program: the root ships beside it in "firebird".
QString programFolder()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

QString chooseRoot(const QString &moduleFolder)
{
    const QString beside = moduleFolder + QStringLiteral("/firebird");
    if (QFileInfo::exists(beside + QStringLiteral("/firebird.conf")))
        return beside;
    // Test programs live in a folder of their own next to the build's program folder.
    return QStringLiteral(ORV_BUILD_FIREBIRD_ROOT);
}

// One folder per user, the same for every process whatever its temporary folder: the
// engines of the processes that share a database coordinate through the files in it.
QString chooseLockFolder()
{
    return QStringLiteral("/tmp/orv-firebird-") + QString::number(getuid());
}

} // namespace

void ensureFirebirdEnvironment()
{
    ensureFirebirdEnvironment(programFolder());
}

void ensureFirebirdEnvironment(const QString &moduleFolder)
{
    static std::once_flag once;
    std::call_once(once, [&moduleFolder] {
        if (qEnvironmentVariableIsEmpty("FIREBIRD"))
            qputenv("FIREBIRD", QFile::encodeName(chooseRoot(moduleFolder)));
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
            qputenv("FIREBIRD_LOCK", QFile::encodeName(chooseLockFolder()));
        QDir().mkpath(QFile::decodeName(qgetenv("FIREBIRD_LOCK")));
    });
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
