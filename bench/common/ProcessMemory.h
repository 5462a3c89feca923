#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <cstring>

// A memory line of the process's status ("VmRSS:", "VmHWM:"), in bytes; 0 where it is missing.
inline qint64 processStatusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}
