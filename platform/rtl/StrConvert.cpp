#include "platform/rtl/StrConvert.h"

#include "platform/rtl/ConvertError.h"
#include "platform/rtl/FormatSettings.h"

#include <cmath>
#include <limits>

namespace orv {

namespace {

// The base is kept beside the value because tryStrToInt accepts hexadecimal up to 32 full bits,
// but decimal only up to 31 bits and a sign.
struct ParsedInteger
{
    qint64 value = 0;
    bool hex = false;
};

// Leading blanks are skipped, trailing ones are not (as Delphi's Val does).
std::optional<ParsedInteger> parseInteger(QStringView text)
{
    QStringView t = text;
    while (!t.isEmpty() && t.front() == u' ')
        t = t.sliced(1);
    bool negative = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negative = t.front() == u'-';
        t = t.sliced(1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t = t.sliced(1);
    } else if (t.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        t = t.sliced(2);
    }
    // A sign or a prefix with no digits after it, such as "-" or "$", ends here.
    if (t.isEmpty())
        return std::nullopt;
    // Checked by hand because toULongLong is more lenient: it would take surrounding blanks or a
    // second sign, as in "--5". Digits outside ASCII are refused too.
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && !(base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))
            return std::nullopt;
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    // Unsigned hexadecimal may use all 64 bits, so "$FFFFFFFFFFFFFFFF" becomes -1 instead of
    // failing the range check below.
    if (base == 16 && !negative)
        return ParsedInteger{static_cast<qint64>(magnitude), true};
    // The negative side reaches one further than the positive. Subtracting from zero while still
    // unsigned lets the lowest 64-bit value through without a signed overflow.
    if (magnitude > (negative ? 0x8000000000000000ULL : 0x7FFFFFFFFFFFFFFFULL))
        return std::nullopt;
    return ParsedInteger{negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude), base == 16};
}

} // namespace

std::optional<qint64> tryStrToInt64(QStringView text)
{
    const auto parsed = parseInteger(text);
    return parsed ? std::optional(parsed->value) : std::nullopt;
}

std::optional<int> tryStrToInt(QStringView text)
{
    const auto parsed = parseInteger(text);
    if (!parsed)
        return std::nullopt;
    // Hexadecimal text is a bit pattern: "$FFFFFFFF" is -1.
    if (parsed->hex && parsed->value >= 0 && parsed->value <= 0xFFFFFFFFLL)
        return static_cast<int>(static_cast<quint32>(parsed->value));
    // Still reached by hexadecimal text that is negative or wider than 32 bits: "-$1" passes as
    // -1, "$100000000" is refused.
    if (parsed->value < std::numeric_limits<int>::min() || parsed->value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(parsed->value);
}

int strToInt(QStringView text)
{
    if (const auto value = tryStrToInt(text))
        return *value;
    throw ConvertError(u'\'' + text.toString() + u"' is not a valid integer value");
}

int strToIntDef(QStringView text, int defaultValue)
{
    return tryStrToInt(text).value_or(defaultValue);
}

std::optional<double> tryStrToFloat(QStringView text)
{
    return tryStrToFloat(text, formatSettings());
}

std::optional<double> tryStrToFloat(QStringView text, const FormatSettings &settings)
{
    const QStringView t = text.trimmed();
    QString plain;
    plain.reserve(t.size());
    bool seenPoint = false;
    bool seenDigit = false;
    bool seenExponent = false;
    // Builds a copy with "." as decimal point, so that with "," as separator "1,5E-3" becomes
    // "1.5e-3". A sign is taken only at the start or right after the exponent letter, and a
    // separator only once and before the exponent.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            seenDigit = true;
            plain += c;
        } else if (c == settings.decimalSeparator && !seenPoint && !seenExponent) {
            seenPoint = true;
            plain += u'.';
        } else if ((c == u'+' || c == u'-') && (i == 0 || t.at(i - 1).toUpper() == u'E')) {
            plain += c;
        } else if (c.toUpper() == u'E' && seenDigit && !seenExponent) {
            seenExponent = true;
            plain += u'e';
        } else {
            return std::nullopt;
        }
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !seenDigit || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double strToFloat(QStringView text)
{
    if (const auto value = tryStrToFloat(text))
        return *value;
    throw ConvertError(u'\'' + text.toString() + u"' is not a valid floating point value");
}

double strToFloatDef(QStringView text, double defaultValue)
{
    return tryStrToFloat(text).value_or(defaultValue);
}

} // namespace orv
