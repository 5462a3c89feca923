#pragma once

#include <QtCore/QString>

// The two check-digit rules of Brazilian bank documents. Both take digits only: any other
// character fails with the conversion error the callers' users already know.

// Weights 2, 1, 2, 1, ... from the right; the digits of every product are added up.
QString CalcularModulo10(const QString &digits);

// Weights 2 .. base from the right, then 2 again. Remainder mode gives S mod 11 ("0".."10");
// otherwise 11 - S mod 11 ("1".."11"), and with the zero rule "0" for anything above 9.
QString CalcularModulo11(QStringView digits, int base, bool remainderMode, bool zeroBelowTwo);
// The numbers behind them, for a rule that goes on from there: modulo 10's digit (0..9) and
// the weighted sum's remainder by 11 (0..10), weights as above.
int DigitoModulo10(QStringView digits);
int RestoModulo11(QStringView digits, int base);
// Modulo 11's weighted sum of a piece of a longer number whose last digit stands `place`
// places from the right end of the whole (0 for the last), weights as above: a rule that
// sums the number in pieces (a payee's part once, a title's part each time) adds them up.
int SomaModulo11(QStringView digits, int base, int place = 0);
// Modulo 11's digit with the zero rule: 11 - the remainder, 0 for a remainder of 0 or 1.
int DigitoModulo11(QStringView digits, int base);
// The same for a text built in an expression.
inline QString CalcularModulo11(const QString &digits, int base, bool remainderMode, bool zeroBelowTwo)
{
    return CalcularModulo11(QStringView(digits), base, remainderMode, zeroBelowTwo);
}
