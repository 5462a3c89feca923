/*
 * Answers questions about the running process from Linux sources: files under /proc, the
 * environment, the user id and the kernel release. The name and folder methods cut their piece
 * from a full path given by exePath() or modulePath(), and the latter falls back on the former.
 * Nothing is cached here, so each call asks again.
 */
#include "CmLib/core/framework/OrvSystem.h"

#include "CmLib/core/framework/OrvFileNames.h"
#include "CmLib/core/framework/OrvWinVersion.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSysInfo>

#include <unistd.h>

namespace {

QString folderOf(const QString &path)
{
    // Keeps the slash: "/opt/orv/app" gives "/opt/orv/". Without a slash lastIndexOf gives -1, so
    // the folder is empty and fileNameOf returns the whole text.
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// A function of this file: its address tells which mapped file holds this code.
void moduleAnchor() {}

} // namespace

QString TOrvSystem::exePath()
{
    // The link names the program file itself, whatever the working directory or the command that
    // started it.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absoluteFilePath();
}

QString TOrvSystem::modulePath()
{
    // Each line of the map: start-end perms offset device inode path.
    const auto address = reinterpret_cast<quintptr>(&moduleAnchor);
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) {
        while (!maps.atEnd()) {
            const QByteArray line = maps.readLine().trimmed();
            const QList<QByteArray> fields = line.simplified().split(' ');
            // An anonymous mapping has no path and gives just five fields.
            if (fields.size() < 6)
                continue;
            const QList<QByteArray> range = fields[0].split('-');
            if (range.size() != 2)
                continue;
            bool okStart = false, okEnd = false;
            const quintptr start = range[0].toULongLong(&okStart, 16);
            const quintptr end = range[1].toULongLong(&okEnd, 16);
            if (okStart && okEnd && address >= start && address < end) {
                // A path may hold spaces, so it is cut from the line at its first slash; for
                // "/opt/My App/x" fields[5] would be only "/opt/My".
                const qsizetype pathStart = line.indexOf('/');
                if (pathStart >= 0)
                    return QString::fromLocal8Bit(line.mid(pathStart));
            }
        }
    }
    return exePath();
}

QString TOrvSystem::GetExeFolder() const
{
    // A relative override is resolved against the current directory, and both ways out end in a
    // delimiter. It moves this folder only: the executable's names and the module folder ignore
    // it.
    const QString override = qEnvironmentVariable(ProgramDirVariable);
    if (!override.isEmpty())
        return OrvIncludeTrailingDelimiter(QDir(override).absolutePath());
    return folderOf(exePath());
}

QString TOrvSystem::GetExeFileName() const
{
    return fileNameOf(exePath());
}

QString TOrvSystem::GetExeName() const
{
    return OrvExtractFileNameNoExt(exePath());
}

QString TOrvSystem::GetModuleFolder() const
{
    return folderOf(modulePath());
}

QString TOrvSystem::GetModuleFileName() const
{
    return fileNameOf(modulePath());
}

QString TOrvSystem::GetModuleName() const
{
    return OrvExtractFileNameNoExt(modulePath());
}

bool TOrvSystem::IsDebuggerPresent() const
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    while (!status.atEnd()) {
        const QByteArray line = status.readLine();
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toLongLong() != 0;
    }
    return false;
}

bool TOrvSystem::IsDebugging() const
{
    return IsDebuggerPresent();
}

bool TOrvSystem::IsAdministrator() const
{
    // The effective id counts, so a program running setuid root also answers true.
    return geteuid() == 0;
}

void TOrvSystem::GetWindowsVersion(TOrvWinVersion &version) const
{
    version.Kind = wvUnknown;
    // Kernel release such as "6.1.0-18-amd64": major, minor and build are its first numbers.
    const QStringList parts = QSysInfo::kernelVersion().split(QRegularExpression(QStringLiteral("[^0-9]+")));
    // The example splits into 6, 1, 0, 18 and 64, so Build is 0; numbers missing from a shorter
    // release also read as 0.
    auto number = [&](int i) { return i < parts.size() ? parts[i].toUInt() : 0u; };
    version.Major = number(0);
    version.Minor = number(1);
    version.Build = number(2);
    version.ServicePackMajor = 0;
    version.ServicePackMinor = 0;
    version.Text = GetWindowsVersionText();
}

QString TOrvSystem::GetWindowsVersionText() const
{
    return QSysInfo::prettyProductName();
}

std::int64_t TOrvSystem::GetMainThreadId() const
{
    // On Linux the main thread's id equals the process id, so the answer is the same from
    // whichever thread asks.
    return getpid();
}
