#include "CnabLine.h"

#include "CnabTextCache.h"
#include "CnabValues.h"

#include <algorithm>

namespace orv {

void CnabLine::Posicoes::incluir(int from, int to)
{
    for (Faixa &f : faixas)
        if (from <= f.ate + 1 && to >= f.de - 1) {
            f.de = std::min(f.de, from);
            f.ate = std::max(f.ate, to);
            return;
        }
    faixas.append({from, to});
}

QString CnabLine::text(int from, int to) const
{
    const QStringView v = view(from, to);
    return m_texts ? m_texts->text(from, false, v) : v.toString();
}

QString CnabLine::trimmed(int from, int to) const
{
    const QStringView v = view(from, to).trimmed();
    return m_texts ? m_texts->text(from, true, v) : v.toString();
}

QChar CnabLine::at(int position) const
{
    if (m_lidas) [[unlikely]]
        m_lidas->incluir(position, position);
    return position >= 1 && position <= m_line.size() ? m_line[position - 1] : QChar(u' ');
}

bool CnabLine::isBlank(int from, int to) const
{
    for (QChar c : view(from, to))
        if (c != u' ')
            return false;
    return true;
}

std::optional<std::int64_t> CnabLine::digits(int from, int to) const
{
    const QStringView v = view(from, to);
    return v.size() == to - from + 1 ? cnab::digitsValue(v) : std::nullopt;
}

std::int64_t CnabLine::integer(int from, int to) const
{
    const QStringView v = view(from, to);
    if (const std::optional<std::int64_t> value = cnab::tryParseInteger(v))
        return *value;
    // A number field the bank left blank is zero, as its amounts are.
    return !v.isEmpty() && isBlank(from, to) ? 0 : cnab::parseInteger(v);
}

std::int64_t CnabLine::integerOr(int from, int to, std::int64_t fallback) const
{
    return cnab::parseIntegerOr(view(from, to), fallback);
}

Currency CnabLine::amount(int from, int to) const
{
    return cnab::parseCentsAmount(view(from, to));
}

// A date field is nearly always all digits and read as one number; any other text goes the
// way of three integer fields, with their blanks and messages.
DateTime CnabLine::ddmmyy(int from, bool alwaysTwenty) const
{
    if (const std::optional<std::int64_t> v = digits(from, from + 5)) {
        const int yy = static_cast<int>(*v % 100);
        return cnab::encodeDate(alwaysTwenty ? 2000 + yy : cnab::centuryYear(yy), static_cast<int>(*v / 100 % 100),
                                static_cast<int>(*v / 10000));
    }
    const int day = static_cast<int>(integer(from, from + 1));
    const int month = static_cast<int>(integer(from + 2, from + 3));
    const int yy = static_cast<int>(integer(from + 4, from + 5));
    return cnab::encodeDate(alwaysTwenty ? 2000 + yy : cnab::centuryYear(yy), month, day);
}

DateTime CnabLine::ddmmyyyy(int from) const
{
    if (const std::optional<std::int64_t> v = digits(from, from + 7))
        return cnab::encodeDate(static_cast<int>(*v % 10000), static_cast<int>(*v / 10000 % 100),
                                static_cast<int>(*v / 1000000));
    const int day = static_cast<int>(integer(from, from + 1));
    const int month = static_cast<int>(integer(from + 2, from + 3));
    const int year = static_cast<int>(integer(from + 4, from + 7));
    return cnab::encodeDate(year, month, day);
}

DateTime CnabLine::yyyymmdd(int from) const
{
    if (const std::optional<std::int64_t> v = digits(from, from + 7))
        return cnab::encodeDate(static_cast<int>(*v / 10000), static_cast<int>(*v / 100 % 100),
                                static_cast<int>(*v % 100));
    const int year = static_cast<int>(integer(from, from + 3));
    const int month = static_cast<int>(integer(from + 4, from + 5));
    const int day = static_cast<int>(integer(from + 6, from + 7));
    return cnab::encodeDate(year, month, day);
}

bool CnabLine::isZeroOrBlank(int from, int to) const
{
    const QStringView v = view(from, to);
    return std::all_of(v.begin(), v.end(), [](QChar c) { return c == u'0' || c == u' '; });
}

DateTime CnabLine::ddmmyyOuZero(int from, bool alwaysTwenty) const
{
    return isZeroOrBlank(from, from + 5) ? 0 : ddmmyy(from, alwaysTwenty);
}

DateTime CnabLine::ddmmyyyyOuZero(int from) const
{
    return isZeroOrBlank(from, from + 7) ? 0 : ddmmyyyy(from);
}

DateTime CnabLine::yyyymmddOuZero(int from) const
{
    return isZeroOrBlank(from, from + 7) ? 0 : yyyymmdd(from);
}

TTipoInscricao CnabLine::inscricao(int from, int to) const
{
    const QStringView code = view(from, to);
    if (code == u"01" || code == u"1")
        return tiPessoaFisica;
    if (code == u"02" || code == u"2")
        return tiPessoaJuridica;
    return tiOutro;
}

} // namespace orv
