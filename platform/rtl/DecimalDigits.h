#pragma once

#include <QtCore/QString>

namespace orv {

// A double as decimal digits, the way the Delphi runtime sees it: the value taken to 15
// significant digits and then rounded half away from zero (so 1.005 gives 1.01).
// value = 0.digits x 10^exponent; an empty digits text means zero.
struct DecimalDigits
{
    QString digits;
    int exponent = 0;
    bool negative = false;

    bool isZero() const { return digits.isEmpty(); }

    // Rounded to `decimals` places after the point.
    static DecimalDigits fixed(double value, int decimals);
    // Rounded to `precision` significant digits (1 to 15).
    static DecimalDigits significant(double value, int precision);

    // The integer part ("" for zero) and exactly `decimals` fraction digits.
    QString integerPart() const;
    QString fractionPart(int decimals) const;
};

} // namespace orv
