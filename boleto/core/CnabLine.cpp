#include "boleto/core/CnabLine.h"

#include "boleto/core/CnabTextCache.h"
#include "boleto/core/CnabValues.h"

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

namespace {

bool blank(QStringView v)
{
    return std::all_of(v.begin(), v.end(), [](QChar c) { return c == u' '; });
}

} // namespace

bool CnabLine::isBlank(int from, int to) const
{
    return blank(view(from, to));
}

namespace {

// The value of a field of its full width in digits; nothing otherwise.
std::optional<std::int64_t> digitsOf(QStringView v, int width)
{
    return v.size() == width ? cnab::digitsValue(v) : std::nullopt;
}

// The day, month and year of a date field, each read as a number field of its own.
int part(QStringView v, qsizetype from, qsizetype width)
{
    return static_cast<int>(cnab::parseInteger(v.mid(std::min(from, v.size()), width)));
}

} // namespace

// A date the bank left blank: no date, unless the line asks for one. A field beyond the end
// of a short line is not one.
bool CnabLine::semData(QStringView v, int width) const
{
    return !m_dataExigida && v.size() == width && blank(v);
}

std::int64_t CnabLine::integer(int from, int to) const
{
    return cnab::parseInteger(view(from, to));
}

std::int64_t CnabLine::integerOr(int from, int to, std::int64_t fallback) const
{
    return cnab::parseIntegerOr(view(from, to), fallback);
}

Currency CnabLine::amount(int from, int to) const
{
    return cnab::parseCentsAmount(view(from, to));
}

std::int64_t CnabLine::trimmedInteger(int from, int to) const
{
    const QStringView v = view(from, to);
    return !v.isEmpty() && blank(v) ? 0 : cnab::parseInteger(v.trimmed());
}

namespace {

DateTime yearMonthDay(int yy, int month, int day, bool alwaysTwenty)
{
    return cnab::encodeDate(alwaysTwenty ? 2000 + yy : cnab::centuryYear(yy), month, day);
}

// The date of a field's digits read as one number.
DateTime ddmmyyDate(std::int64_t n, bool alwaysTwenty)
{
    return yearMonthDay(static_cast<int>(n % 100), static_cast<int>(n / 100 % 100), static_cast<int>(n / 10000),
                        alwaysTwenty);
}

DateTime ddmmyyyyDate(std::int64_t n)
{
    return cnab::encodeDate(static_cast<int>(n % 10000), static_cast<int>(n / 10000 % 100),
                            static_cast<int>(n / 1000000));
}

DateTime yyyymmddDate(std::int64_t n)
{
    return cnab::encodeDate(static_cast<int>(n / 10000), static_cast<int>(n / 100 % 100), static_cast<int>(n % 100));
}

} // namespace

// A date field is nearly always all digits and read as one number; any other text goes the
// way of three number fields, with their blanks and messages. The whole field is viewed once,
// so that a failure names all of it.
DateTime CnabLine::ddmmyy(int from, bool alwaysTwenty) const
{
    const QStringView v = view(from, from + 5);
    if (const std::optional<std::int64_t> n = digitsOf(v, 6))
        return ddmmyyDate(*n, alwaysTwenty);
    if (semData(v, 6))
        return 0;
    const int day = part(v, 0, 2);
    const int month = part(v, 2, 2);
    const int yy = part(v, 4, 2);
    return yearMonthDay(yy, month, day, alwaysTwenty);
}

DateTime CnabLine::ddmmyyyy(int from) const
{
    const QStringView v = view(from, from + 7);
    if (const std::optional<std::int64_t> n = digitsOf(v, 8))
        return ddmmyyyyDate(*n);
    if (semData(v, 8))
        return 0;
    // In the field's order: a field with two bad parts names the first, whatever the compiler.
    const int day = part(v, 0, 2);
    const int month = part(v, 2, 2);
    const int year = part(v, 4, 4);
    return cnab::encodeDate(year, month, day);
}

DateTime CnabLine::yyyymmdd(int from) const
{
    const QStringView v = view(from, from + 7);
    if (const std::optional<std::int64_t> n = digitsOf(v, 8))
        return yyyymmddDate(*n);
    if (semData(v, 8))
        return 0;
    const int year = part(v, 0, 4);
    const int month = part(v, 4, 2);
    const int day = part(v, 6, 2);
    return cnab::encodeDate(year, month, day);
}

bool CnabLine::isZeroOrBlank(int from, int to) const
{
    const QStringView v = view(from, to);
    return std::all_of(v.begin(), v.end(), [](QChar c) { return c == u'0' || c == u' '; });
}

// A field of digits, the usual one, is read once: zeros are no date, any other number the
// date it reads as.
DateTime CnabLine::ddmmyyOuZero(int from, bool alwaysTwenty) const
{
    if (const std::optional<std::int64_t> n = digitsOf(view(from, from + 5), 6))
        return *n == 0 ? 0 : ddmmyyDate(*n, alwaysTwenty);
    return isZeroOrBlank(from, from + 5) ? 0 : ddmmyy(from, alwaysTwenty);
}

DateTime CnabLine::ddmmyyyyOuZero(int from) const
{
    if (const std::optional<std::int64_t> n = digitsOf(view(from, from + 7), 8))
        return *n == 0 ? 0 : ddmmyyyyDate(*n);
    return isZeroOrBlank(from, from + 7) ? 0 : ddmmyyyy(from);
}

DateTime CnabLine::yyyymmddOuZero(int from) const
{
    if (const std::optional<std::int64_t> n = digitsOf(view(from, from + 7), 8))
        return *n == 0 ? 0 : yyyymmddDate(*n);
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
