#include "CnabFile.h"

#include "BoletoError.h"

#include <Windows1252.h>

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace orv::CnabFile {

QStringList parse(QByteArrayView bytes)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.append(fromWindows1252(bytes.sliced(start, stop - start)));
        start = next;
    }
    return lines;
}

QByteArray serialize(const QStringList &lines)
{
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    // One buffer for the whole file: a remittance can run to hundreds of thousands of lines.
    QByteArray out(total, Qt::Uninitialized);
    char *dst = out.data();
    for (const QString &line : lines) {
        for (QChar c : line)
            *dst++ = toWindows1252(c);
        *dst++ = '\r';
        *dst++ = '\n';
    }
    return out;
}

QStringList read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BoletoError(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                              .arg(path, file.errorString()));
    return parse(file.readAll());
}

void write(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(serialize(lines)) < 0 || !file.commit())
        throw BoletoError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                              .arg(path, file.errorString()));
}

} // namespace orv::CnabFile
