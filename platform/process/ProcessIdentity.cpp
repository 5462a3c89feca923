#include "platform/process/ProcessIdentity.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <csignal>
#include <sys/types.h>

namespace orv {

namespace {

struct ProcStat
{
    char state = 0;
    qint64 parentPid = 0;
    quint64 startTime = 0;
};

// /proc/<pid>/stat: "pid (comm) state ppid ... starttime(22nd field) ...". The command
// name may hold blanks and parentheses, so the fields are counted after its last ")". The
// one reader of the process table.
std::optional<ProcStat> readStat(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = file.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // fields[0] is the state (3rd field), so the 22nd field is fields[19].
    if (fields.size() < 20 || fields[0].isEmpty())
        return std::nullopt;
    bool ok = false;
    const quint64 start = fields[19].toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return ProcStat{fields[0].at(0), fields[1].toLongLong(), start};
}

// A process runs until its last thread ended: its first thread may end before the others (a
// zombie, while a thread killed in the middle of a disk write finishes it, its files still
// open, or while a program goes on in its other threads).
bool running(qint64 pid, const ProcStat &stat)
{
    if (stat.state != 'Z' && stat.state != 'X' && stat.state != 'x')
        return true;
    return QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 1;
}

} // namespace

std::optional<ProcessIdentity> ProcessIdentity::of(qint64 pid)
{
    const auto stat = readStat(pid);
    if (!stat || !running(pid, *stat))
        return std::nullopt;
    return ProcessIdentity{pid, stat->startTime};
}

QList<ProcessIdentity> ProcessIdentity::all()
{
    QList<ProcessIdentity> processes;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (const auto process = number ? of(pid) : std::nullopt)
            processes << *process;
    }
    return processes;
}

qint64 ProcessIdentity::parentPid() const
{
    const auto stat = readStat(pid);
    return stat && stat->startTime == startTime && running(pid, *stat) ? stat->parentPid : 0;
}

bool ProcessIdentity::isAlive() const
{
    const auto stat = readStat(pid);
    return stat && stat->startTime == startTime && running(pid, *stat);
}

bool ProcessIdentity::requestTermination() const
{
    return isAlive() && ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

QString ProcessIdentity::executable() const
{
    if (!isAlive())
        return QString();
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

std::optional<ProcessIdentity> startDetachedProcess(const QString &program, const QStringList &arguments,
                                                    const QString &workingFolder)
{
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, workingFolder, &pid))
        return std::nullopt;
    // A program that has already ended keeps a start time no process matches.
    return ProcessIdentity::of(pid).value_or(ProcessIdentity{pid, 0});
}

} // namespace orv
