/*
 * Finds the executable behind a program name, which is first turned into its Linux form. A name
 * with a folder is checked at that place alone.
 */
#include "platform/process/ProgramLookup.h"

#include "platform/process/PlatformFileName.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace orv {

namespace {

bool isRunnable(const QFileInfo &info)
{
    return info.isFile() && info.isExecutable();
}

} // namespace

QString runningProgramFolder()
{
    // Read from /proc, so it works before there is an application object.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QString findProgram(const QString &program)
{
    if (program.isEmpty())
        return {};
    QString name = platformFileName(program);
    name.replace(u'\\', u'/');
    if (name.contains(u'/')) {
        // A relative path is resolved against the current folder.
        const QFileInfo info(name);
        return isRunnable(info) ? info.absoluteFilePath() : QString();
    }
    const QFileInfo beside(QDir(runningProgramFolder()).filePath(name));
    if (isRunnable(beside))
        return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(name);
}

} // namespace orv
