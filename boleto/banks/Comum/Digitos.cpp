#include "Digitos.h"

#include <CheckDigits.h>

namespace orv::comum {

QString digitoModulo11Base7P(const QString &digitos)
{
    const int r = CalcularModulo11(digitos, 7, true, false).toInt();
    return r == 0 ? QStringLiteral("0") : r == 1 ? QStringLiteral("P") : QString::number(11 - r);
}

QString digitosModulo10e11(const QString &digitos)
{
    int k1 = CalcularModulo10(digitos).toInt();
    for (;;) {
        const int r = CalcularModulo11(digitos + QString::number(k1), 7, true, false).toInt();
        if (r != 1)
            return QString::number(k1) + QString::number(r == 0 ? 0 : 11 - r);
        k1 = (k1 + 1) % 10;
    }
}

} // namespace orv::comum
