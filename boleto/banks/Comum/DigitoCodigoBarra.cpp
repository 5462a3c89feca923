/*
 * Turns a barcode's modulo 11 remainder into its one-character general check digit.
 */
#include "boleto/banks/Comum/DigitoCodigoBarra.h"

#include "boleto/core/CheckDigits.h"

namespace orv::comum {

QString digitoCodigoBarra(const QString &texto)
{
    const int r = RestoModulo11(texto, 9);
    // Remainders 0 and 1 would give 11 and 10, too wide for one digit; a remainder of 4 gives 7.
    return r == 0 || r == 1 || r == 10 ? QStringLiteral("1") : QString::number(11 - r);
}

} // namespace orv::comum
