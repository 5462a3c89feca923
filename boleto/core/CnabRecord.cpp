#include "boleto/core/CnabRecord.h"

#include "boleto/core/BoletoError.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"

#include "platform/rtl/Windows1252.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include <QtCore/QVarLengthArray>

namespace orv {
namespace {

[[noreturn]] void layoutError(const char *name, const QString &why)
{
    throw BoletoError(QStringLiteral("Layout de registro %1 inválido: %2")
                          .arg(QLatin1String(name), why));
}

void fill(QChar *out, int width, char c)
{
    std::fill_n(out, width, QChar::fromLatin1(c));
}

// "00" to "99", two units each: a number is written two digits a step.
constexpr auto kPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char16_t>(u'0' + i / 10);
        pairs[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
    }
    return pairs;
}();

// 1 to 10^18: a number of n digits fits n places when it is below the n-th.
constexpr auto kPowers = [] {
    std::array<std::uint64_t, 19> powers{};
    std::uint64_t p = 1;
    for (std::uint64_t &power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

[[noreturn]] void doesNotFit(const FieldPlace &place, cnab::Int128 value)
{
    throw BoletoError(cnab::kValorNaoCabe.toString()
                          .arg(cnab::integerText(value), QLatin1String(place.name))
                          .arg(place.width));
}

[[noreturn]] void negative(const FieldPlace &place, cnab::Int128 value)
{
    const QString shown = place.format == CnabFormat::Cents ? cnab::formatBrazilian(value) : cnab::integerText(value);
    throw BoletoError(cnab::kValorNegativo.toString().arg(shown, QLatin1String(place.name)));
}

[[noreturn]] void notExactWidth(const FieldPlace &place, QStringView text)
{
    throw BoletoError(cnab::kValorTamanhoExato.toString().arg(text, QLatin1String(place.name)).arg(place.width));
}

// A character no text written as it stands may hold: a control character would end the record
// or the file where it is read back, and one Windows-1252 has no byte for would be written "?".
bool outsideTheFile(char16_t c)
{
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return true;
    return c > 0xFF && toWindows1252(QChar(c)) == '?';
}

// The formats that clean a text write a space for such a character; a code or a key the bank must
// match is refused instead.
void requireFileCharacters(const FieldPlace &place, QStringView text)
{
    for (const QChar c : text)
        if (outsideTheFile(c.unicode())) [[unlikely]]
            throw BoletoError(cnab::kCaractereForaDoArquivo.toString().arg(
                QLatin1String(place.name), QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper()));
}

// Past 64 bits, only a product or a sum a writer computed: rare, and written a digit a step.
void putWideDigits(QChar *out, const FieldPlace &place, cnab::Int128 value)
{
    auto v = static_cast<unsigned __int128>(value);
    char16_t *const dst = reinterpret_cast<char16_t *>(out);
    for (int i = place.width - 1; i >= 0; --i, v /= 10)
        dst[i] = static_cast<char16_t>(u'0' + static_cast<int>(v % 10));
    if (v != 0)
        doesNotFit(place, value);
}

// A non-negative integer right-aligned with zeros; a value that does not fit fails.
void putDigits(QChar *out, const FieldPlace &place, cnab::Int128 value)
{
    if (value > INT64_MAX) [[unlikely]]
        return putWideDigits(out, place, value);
    auto v = static_cast<std::uint64_t>(value);
    // Nineteen places hold any value.
    if (place.width < static_cast<int>(kPowers.size()) && v >= kPowers[place.width])
        doesNotFit(place, value);
    char16_t *const dst = reinterpret_cast<char16_t *>(out);
    int i = place.width;
    for (; v >= 100; v /= 100) {
        i -= 2;
        std::memcpy(dst + i, &kPairs[2 * (v % 100)], 2 * sizeof(char16_t));
    }
    if (v >= 10) {
        i -= 2;
        std::memcpy(dst + i, &kPairs[2 * v], 2 * sizeof(char16_t));
    } else {
        dst[--i] = static_cast<char16_t>(u'0' + v);
    }
    std::fill_n(dst, i, u'0');
}

// The last `width` digits of a non-negative value, the value itself when it has no more.
cnab::Int128 lastDigits(cnab::Int128 value, int width)
{
    cnab::Int128 power = 1;
    for (int i = 0; i < width; ++i) {
        if (value / 10 < power)
            return value;
        power *= 10;
    }
    return value % power;
}

// An integer in a field of the Number formats, each aligned and cut as its format says; a
// negative one has no digits there.
template <CnabFormat Format>
void putNumber(QChar *out, const FieldPlace &place, cnab::Int128 value)
{
    if (value < 0)
        negative(place, value);
    switch (Format) {
    case CnabFormat::NumberLastDigits:
        return putDigits(out, place, lastDigits(value, place.width));
    case CnabFormat::NumberLeftSpace: {
        const QString digits = cnab::integerText(value);
        if (digits.size() > place.width)
            doesNotFit(place, value);
        return formatarCampoInto(out, digits, place.width, true, u' ');
    }
    default:
        return putDigits(out, place, value);
    }
}

void putLiteral(QChar *out, const FieldPlace &place)
{
    const QString text = RecordLayout::literalText(place.literal);
    std::copy(text.cbegin(), text.cend(), out);
}

// Two digits of a value below 100 (a day, a month, half a year).
void putTwo(QChar *&out, int v)
{
    std::memcpy(reinterpret_cast<char16_t *>(out), &kPairs[2 * v], 2 * sizeof(char16_t));
    out += 2;
}

template <CnabFormat Format>
void putDate(QChar *out, const FieldPlace &place, DateTime date)
{
    const bool zero = date == 0;
    // Years past 9999 or before 1 have no digits in these patterns: toYmd checks the date.
    switch (Format) {
    case CnabFormat::DdmmyyOrZeros:
    case CnabFormat::DdmmyyOrNines:
        if (zero)
            return fill(out, 6, Format == CnabFormat::DdmmyyOrZeros ? '0' : '9');
        [[fallthrough]];
    case CnabFormat::Ddmmyy: {
        const cnab::Ymd d = cnab::toYmd(date, place.name);
        putTwo(out, d.day);
        putTwo(out, d.month);
        putTwo(out, d.year % 100);
        return;
    }
    case CnabFormat::DdmmyyyyOrZeros:
        if (zero)
            return fill(out, 8, '0');
        [[fallthrough]];
    case CnabFormat::Ddmmyyyy:
    case CnabFormat::DdmmyyyySlash: {
        const bool slash = Format == CnabFormat::DdmmyyyySlash;
        const cnab::Ymd d = cnab::toYmd(date, place.name);
        putTwo(out, d.day);
        if (slash)
            *out++ = QLatin1Char('/');
        putTwo(out, d.month);
        if (slash)
            *out++ = QLatin1Char('/');
        putTwo(out, d.year / 100);
        putTwo(out, d.year % 100);
        return;
    }
    case CnabFormat::YyyymmddOrZeros:
        if (zero)
            return fill(out, 8, '0');
        [[fallthrough]];
    case CnabFormat::Yyyymmdd: {
        const cnab::Ymd d = cnab::toYmd(date, place.name);
        putTwo(out, d.year / 100);
        putTwo(out, d.year % 100);
        putTwo(out, d.month);
        putTwo(out, d.day);
        return;
    }
    case CnabFormat::Hhmmss: {
        cnab::exigirData(date, place.name);
        const double fraction = date - std::floor(date);
        const int seconds = static_cast<int>(std::llround(fraction * 86400.0)) % 86400;
        putTwo(out, seconds / 3600);
        putTwo(out, seconds / 60 % 60);
        putTwo(out, seconds % 60);
        return;
    }
    default:
        return;
    }
}

int formatWidth(CnabFormat format)
{
    switch (format) {
    case CnabFormat::Ddmmyy:
    case CnabFormat::DdmmyyOrZeros:
    case CnabFormat::DdmmyyOrNines:
    case CnabFormat::Hhmmss:
        return 6;
    case CnabFormat::Ddmmyyyy:
    case CnabFormat::DdmmyyyyOrZeros:
    case CnabFormat::Yyyymmdd:
    case CnabFormat::YyyymmddOrZeros:
        return 8;
    case CnabFormat::DdmmyyyySlash:
        return 10;
    default:
        return 0;
    }
}

} // namespace

RecordLayout::RecordLayout(const char *name, QList<FieldPlace> places, int length)
    : m_name(name)
    , m_places(std::move(places))
{
    check(m_name, m_places, length);
    m_length = m_places.last().position + m_places.last().width - 1;
}

QString RecordLayout::literalText(const char *literal)
{
    return QString::fromUtf8(literal);
}

void RecordLayout::check(const char *name, const QList<FieldPlace> &places, int expected)
{
    int next = 1;
    for (const FieldPlace &p : places) {
        if (p.position != next)
            layoutError(name, QStringLiteral("o campo %1 começa na posição %2 e deveria começar na %3")
                                  .arg(QLatin1String(p.name))
                                  .arg(p.position)
                                  .arg(next));
        if (p.width <= 0)
            layoutError(name, QStringLiteral("o campo %1 não tem largura").arg(QLatin1String(p.name)));
        const int fixed = formatWidth(p.format);
        if (fixed != 0 && fixed != p.width)
            layoutError(name, QStringLiteral("o campo %1 tem %2 posições e seu formato escreve %3")
                                  .arg(QLatin1String(p.name))
                                  .arg(p.width)
                                  .arg(fixed));
        next = p.position + p.width;
    }
    const int length = next - 1;
    if (expected != 0 && length != expected)
        layoutError(name, QStringLiteral("o registro tem %1 posições em vez de %2").arg(length).arg(expected));
    if (expected == 0 && length != 240 && length != 400)
        layoutError(name, QStringLiteral("o registro tem %1 posições em vez de 240 ou 400").arg(length));
}

void RecordLayout::put(QChar *line, const FieldPlace &place, const FieldValue &value)
{
    writerOf(place.format)(line, place, value);
}

// put() for one format: a record keeps the one of each field's format, and its line is
// written without choosing again per field.
template <CnabFormat Format>
void RecordLayout::putAs(QChar *line, const FieldPlace &place, const FieldValue &value)
{
    if (value.composition() != FieldValue::Composition::Plain) [[unlikely]]
        return putComposed(line, place, value);
    QChar *out = line + place.position - 1;
    const int width = place.width;
    switch (Format) {
    case CnabFormat::Literal:
        // Written once per layout, into the prepared line.
        return putLiteral(out, place);
    case CnabFormat::AsStored: {
        const QStringView t = value.text();
        if (t.size() != width)
            notExactWidth(place, t);
        requireFileCharacters(place, t);
        std::copy(t.cbegin(), t.cend(), out);
        return;
    }
    case CnabFormat::Blank:
        return fill(out, width, ' ');
    case CnabFormat::Zeros:
        return fill(out, width, '0');
    case CnabFormat::NumberOrBlank:
        if (value.kind() == FieldValue::Kind::None)
            return fill(out, width, ' ');
        [[fallthrough]];
    case CnabFormat::Number:
    case CnabFormat::NumberLastDigits:
        if (value.kind() == FieldValue::Kind::Integer)
            return putNumber<Format>(out, place, value.integer());
        return formatarCampoInto(out, value.text(), width, false, u'0');
    case CnabFormat::NumberLeftSpace:
        if (value.kind() == FieldValue::Kind::Integer)
            return putNumber<Format>(out, place, value.integer());
        return formatarCampoInto(out, value.text(), width, true, u' ');
    case CnabFormat::Text:
        return formatarCampoInto(out, value.text(), width, true, u' ');
    case CnabFormat::RightSpace:
        return formatarCampoInto(out, value.text(), width, false, u' ');
    case CnabFormat::LeftZero:
        return formatarCampoInto(out, value.text(), width, true, u'0');
    case CnabFormat::Padded: {
        const QStringView t = value.text();
        const int kept = std::min<int>(width, t.size());
        requireFileCharacters(place, t.first(kept));
        std::copy_n(t.cbegin(), kept, out);
        return fill(out + kept, width - kept, ' ');
    }
    case CnabFormat::Cents:
        if (value.integer() < 0)
            negative(place, value.integer());
        return putDigits(out, place, cnab::toCents(value.integer()));
    default:
        return putDate<Format>(out, place, value.date());
    }
}

RecordLayout::Writer RecordLayout::writerOf(CnabFormat format)
{
    static constexpr auto kWriters = []<std::size_t... F>(std::index_sequence<F...>) {
        return std::array<Writer, sizeof...(F)>{&putAs<static_cast<CnabFormat>(F)>...};
    }(std::make_index_sequence<kCnabFormats>());
    return kWriters[static_cast<std::size_t>(format)];
}

namespace {

// A text's digits alone (a CPF typed with dots and dashes) straight into a field of the formats
// that write texts with FormatarCampo: digits are neither trimmed nor changed there, so the field
// takes the first (left-aligned) or last (right-aligned) of them and its fill. False for the
// other formats.
bool putDigitsOf(QChar *line, const FieldPlace &place, QStringView from)
{
    bool left = false;
    char16_t pad = u'0';
    switch (place.format) {
    case CnabFormat::Number:
    case CnabFormat::NumberOrBlank:
    case CnabFormat::NumberLastDigits: break;
    case CnabFormat::RightSpace: pad = u' '; break;
    case CnabFormat::Text:
    case CnabFormat::NumberLeftSpace: left = true; pad = u' '; break;
    case CnabFormat::LeftZero: left = true; break;
    default: return false;
    }
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    char16_t *const out = reinterpret_cast<char16_t *>(line + place.position - 1);
    const char16_t *const src = from.utf16();
    const int width = place.width;
    int n = 0;
    if (left) {
        for (qsizetype i = 0; i < from.size() && n < width; ++i)
            if (digit(src[i]))
                out[n++] = src[i];
        std::fill_n(out + n, width - n, pad);
    } else {
        for (qsizetype i = from.size() - 1; i >= 0 && n < width; --i)
            if (digit(src[i]))
                out[width - ++n] = src[i];
        std::fill_n(out, width - n, pad);
    }
    return true;
}

} // namespace

void RecordLayout::putComposed(QChar *line, const FieldPlace &place, const FieldValue &value)
{
    if (value.composition() == FieldValue::Composition::Digits && putDigitsOf(line, place, value.text()))
        return;
    // Made on the stack, then written as a text of its own would be.
    QVarLengthArray<char16_t, 256> text;
    if (value.composition() == FieldValue::Composition::Digits) {
        const QStringView from = value.text();
        text.resize(from.size());
        char16_t *to = text.data();
        for (const QChar c : from)
            if (c >= u'0' && c <= u'9')
                *to++ = c.unicode();
        text.resize(to - text.data());
    } else {
        qsizetype size = value.partCount() - 1;
        for (int i = 0; i < value.partCount(); ++i)
            size += value.parts()[i]->size();
        text.resize(size);
        char16_t *to = text.data();
        for (int i = 0; i < value.partCount(); ++i) {
            if (i > 0)
                *to++ = value.separator();
            const QString &part = *value.parts()[i];
            to = std::copy_n(reinterpret_cast<const char16_t *>(part.constData()), part.size(), to);
        }
    }
    put(line, place, FieldValue(QStringView(text.data(), text.size())));
}

} // namespace orv
