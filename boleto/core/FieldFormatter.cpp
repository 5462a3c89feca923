#include "FieldFormatter.h"

#include <array>
#include <cmath>

namespace {

// Latin-1 code point → the character a bank file gets for it (upper case, accents folded,
// a space for anything outside the printable ASCII set or equal to '?').
constexpr std::array<char, 256> buildTable()
{
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = ' ';
    for (int c = 0x20; c <= 0x7E; ++c)
        t[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    t['?'] = ' ';
    auto fold = [&t](int from, int to, char letter) {
        for (int c = from; c <= to; ++c) {
            t[c] = letter;
            t[c + 0x20] = letter;   // the lower-case row of Latin-1 sits 0x20 above
        }
    };
    fold(0xC0, 0xC4, 'A');
    fold(0xC7, 0xC7, 'C');
    fold(0xC8, 0xCB, 'E');
    fold(0xCC, 0xCF, 'I');
    fold(0xD1, 0xD1, 'N');
    fold(0xD2, 0xD6, 'O');
    fold(0xD9, 0xDC, 'U');
    return t;
}

constexpr std::array<char, 256> kCampo = buildTable();

bool isTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

namespace orv {

QChar campoChar(QChar c)
{
    const char16_t u = c.unicode();
    return QLatin1Char(u < 256 ? kCampo[u] : ' ');
}

void formatarCampoInto(QChar *out, QStringView text, int width, bool leftAligned, QChar fill)
{
    if (width <= 0)
        return;
    const bool fillOk = (fill >= u'0' && fill <= u'9') || (fill >= u'A' && fill <= u'Z')
                        || (fill >= u'a' && fill <= u'z');
    const QChar pad = fillOk ? campoChar(fill) : QLatin1Char(' ');

    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    const qsizetype length = end - begin;
    const qsizetype kept = std::min<qsizetype>(length, width);
    const qsizetype padding = width - kept;

    if (leftAligned) {
        for (qsizetype i = 0; i < kept; ++i)
            *out++ = campoChar(text[begin + i]);
        for (qsizetype i = 0; i < padding; ++i)
            *out++ = pad;
    } else {
        for (qsizetype i = 0; i < padding; ++i)
            *out++ = pad;
        for (qsizetype i = end - kept; i < end; ++i)
            *out++ = campoChar(text[i]);
    }
}

} // namespace orv

QString ExtrairDigitos(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

QString PreencherDireita(const QString &text, int width, QChar fill)
{
    if (width <= 0)
        return {};
    QString out = text.left(width);
    if (out.size() < width)
        out.append(QString(width - out.size(), fill));
    return out;
}

QString FormatarCampo(const QString &text, int width, bool leftAligned, QChar fill)
{
    if (width <= 0)
        return {};
    QString out(width, Qt::Uninitialized);
    orv::formatarCampoInto(out.data(), text, width, leftAligned, fill);
    return out;
}

int DiasEntreDatas(orv::DateTime later, orv::DateTime earlier)
{
    return static_cast<int>(std::trunc(later - earlier));
}
