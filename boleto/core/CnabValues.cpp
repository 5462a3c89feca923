#include "boleto/core/CnabValues.h"

#include "boleto/core/BoletoError.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/ErroConversao.h"
#include "boleto/core/FieldFormatter.h"

#include <algorithm>
#include <cmath>

namespace orv::cnab {
namespace {

// Out of the readers' way: their loops keep no message of their own.
[[noreturn, gnu::noinline, gnu::cold]] void notAnAmount(QStringView text)
{
    throw ErroConversao(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and back (the civil
// calendar algorithms of H. Hinnant: years of 400 eras, a year counted from March).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr Ymd civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0)), static_cast<int>(m),
            static_cast<int>(d)};
}

constexpr std::int64_t kDay0 = daysFromCivil(1899, 12, 30);
constexpr std::int64_t kFirstDay = daysFromCivil(1, 1, 1) - kDay0;
constexpr std::int64_t kLastDay = daysFromCivil(9999, 12, 31) - kDay0;
static_assert(kFirstDay == -693593 && kLastDay == 2958465);   // the platform's first and last dates

constexpr bool leapYear(int y)
{
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

constexpr int daysInMonth(int y, int m)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

// numerator / denominator rounded to a whole number, half to even (as amounts are written)
// or half away from zero (as they are printed). In the caller's width: 64 bits for every
// amount written, 128 only for a product or a total. The quotient truncates toward zero and
// the remainder keeps the numerator's sign.
template <typename I>
I roundHalfEven(I numerator, I denominator)
{
    I q = numerator / denominator;
    const I r = numerator % denominator;
    const I twice = 2 * (r < 0 ? -r : r);
    if (twice > denominator || (twice == denominator && (q & 1)))
        q += numerator < 0 ? -1 : 1;
    return q;
}

template <typename I>
I roundHalfAwayFromZero(I numerator, I denominator)
{
    I q = numerator / denominator;
    const I r = numerator % denominator;
    if (2 * (r < 0 ? -r : r) >= denominator)
        q += numerator < 0 ? -1 : 1;
    return q;
}

[[noreturn]] void failInteger(QStringView text)
{
    throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

} // namespace

namespace {

// The whole day of a day count: its integer part, one less for a negative count with a
// fraction (a time before midnight of 1899-12-30). Cheaper than floor(), and a writer calls
// it for every date it writes.
std::int64_t wholeDay(DateTime date)
{
    const auto day = static_cast<std::int64_t>(date);
    return static_cast<DateTime>(day) > date ? day - 1 : day;
}

} // namespace

bool dataRepresentavel(DateTime date)
{
    // Compared as a double first: a count far out of range has no integer of its own, and no
    // comparison holds for a count that is no number.
    return date >= static_cast<double>(kFirstDay) && date < static_cast<double>(kLastDay + 1);
}

void exigirData(DateTime date, const char *campo)
{
    if (!dataRepresentavel(date)) [[unlikely]]
        throw BoletoError(kDataForaDoIntervalo.toString().arg(QLatin1StringView(campo)));
}

ParteNumero::ParteNumero(QStringView valor, const char *campo) : m_digitos(aparadoCampo(valor))
{
    if (!soDigitos(m_digitos)) [[unlikely]]
        throw BoletoError(kValorSoDigitos.toString().arg(valor, QLatin1StringView(campo)));
}

ParteNumero::ParteNumero(QStringView valor, const char *campo, int largura, Branco branco) : ParteNumero(valor, campo)
{
    if (m_digitos.isEmpty() && branco == Branco::Recusado) [[unlikely]]
        throw BoletoError(kCampoEmBranco.toString().arg(QLatin1StringView(campo)));
    const qsizetype alem = m_digitos.size() - largura;
    if (alem <= 0)
        return;
    if (std::any_of(m_digitos.begin(), m_digitos.begin() + alem, [](QChar d) { return d != u'0'; })) [[unlikely]]
        throw BoletoError(kValorNaoCabe.toString().arg(m_digitos, QLatin1StringView(campo)).arg(largura));
    m_digitos = m_digitos.sliced(alem);
}

QString numeroEmPartes(std::initializer_list<ParteNumero> partes)
{
    qsizetype tamanho = 0;
    for (const ParteNumero &parte : partes)
        tamanho += parte.digitos().size();
    QString numero;
    numero.reserve(tamanho);
    for (const ParteNumero &parte : partes)
        numero += parte.digitos();
    return numero;
}

Ymd toYmd(DateTime date, const char *campo)
{
    exigirData(date, campo);
    return civilFromDays(wholeDay(date) + kDay0);
}

DateTime encodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        throw ErroConversao(QStringLiteral("Invalid argument to date encode"));
    return static_cast<DateTime>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kDay0);
}

int centuryYear(int yy)
{
    return yy > 69 ? 1900 + yy : 2000 + yy;
}

std::int64_t toCents(Currency amount)
{
    return roundHalfEven<std::int64_t>(amount, 100);
}

std::int64_t toDisplayCents(Currency amount)
{
    return roundHalfAwayFromZero<std::int64_t>(amount, 100);
}

Int128 toCents(Int128 amount)
{
    if (amount >= INT64_MIN && amount <= INT64_MAX)
        return toCents(static_cast<Currency>(amount));
    return roundHalfEven<Int128>(amount, 100);
}

Int128 productRounded(Currency value, Currency rate)
{
    // At most 2^126 before the division: the product of two 64-bit values always fits.
    return roundHalfEven<Int128>(static_cast<Int128>(value) * rate, Int128(kCurrencyScale) * kCurrencyScale);
}

QString formatBrazilian(Int128 amount)
{
    const Int128 cents = roundHalfAwayFromZero<Int128>(amount, 100);
    const bool negative = cents < 0;
    const Int128 abs = negative ? -cents : cents;
    QString whole = integerText(abs / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u'.');
    return (negative ? QStringLiteral("-") : QString()) + whole + u','
           + QStringLiteral("%1").arg(static_cast<int>(abs % 100), 2, 10, QLatin1Char('0'));
}

QString integerText(Int128 value)
{
    if (value >= INT64_MIN && value <= INT64_MAX)
        return QString::number(static_cast<std::int64_t>(value));
    // Past 64 bits: a digit a step, from the last.
    const bool negative = value < 0;
    auto rest = negative ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
    QString digits;
    for (; rest != 0; rest /= 10)
        digits.prepend(QChar(u'0' + static_cast<int>(rest % 10)));
    return negative ? QStringLiteral("-") + digits : digits;
}

std::optional<std::int64_t> digitsValue(QStringView text)
{
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (const QChar c : text) {
        const unsigned digit = c.unicode() - u'0';
        if (digit > 9)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::int64_t> tryParseInteger(QStringView text)
{
    // As the platform reads an integer: leading blanks allowed, an optional sign, digits
    // only, within the 32-bit range.
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i >= text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > INT32_MAX)
            return std::nullopt;
    }
    return negative ? -value : value;
}

std::int64_t parseInteger(QStringView text)
{
    const std::optional<std::int64_t> value = tryParseInteger(text);
    if (!value)
        failInteger(text);
    return *value;
}

std::int64_t parseIntegerOr(QStringView text, std::int64_t fallback)
{
    return tryParseInteger(text).value_or(fallback);
}

Currency parseCentsAmount(QStringView text)
{
    // A printable ASCII character at each end (a digit, in nearly every field) is no blank.
    const auto unblank = [](QChar c) { return (c > u' ' && c < u'\x7F') || !c.isSpace(); };
    const bool bare = !text.isEmpty() && unblank(text.front()) && unblank(text.back());
    const QStringView t = bare ? text : text.trimmed();
    if (t.isEmpty() && !text.isEmpty())
        return 0;
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    if (i == t.size())
        notAnAmount(text);
    // Fourteen digits stay below the limit (an amount field is thirteen): only past them is each
    // step checked against it. A reader reads several amounts a line.
    const char16_t *const p = t.utf16();
    const qsizetype below = std::min<qsizetype>(t.size(), i + 14);
    std::int64_t value = 0;
    // Four digits a turn of the loop: its own count and test were a third of the work.
#pragma GCC unroll 4
    for (; i < below; ++i) {
        const unsigned digit = p[i] - unsigned{u'0'};
        if (digit > 9)
            notAnAmount(text);
        value = value * 10 + digit;
    }
    for (; i < t.size(); ++i) {
        const unsigned digit = p[i] - unsigned{u'0'};
        if (digit > 9 || value > (INT64_MAX / kCurrencyScale) / 10)
            notAnAmount(text);
        value = value * 10 + digit;
    }
    return fromCents(negative ? -value : value);
}

} // namespace orv::cnab
