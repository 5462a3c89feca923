#include "CmLib/core/framework/OrvUserParam.h"

#include "platform/rtl/Windows1252.h"

namespace {

constexpr int Shift = 3;

// Accented letters of Windows-1252 that never move and that nothing moves onto.
bool isExempt(unsigned char c)
{
    static const QByteArray set = orv::toWindows1252(u"ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑáàâãäéèêëíìîïóòôõöúùûüçñ");
    return set.contains(char(c));
}

unsigned char moved(unsigned char c, int by)
{
    return static_cast<unsigned char>((c + by + 256) % 256);
}

// Control characters (and the bytes Windows-1252 leaves undefined) cut or garble a command
// line: "ý" moved past 255 became a NUL, and the name ended there, naming another user.
bool isControl(unsigned char c)
{
    return orv::fromWindows1252(c).category() == QChar::Other_Control;
}

bool encoderMoves(unsigned char c)
{
    const unsigned char to = moved(c, Shift);
    return !isExempt(c) && !isExempt(to) && !isControl(to);
}

} // namespace

QString OrvEncodeUserParam(const QString &text)
{
    QByteArray bytes = orv::toWindows1252(text);
    for (char &ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (encoderMoves(c))
            ch = char(moved(c, Shift));
    }
    return orv::fromWindows1252(bytes);
}

QString OrvDecodeUserParam(const QString &text)
{
    QByteArray bytes = orv::toWindows1252(text);
    for (char &ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (!isExempt(c))
            ch = char(moved(c, -Shift));
    }
    return orv::fromWindows1252(bytes);
}

namespace orv {

std::optional<QString> decodeUserParamExactly(const QString &text)
{
    const QByteArray bytes = toWindows1252(text);
    if (fromWindows1252(bytes) != text)
        return std::nullopt;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // A character the encoder keeps outside the set may as well be one it moved there, or
        // decodes into another; no command line of ours holds a control character.
        if ((!isExempt(c) && !encoderMoves(c)) || isControl(c))
            return std::nullopt;
    }
    const QString name = OrvDecodeUserParam(text);
    if (OrvEncodeUserParam(name) != text)
        return std::nullopt;
    return name;
}

} // namespace orv
