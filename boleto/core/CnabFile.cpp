#include "boleto/core/CnabFile.h"

#include "boleto/core/BoletoError.h"

#include "platform/rtl/SaveFile.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QFile>

#include <bit>
#include <cstdint>
#include <cstring>

namespace orv::CnabFile {
namespace {

// ASCII is the same in Windows-1252 and nearly all a CNAB file holds: an ASCII line is
// converted in bulk, and only a line with other characters goes through the codec.
bool isAscii(QByteArrayView bytes)
{
    // Eight bytes at a time.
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

QString decodeLine(QByteArrayView bytes)
{
    return isAscii(bytes) ? QString::fromLatin1(bytes) : fromWindows1252(bytes);
}

char *encodeLine(QStringView line, char *dst)
{
    const QChar *src = line.data();
    const QChar *const end = src + line.size();
    char *const start = dst;
    std::uint64_t any = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Four characters at a time: with every high byte zero, two shifts gather the low
        // bytes of a 64-bit word into four consecutive bytes.
        for (; end - src >= 4; src += 4, dst += 4) {
            std::uint64_t word;
            std::memcpy(&word, src, sizeof word);
            any |= word;
            word = (word | (word >> 8)) & 0x0000FFFF0000FFFFu;
            const auto four = static_cast<std::uint32_t>(word | (word >> 16));
            std::memcpy(dst, &four, sizeof four);
        }
    }
    for (; src < end; ++src, ++dst) {
        any |= src->unicode();
        *dst = static_cast<char>(src->unicode());
    }
    if ((any & 0xFF80FF80FF80FF80u) == 0)
        return dst;
    // Not ASCII after all: the line again, through the codec.
    dst = start;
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
    // Replaced only when every byte reached the disk: a remittance cut short must not pass.
    QString error;
    if (!orv::saveFile(path, serialize(lines), &error))
        throw BoletoError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, error));
}

} // namespace orv::CnabFile
