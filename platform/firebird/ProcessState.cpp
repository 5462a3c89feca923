#include "platform/firebird/ProcessState.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace orv {

std::optional<ProcessState> ProcessState::of(pid_t pid)
{
    if (pid <= 0)
        return std::nullopt;
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    QFile stat(proc + QStringLiteral("stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const QByteArray line = stat.readAll();
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (open < 0 || close < open || fields.size() < 2 || fields[0].isEmpty())
        return std::nullopt;
    ProcessState process{pid, fields[0][0], pid_t(fields[1].toInt()), QString::fromLocal8Bit(line.mid(open + 1, close - open - 1))};
    // The name in stat is cut at 15 letters; the command line has it whole while it runs.
    QFile command(proc + QStringLiteral("cmdline"));
    if (command.open(QIODevice::ReadOnly))
        if (const QByteArray first = command.readAll().split('\0').value(0); !first.isEmpty())
            process.program = QFileInfo(QString::fromLocal8Bit(first)).fileName();
    return process;
}

} // namespace orv
