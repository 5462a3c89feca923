/*
 * Turns a double into decimal digits and rounds on those digits rather than in binary. exact takes
 * the value to 15 significant digits and roundTo cuts them; fixed and significant differ only in
 * how many they keep. integerPart and fractionPart put back the zeros that roundTo drops.
 */
#include "platform/rtl/DecimalDigits.h"

#include <cmath>

namespace orv {

namespace {

constexpr int MaxDigits = 15;

DecimalDigits exact(double value)
{
    DecimalDigits d;
    d.negative = std::signbit(value);
    if (value == 0 || !std::isfinite(value))
        return d;
    const QString text = QString::number(std::fabs(value), 'e', MaxDigits - 1);   // d.ddde+XX
    const qsizetype e = text.indexOf(u'e');
    // 1.005 prints as 1.00500000000000e+00, giving digits 100500000000000 and exponent 1, since
    // the point moves before the first digit.
    d.digits = text.left(1) + text.mid(2, e - 2);
    d.exponent = text.mid(e + 1).toInt() + 1;
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero, and drops trailing zeros.
DecimalDigits roundTo(DecimalDigits d, qsizetype keep)
{
    // A negative count means less than half of the last place: 0.0004 at 2 decimals has exponent
    // -3, so keep is -1 and the result is zero.
    if (keep < 0 || d.digits.isEmpty()) {
        d.digits.clear();
        return d;
    }
    if (keep < d.digits.size()) {
        const bool up = d.digits.at(keep) >= u'5';
        d.digits.truncate(keep);
        if (up) {
            qsizetype i = d.digits.size() - 1;
            while (i >= 0 && d.digits.at(i) == u'9')
                d.digits[i--] = u'0';
            if (i >= 0) {
                d.digits[i] = QChar(d.digits.at(i).unicode() + 1);
            } else {
                // All kept digits were nines: 9.996 at 2 decimals turns 999 into 000, then 1000
                // with exponent 2, which is 10.00.
                d.digits.prepend(u'1');
                ++d.exponent;
            }
        }
    }
    while (d.digits.endsWith(u'0'))
        d.digits.chop(1);
    return d;
}

} // namespace

DecimalDigits DecimalDigits::fixed(double value, int decimals)
{
    DecimalDigits d = exact(value);
    return roundTo(d, qsizetype(d.exponent) + decimals);
}

DecimalDigits DecimalDigits::significant(double value, int precision)
{
    return roundTo(exact(value), std::clamp(precision, 1, MaxDigits));
}

QString DecimalDigits::integerPart() const
{
    if (exponent <= 0 || digits.isEmpty())
        return {};
    return digits.left(exponent).leftJustified(exponent, u'0');
}

QString DecimalDigits::fractionPart(int decimals) const
{
    QString out;
    if (!digits.isEmpty()) {
        if (exponent < 0)
            out = QString(-exponent, u'0') + digits;
        else
            out = digits.mid(exponent);
    }
    return out.leftJustified(decimals, u'0', true);
}

} // namespace orv
