#include "CnabRecord.h"

#include "BoletoError.h"
#include "CnabMessages.h"
#include "CnabValues.h"
#include "FieldFormatter.h"

#include <cmath>

namespace orv {
namespace {

[[noreturn]] void layoutError(const char *name, const QString &why)
{
    throw BoletoError(QStringLiteral("Layout de registro %1 inválido: %2")
                          .arg(QLatin1String(name), why));
}

void fill(QChar *out, int width, char c)
{
    for (int i = 0; i < width; ++i)
        out[i] = QLatin1Char(c);
}

// A non-negative integer right-aligned with zeros; a value that does not fit fails.
void putDigits(QChar *out, const FieldPlace &place, std::int64_t value)
{
    auto v = static_cast<std::uint64_t>(value);
    int i = place.width;
    do {
        if (i == 0)
            throw BoletoError(cnab::kValorNaoCabe.toString()
                                  .arg(value)
                                  .arg(QLatin1String(place.name))
                                  .arg(place.width));
        out[--i] = QLatin1Char(static_cast<char>('0' + v % 10));
        v /= 10;
    } while (v != 0);
    while (i > 0)
        out[--i] = QLatin1Char('0');
}

[[noreturn]] void negative(const FieldPlace &place, const QString &shown)
{
    throw BoletoError(cnab::kValorNegativo.toString().arg(shown, QLatin1String(place.name)));
}

void putTwo(QChar *&out, int v)
{
    *out++ = QLatin1Char(static_cast<char>('0' + v / 10 % 10));
    *out++ = QLatin1Char(static_cast<char>('0' + v % 10));
}

void putDate(QChar *out, const FieldPlace &place, DateTime date)
{
    const bool zero = date == 0;
    // Years past 9999 or before 1 have no digits in these patterns.
    if (!cnab::dataRepresentavel(date))
        throw BoletoError(cnab::kDataForaDoIntervalo.toString().arg(QLatin1String(place.name)));
    switch (place.format) {
    case CnabFormat::DdmmyyOrZeros:
    case CnabFormat::DdmmyyOrNines:
        if (zero)
            return fill(out, 6, place.format == CnabFormat::DdmmyyOrZeros ? '0' : '9');
        [[fallthrough]];
    case CnabFormat::Ddmmyy: {
        const cnab::Ymd d = cnab::toYmd(date);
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
        const bool slash = place.format == CnabFormat::DdmmyyyySlash;
        const cnab::Ymd d = cnab::toYmd(date);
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
        const cnab::Ymd d = cnab::toYmd(date);
        putTwo(out, d.year / 100);
        putTwo(out, d.year % 100);
        putTwo(out, d.month);
        putTwo(out, d.day);
        return;
    }
    case CnabFormat::Hhmmss: {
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
    QChar *out = line + place.position - 1;
    const int width = place.width;
    switch (place.format) {
    case CnabFormat::Literal: {
        // Written once per layout, into the prepared line.
        const QString text = literalText(place.literal);
        std::copy(text.cbegin(), text.cend(), out);
        return;
    }
    case CnabFormat::AsStored: {
        const QStringView t = value.text();
        if (t.size() != width)
            throw BoletoError(cnab::kValorTamanhoExato.toString().arg(t, QLatin1String(place.name)).arg(width));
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
        if (value.kind() == FieldValue::Kind::Integer) {
            if (value.integer() < 0)
                negative(place, QString::number(value.integer()));
            return putDigits(out, place, value.integer());
        }
        return formatarCampoInto(out, value.text(), width, false, u'0');
    case CnabFormat::Text:
        return formatarCampoInto(out, value.text(), width, true, u' ');
    case CnabFormat::RightSpace:
        return formatarCampoInto(out, value.text(), width, false, u' ');
    case CnabFormat::LeftZero:
        return formatarCampoInto(out, value.text(), width, true, u'0');
    case CnabFormat::Padded: {
        const QStringView t = value.text();
        const int kept = std::min<int>(width, t.size());
        for (int i = 0; i < kept; ++i)
            out[i] = t[i];
        return fill(out + kept, width - kept, ' ');
    }
    case CnabFormat::Cents:
        if (value.integer() < 0)
            negative(place, cnab::formatBrazilian(value.integer()));
        return putDigits(out, place, cnab::toCents(value.integer()));
    default:
        return putDate(out, place, value.date());
    }
}

} // namespace orv
