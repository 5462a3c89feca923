#include "boleto/core/CheckDigits.h"

#include "boleto/core/BoletoError.h"

namespace {

int digitAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c < u'0' || c > u'9')
        throw orv::BoletoError(QStringLiteral("'%1' is not a valid integer value").arg(c));
    return c.unicode() - u'0';
}

} // namespace

QString CalcularModulo10(const QString &digits)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int product = digitAt(digits, i) * weight;
        sum += product / 10 + product % 10;
        weight = weight == 2 ? 1 : 2;
    }
    const int d = 10 - sum % 10;
    return QString::number(d == 10 ? 0 : d);
}

QString CalcularModulo11(QStringView digits, int base, bool remainderMode, bool zeroBelowTwo)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digitAt(digits, i) * weight;
        weight = weight < base ? weight + 1 : 2;
    }
    if (remainderMode)
        return QString::number(sum % 11);
    int d = 11 - sum % 11;
    if (zeroBelowTwo && d > 9)
        d = 0;
    return QString::number(d);
}
