/*
 * Computes both check digits by walking the text from its right end with a cycling weight. The int
 * functions do the arithmetic and the QString ones turn their results into text. An empty text
 * sums to 0.
 */
#include "boleto/core/CheckDigits.h"

#include "boleto/core/BoletoError.h"

namespace {

[[noreturn]] void notADigit(QChar c)
{
    throw orv::BoletoError(QStringLiteral("'%1' is not a valid integer value").arg(c));
}

int digitAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    // A character below '0' wraps to a huge unsigned value, so one comparison rejects both sides
    // of the range.
    const unsigned d = c.unicode() - u'0';
    if (d > 9)
        notADigit(c);
    return static_cast<int>(d);
}

// A digit is one character; a writer asks for one a title.
QString texto(int d)
{
    return d < 10 ? QString(QChar(u'0' + d)) : QString::number(d);
}

} // namespace

int DigitoModulo10(QStringView digits)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int product = digitAt(digits, i) * weight;
        // Adds the product's digits: 7 * 2 = 14 counts as 1 + 4 = 5.
        sum += product / 10 + product % 10;
        weight = weight == 2 ? 1 : 2;
    }
    const int d = 10 - sum % 10;
    return d == 10 ? 0 : d;
}

int SomaModulo11(QStringView digits, int base, int place)
{
    int sum = 0;
    // The weights repeat every base - 1 places. In base 9, place 3 starts at weight 5 and place 8
    // is back at 2.
    int weight = 2 + place % (base - 1);
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digitAt(digits, i) * weight;
        weight = weight < base ? weight + 1 : 2;
    }
    return sum;
}

int RestoModulo11(QStringView digits, int base)
{
    return SomaModulo11(digits, base) % 11;
}

int DigitoModulo11(QStringView digits, int base)
{
    const int d = 11 - RestoModulo11(digits, base);
    return d > 9 ? 0 : d;
}

QString CalcularModulo10(const QString &digits)
{
    return texto(DigitoModulo10(digits));
}

QString CalcularModulo11(QStringView digits, int base, bool remainderMode, bool zeroBelowTwo)
{
    // Remainder mode wins: zeroBelowTwo is then ignored.
    if (remainderMode)
        return texto(RestoModulo11(digits, base));
    if (zeroBelowTwo)
        return texto(DigitoModulo11(digits, base));
    // Can be two characters long, "10" or "11", so a caller with a one-digit field must allow for
    // it.
    return texto(11 - RestoModulo11(digits, base));
}
