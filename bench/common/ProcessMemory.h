#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <cstring>

// A memory line of a process's status ("VmRSS:", "VmHWM:"), in bytes; 0 where it is missing.
// The process is this one, or the one of the id given.
inline qint64 processStatusBytes(const char *field, qint64 pid = 0)
{
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}
