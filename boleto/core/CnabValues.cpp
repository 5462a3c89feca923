#include "CnabValues.h"

#include "BoletoError.h"

#include <QtCore/QDate>

#include <cmath>

namespace orv::cnab {
namespace {

const qint64 kDay0 = QDate(1899, 12, 30).toJulianDay();

std::int64_t roundHalfEven(__int128 numerator, std::int64_t denominator)
{
    const bool negative = numerator < 0;
    if (negative)
        numerator = -numerator;
    __int128 q = numerator / denominator;
    const __int128 r = numerator % denominator;
    if (2 * r > denominator || (2 * r == denominator && (q & 1)))
        ++q;
    return static_cast<std::int64_t>(negative ? -q : q);
}

[[noreturn]] void failInteger(QStringView text)
{
    throw BoletoError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

} // namespace

Ymd toYmd(DateTime date)
{
    Ymd ymd{};
    QDate::fromJulianDay(kDay0 + static_cast<qint64>(std::floor(date))).getDate(&ymd.year, &ymd.month, &ymd.day);
    return ymd;
}

bool dataRepresentavel(DateTime date)
{
    static const qint64 first = QDate(1, 1, 1).toJulianDay() - kDay0;
    static const qint64 last = QDate(9999, 12, 31).toJulianDay() - kDay0;
    return std::isfinite(date) && std::floor(date) >= static_cast<double>(first)
           && std::floor(date) <= static_cast<double>(last);
}

DateTime encodeDate(int year, int month, int day)
{
    const QDate d(year, month, day);
    if (!d.isValid() || year < 1 || year > 9999)
        throw BoletoError(QStringLiteral("Invalid argument to date encode"));
    return static_cast<DateTime>(d.toJulianDay() - kDay0);
}

int centuryYear(int yy)
{
    return yy > 69 ? 1900 + yy : 2000 + yy;
}

std::int64_t toCents(Currency amount)
{
    // In 64 bits, as every amount written comes through here: the quotient truncates toward
    // zero and the remainder keeps the amount's sign.
    std::int64_t cents = amount / 100;
    const std::int64_t remainder = amount % 100;
    const std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > 100 || (twice == 100 && (cents & 1)))
        cents += amount < 0 ? -1 : 1;
    return cents;
}

std::int64_t toDisplayCents(Currency amount)
{
    const std::int64_t remainder = amount % 100;
    const std::int64_t cents = amount / 100;
    const bool up = 2 * (remainder < 0 ? -remainder : remainder) >= 100;
    return up ? cents + (amount < 0 ? -1 : 1) : cents;
}

Currency fromCents(std::int64_t cents)
{
    return cents * 100;
}

std::int64_t productRounded(Currency value, Currency rate)
{
    return roundHalfEven(static_cast<__int128>(value) * rate, kCurrencyScale * kCurrencyScale);
}

QString formatBrazilian(Currency amount)
{
    const std::int64_t cents = toDisplayCents(amount);
    const bool negative = cents < 0;
    const std::uint64_t abs = negative ? -static_cast<std::uint64_t>(cents) : cents;
    QString whole = QString::number(abs / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u'.');
    return (negative ? QStringLiteral("-") : QString()) + whole + u','
           + QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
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
    // Amounts are nearly always zero-padded digits, which need no trimming.
    const bool bare = !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace();
    const QStringView t = bare ? text : text.trimmed();
    if (t.isEmpty() && !text.isEmpty())
        return 0;
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    const qsizetype first = i;
    std::int64_t value = 0;
    for (; i < t.size(); ++i) {
        const unsigned digit = t[i].unicode() - u'0';
        if (digit > 9 || value > (INT64_MAX / kCurrencyScale) / 10)
            throw BoletoError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
        value = value * 10 + digit;
    }
    if (i == first)
        throw BoletoError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return fromCents(negative ? -value : value);
}

} // namespace orv::cnab
