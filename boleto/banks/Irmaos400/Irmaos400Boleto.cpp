/*
 * Builds the number strings of a boleto from a title: the free field and the printed nosso número,
 * agency and payee code. The functions keep no state and differ between banks mainly by the width
 * they are given. A bank's module runs digitoNossoNumero as its check digit operation, and
 * nossoNumeroImpresso gets the digit back through the title.
 */
#include "boleto/banks/Irmaos400/Irmaos400Boleto.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::irmaos400 {

QString digitoNossoNumero(const TgbTitulo &t, int largura)
{
    return CalcularModulo11(right0(t.NossoNumero, largura), 9, false, true);
}

QString codigoCedenteENossoNumero(const TgbTitulo &t, int largura)
{
    const TgbCedente &c = t.Cedente();
    // The widths add up to 10 plus largura, and a bar code's free field has 25 digits. A largura
    // of 15 fills it; 409 passes 14 and appends the check digit as the last one.
    return comum::Numeros({{u"5", 1},
                           {c.CodigoCedente, 7, c.DigitoCodigoCedente, "CodigoCedente", "DigitoCodigoCedente"},
                           {u"00", 2},
                           {t.NossoNumero, largura, "NossoNumero"}})
        .toString();
}

QString campoLivreCodigoCedente(const TgbTitulo &t)
{
    return codigoCedenteENossoNumero(t, 15);
}

QString nossoNumeroImpresso(const TgbTitulo &t, int largura)
{
    return right0(t.NossoNumero, largura) + u'-' + t.CalcularDigitoNossoNumero();
}

void carteiraEspecie(const TgbTitulo &t, QString &carteira, QString &especie)
{
    carteira = left(t.Carteira, 3);
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

void formatarBoletoCodigoCedente(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especie)
{
    // The payee code goes without its own digit here, unlike in the free field: agency 0123 and
    // code 456789 print as 0123/456789.
    agenciaCodigoCedente = t.Cedente().ContaBancaria().CodigoAgencia + u'/' + t.Cedente().CodigoCedente;
    nossoNumero = nossoNumeroImpresso(t, 15);
    carteiraEspecie(t, carteira, especie);
}

} // namespace orv::irmaos400
