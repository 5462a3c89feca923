// Bank 021 boleto rules: two check digits after the nosso número, and a free field closed by
// a two-digit key whose second digit may push the first up.
#include "Banco021.h"

#include <CheckDigits.h>
#include <FieldFormatter.h>
#include <Titulo.h>

namespace orv::banco021 {
namespace {

// The key of the free field: a modulo-10 digit k1, then modulo 11 (weights 2 to 7) of the
// field and k1; a remainder of 1 has no second digit, so k1 moves up by one and is tried again.
QString chave(const QString &base)
{
    int k1 = CalcularModulo10(base).toInt();
    for (;;) {
        const int r = CalcularModulo11(base + QString::number(k1), 7, true, false).toInt();
        if (r != 1)
            return QString::number(k1) + QString::number(r == 0 ? 0 : 11 - r);
        k1 = (k1 + 1) % 10;
    }
}

} // namespace

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    const QString n = right0(t.NossoNumero, 8);
    const QString d1 = CalcularModulo11(n, 9, false, true);
    return d1 + CalcularModulo11(n + d1, 10, false, true);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const QString base = right0(t.NossoNumero, 8) + right0(t.Cedente().ContaBancaria().NumeroConta, 11)
                         + QStringLiteral("2") + kCodigo;
    return base + chave(base);
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    agenciaCodigoCedente = right0(t.Cedente().ContaBancaria().CodigoAgencia, 4) + u'/'
                           + right0(t.Cedente().CodigoCedente, 11) + u'-' + t.Cedente().DigitoCodigoCedente;
    nossoNumero = right0(t.NossoNumero, 8) + u'-' + t.CalcularDigitoNossoNumero();
    carteira = right0(t.Carteira, 1);
    especie = t.EspecieDocumento == edDuplicataMercantil ? QStringLiteral("DM")
              : t.EspecieDocumento == edDuplicataServico ? QStringLiteral("DS")
                                                         : QString();
}

} // namespace orv::banco021
