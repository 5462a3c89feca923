#include "platform/rtl/Windows1252.h"

#include <array>

namespace orv {
namespace {

// 0x80..0x9F differ from Latin-1; the five undefined bytes map to themselves
// (as the Windows "best fit" table does) so that a byte round-trips.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QChar fromWindows1252(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F)
        return QChar(kHigh[c - 0x80]);
    return QChar(c);
}

char toWindows1252(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A surrogate pair is one character, and one '?'.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out.append(toWindows1252(ch));
    }
    return out;
}

QString fromWindows1252(QByteArrayView bytes)
{
    // Database rows decode every text through here: a table lookup per byte, no call.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        *dst++ = (c & 0xE0) == 0x80 ? kHigh[c - 0x80] : char16_t(c);
    }
    return out;
}

} // namespace orv
