/*
 * Builds the protocol code by padding the number and appending two check digits in turn, then
 * splits it for print.
 */
#include "app/reports/ProtocolCode.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"

namespace {

// Weights 2 to 9 from the right, 11 - (sum mod 11), 0 below a remainder of 2.
QString checkDigit(const QString &digits)
{
    return CalcularModulo11(digits, 9, false, true);
}

} // namespace

QString BuildProtocolCode(const QString &number)
{
    const QString six = FormatarCampo(number, 6, false, QLatin1Char('0'));
    const QString seven = six + checkDigit(six);
    // The second digit also covers the first: 000001 gives 11 - 2 = 9, then 0000019 sums 9*2 + 1*3
    // = 21, remainder 10, so 1: "00000191".
    return seven + checkDigit(seven);
}

QString PrintedProtocolCode(int number)
{
    const QString code = BuildProtocolCode(QString::number(number));
    return code.left(6) + QLatin1Char('-') + code.mid(6);
}
