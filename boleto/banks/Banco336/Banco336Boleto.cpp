// Bank 336 boleto rules: a modulo-11 digit (weights 2 to 7, "P" for a remainder of 1) over
// "0", carteira and nosso número; the nosso número is printed without it.
#include "boleto/banks/Banco336/Banco336.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco336 {

// The digit covers 13 digits: "0", carteira in two and nosso número in ten. Carteira 10 and number
// 1 give 1×2 + 1×7 = 9, remainder 9, digit 11 - 9 = 2. The leading zero adds nothing to the sum.
char16_t digitoNossoNumero(const TgbTitulo &t)
{
    return comum::digitoModulo11Base7P(comum::Numeros({{u"0", 1}, {t.Carteira, 2}, {t.NossoNumero, 10}}).view());
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return QString(QChar(digitoNossoNumero(t)));
}

// The widths must add up to the 25 digits of the barcode's free field: 12 + 10 + 2 + 1. The first
// twelve hold the payee code together with its digit, unlike bank 237, which uses agency and
// account.
QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbCedente &c = t.Cedente();
    return comum::Numeros({{c.CodigoCedente, 12, c.DigitoCodigoCedente, "CodigoCedente", "DigitoCodigoCedente"},
                           {t.NossoNumero, 10, "NossoNumero"},
                           {t.Carteira, 2, "Carteira"},
                           {u"4", 1}})
        .toString();
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    // The agency is filled to four digits, but the payee code and its digit are printed as stored.
    agenciaCodigoCedente = right0(t.Cedente().ContaBancaria().CodigoAgencia, 4) + u'/' + t.Cedente().CodigoCedente
                           + t.Cedente().DigitoCodigoCedente;
    nossoNumero = right0(t.NossoNumero, 10);
    carteira = right0(t.Carteira, 2);
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

} // namespace orv::banco336
