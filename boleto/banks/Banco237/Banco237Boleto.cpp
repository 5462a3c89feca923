// Bank 237 boleto rules: a modulo-11 digit (weights 2 to 7, "P" for a remainder of 1) over
// carteira and nosso número.
#include "boleto/banks/Banco237/Banco237.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco237 {

// The digit covers 13 digits: carteira in two, then nosso número in eleven, each filled with zeros
// on the left. Carteira 19 and number 2 give 2×2 + 9×7 + 1×2 = 69, remainder 3, digit 11 - 3 = 8.
// Number 1 gives 67, remainder 1, hence "P".
char16_t digitoNossoNumero(const TgbTitulo &t)
{
    return comum::digitoModulo11Base7P(comum::Numeros({{t.Carteira, 2}, {t.NossoNumero, 11}}).view());
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return QString(QChar(digitoNossoNumero(t)));
}

// The widths must add up to the 25 digits of the barcode's free field: 4 + 2 + 11 + 7 + 1. The
// account goes in without its check digit.
QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    return comum::Numeros({{conta.CodigoAgencia, 4, "CodigoAgencia"},
                           {t.Carteira, 2, "Carteira"},
                           {t.NossoNumero, 11, "NossoNumero"},
                           {conta.NumeroConta, 7, "NumeroConta"},
                           {u"0", 1}})
        .toString();
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    agenciaCodigoCedente = right0(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/'
                           + right0(conta.NumeroConta, 7) + u'-' + conta.DigitoConta;
    // The printed carteira has three digits, while the check digit beside it is worked out over
    // two.
    nossoNumero = right0(t.Carteira, 3) + u'/' + right0(t.NossoNumero, 11) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = right0(t.Carteira, 3);
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

} // namespace orv::banco237
