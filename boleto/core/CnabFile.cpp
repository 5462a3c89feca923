#include "CnabFile.h"

#include "BoletoError.h"

#include <Windows1252.h>

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <cstdint>
#include <cstring>

namespace orv::CnabFile {
namespace {

// ASCII is the same in Windows-1252 and nearly all a CNAB file holds: an ASCII line is
// converted in bulk, and only a line with other characters goes through the codec. The
// checks look at eight bytes at a time.
bool isAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    std::uint64_t any = 0;
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        any |= word;
    }
    for (; p < end; ++p)
        any |= static_cast<unsigned char>(*p);
    return (any & 0x8080808080808080u) == 0;
}

bool isAscii(QStringView text)
{
    const QChar *p = text.data();
    const QChar *const end = p + text.size();
    std::uint64_t any = 0;
    for (; end - p >= 4; p += 4) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        any |= word;
    }
    for (; p < end; ++p)
        any |= p->unicode();
    return (any & 0xFF80FF80FF80FF80u) == 0;
}

QString decodeLine(QByteArrayView bytes)
{
    return isAscii(bytes) ? QString::fromLatin1(bytes) : fromWindows1252(bytes);
}

char *encodeLine(QStringView line, char *dst)
{
    if (isAscii(line)) {
        for (QChar c : line)
            *dst++ = static_cast<char>(c.unicode());
        return dst;
    }
    for (QChar c : line)
        *dst++ = toWindows1252(c);
    return dst;
}

} // namespace

QStringList parse(QByteArrayView bytes)
{
    QStringList lines;
    // Most lines are 240 or 400 characters: a first guess at the count saves regrowing.
    lines.reserve(bytes.size() / 242 + 1);
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.append(decodeLine(bytes.sliced(start, stop - start)));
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
        dst = encodeLine(line, dst);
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
