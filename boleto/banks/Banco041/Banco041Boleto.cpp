// Bank 041 boleto rules: two control digits (modulo 10, then modulo 11 with weights 2 to 7)
// after the nosso número and at the end of the free field.
#include "boleto/banks/Banco041/Banco041.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco041 {

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return comum::textoDoisDigitos(comum::digitosModulo10e11(comum::Numeros({{t.NossoNumero, 8}}).view()));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    // The agency and payee code are formatted one digit wider and lose their last character.
    const comum::Numeros numeros({{t.Cedente().ContaBancaria().CodigoAgencia, 5, "CodigoAgencia"},
                                  {t.Cedente().CodigoCedente, 8, "CodigoCedente"},
                                  {t.NossoNumero, 8, "NossoNumero"}});
    const QStringView n = numeros.view();
    const QString campo = u"21" + n.first(4) + n.sliced(5, 7) + n.sliced(13) + u"40";
    return campo + comum::textoDoisDigitos(comum::digitosModulo10e11(campo));
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    const TgbCedente &c = t.Cedente();
    agenciaCodigoCedente = right0(c.ContaBancaria().CodigoAgencia, 5) + c.ContaBancaria().DigitoAgencia + u'/'
                           + right0(c.CodigoCedente, 8) + c.DigitoCodigoCedente;
    agenciaCodigoCedente.insert(4, u'-');
    nossoNumero = right0(t.NossoNumero, 8) + u'-' + CalcularDigitoNossoNumero(t);
    carteira.clear();
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

} // namespace orv::banco041
