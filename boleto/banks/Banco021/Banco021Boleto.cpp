// Bank 021 boleto rules: two check digits after the nosso número, and a free field closed by
// a two-digit key whose second digit may push the first up.
#include "boleto/banks/Banco021/Banco021.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco021 {

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    // The second digit is of the nosso número followed by the first.
    const QString n = right0(t.NossoNumero, 8);
    const QString d1 = CalcularModulo11(n, 9, false, true);
    return d1 + CalcularModulo11(n + d1, 10, false, true);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const QString base = right0(t.NossoNumero, 8) + right0(t.Cedente().ContaBancaria().NumeroConta, 11)
                         + QStringLiteral("2") + kCodigo;
    return base + comum::digitosModulo10e11(base);
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    agenciaCodigoCedente = right0(t.Cedente().ContaBancaria().CodigoAgencia, 4) + u'/'
                           + right0(t.Cedente().CodigoCedente, 11) + u'-' + t.Cedente().DigitoCodigoCedente;
    nossoNumero = right0(t.NossoNumero, 8) + u'-' + t.CalcularDigitoNossoNumero();
    carteira = right0(t.Carteira, 1);
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

} // namespace orv::banco021
