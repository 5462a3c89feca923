#include "boleto/core/FieldFormatter.h"

#include "boleto/core/CnabValues.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Latin-1 code point → the character a bank file gets for it (upper case, accents folded,
// a space for anything outside the printable ASCII set or equal to '?'); the last entry
// stands for every unit above Latin-1.
constexpr std::array<char, 257> buildTable()
{
    std::array<char, 257> t{};
    for (int c = 0; c <= 256; ++c)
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

constexpr std::array<char, 257> kCampo = buildTable();

// The blanks and control characters a field drops at the ends of a text: C0, the space, DEL,
// C1 and the no-break space, which a text pasted from elsewhere brings along.
bool isTrimmed(char16_t c)
{
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0);
}

char16_t campo(char16_t c)
{
    return static_cast<unsigned char>(kCampo[std::min<char16_t>(c, 256)]);
}

// The characters of src as a bank file gets them.
void mapCampo(const char16_t *src, qsizetype n, char16_t *dst)
{
    std::transform(src, src + n, dst, campo);
}

// The fill a field is padded with: "0" and " " as they are, another letter or digit as the
// field writes it, anything else a space.
char16_t padOf(char16_t fill)
{
    if (fill == u'0' || fill == u' ')
        return fill;
    const bool letterOrDigit = (fill >= u'0' && fill <= u'9') || (fill >= u'A' && fill <= u'Z')
                               || (fill >= u'a' && fill <= u'z');
    return letterOrDigit ? campo(fill) : u' ';
}

} // namespace

namespace orv {

QChar campoChar(QChar c)
{
    return campo(c.unicode());
}

QStringView aparadoCampo(QStringView text)
{
    const char16_t *const src = text.utf16();
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(src[begin]))
        ++begin;
    while (end > begin && isTrimmed(src[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

void formatarCampoInto(QChar *out, QStringView text, int width, bool leftAligned, QChar fill)
{
    if (width <= 0)
        return;
    const char16_t pad = padOf(fill.unicode());

    // Written through plain UTF-16 units: a line is built field by field, and this is where
    // a writer spends its time.
    const QStringView aparado = aparadoCampo(text);
    const char16_t *const src = aparado.utf16();
    char16_t *dst = reinterpret_cast<char16_t *>(out);
    const qsizetype kept = std::min<qsizetype>(aparado.size(), width);
    const qsizetype padding = width - kept;

    if (leftAligned) {
        mapCampo(src, kept, dst);
        std::fill_n(dst + kept, padding, pad);
    } else {
        std::fill_n(dst, padding, pad);
        mapCampo(src + aparado.size() - kept, kept, dst + padding);
    }
}

} // namespace orv

namespace orv {

bool soDigitos(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace orv

QString ExtrairDigitos(const QString &text)
{
    // Most texts a writer gives are digits already (an agency, an account, a wallet): then the
    // text itself, without a copy.
    if (orv::soDigitos(text))
        return text;
    QString out(text.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            *dst++ = c.unicode();
    out.truncate(dst - reinterpret_cast<const char16_t *>(out.constData()));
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

int DiasEntreDatas(orv::DateTime later, const char *campoLater, orv::DateTime earlier, const char *campoEarlier)
{
    // Two dates of the years 1 to 9999 are fewer than 3.7 million days apart: an int holds it.
    orv::cnab::exigirData(later, campoLater);
    orv::cnab::exigirData(earlier, campoEarlier);
    return static_cast<int>(std::trunc(later - earlier));
}
