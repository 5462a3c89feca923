/*
 * Converts bytes to text and back in one of several notations chosen by a number. Hexadecimal and
 * Base64 are left to Qt, while Base32 is packed here through a bit buffer. Decoding validates
 * first and answers nullopt for bad text, so an empty array means empty input.
 */
#include "CmLib/core/framework/TextForm.h"

#include <cstring>

namespace orv {

namespace {

constexpr char Base32Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

QString toBase32(const QByteArray &bytes)
{
    QString out;
    quint32 buffer = 0;
    int bits = 0;
    for (char c : bytes) {
        buffer = (buffer << 8) | static_cast<quint8>(c);
        bits += 8;
        // The byte 0x66 yields 01100 (12, M); the remaining 110 is filled to 11000 (24, Y) below,
        // and padding makes it MY======.
        while (bits >= 5) {
            out += QLatin1Char(Base32Alphabet[(buffer >> (bits - 5)) & 31]);
            bits -= 5;
        }
    }
    if (bits > 0)
        out += QLatin1Char(Base32Alphabet[(buffer << (5 - bits)) & 31]);
    while (out.size() % 8 != 0)
        out += u'=';
    return out;
}

std::optional<QByteArray> fromBase32(const QString &text)
{
    QString t = text;
    while (t.endsWith(u'='))
        t.chop(1);
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (QChar c : t) {
        // strchr also matches the terminating zero of the alphabet, hence the separate refusal of
        // a zero character.
        const char *at = c.unicode() < 128 ? std::strchr(Base32Alphabet, char(c.toUpper().unicode())) : nullptr;
        if (!at || c.unicode() == 0)
            return std::nullopt;
        buffer = (buffer << 5) | quint32(at - Base32Alphabet);
        bits += 5;
        if (bits >= 8) {
            out += char((buffer >> (bits - 8)) & 0xFF);
            bits -= 8;
        }
    }
    if (bits >= 5 || (buffer & ((1u << bits) - 1)) != 0)
        return std::nullopt;      // leftover bits that no encoder writes
    return out;
}

} // namespace

QString encodeTextForm(const QByteArray &bytes, quint8 form)
{
    switch (form) {
    case 1: return QString::fromLatin1(bytes.toHex());
    case 2: return toBase32(bytes);
    case 3: return QString::fromLatin1(bytes.toBase64());
    default: return QString::fromLatin1(bytes.toHex()).toUpper();
    }
}

std::optional<QByteArray> decodeTextForm(const QString &text, quint8 form)
{
    if (form == 2)
        return fromBase32(text);
    if (form == 3) {
        // Checked before toLatin1, which cannot represent every character.
        for (QChar c : text)
            if (c.unicode() == 0 || c.unicode() >= 128)
                return std::nullopt;
        auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!result)
            return std::nullopt;
        return *result;
    }
    if (text.size() % 2 != 0)
        return std::nullopt;
    // fromHex skips characters that are not digits instead of failing, so they are refused here.
    for (QChar c : text)
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(c))
            return std::nullopt;
    return QByteArray::fromHex(text.toLatin1());
}

} // namespace orv
