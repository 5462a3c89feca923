// Bank 021 boleto rules: two check digits after the nosso número, and a free field closed by
// a two-digit key whose second digit may push the first up.
#include "boleto/banks/Banco021/Banco021.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco021 {

int digitosNossoNumero(const TgbTitulo &t)
{
    // The second digit is of the nosso número followed by the first.
    const comum::Numeros n({{t.NossoNumero, 8}});
    const int d1 = DigitoModulo11(n.view(), 9);
    const char16_t primeiro = static_cast<char16_t>(u'0' + d1);
    const comum::Numeros comPrimeiro({{n.view(), 8}, {QStringView(&primeiro, 1), 1}});
    return d1 * 10 + DigitoModulo11(comPrimeiro.view(), 10);
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return comum::textoDoisDigitos(digitosNossoNumero(t));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const comum::Numeros base({{t.NossoNumero, 8, "NossoNumero"},
                               {t.Cedente().ContaBancaria().NumeroConta, 11, "NumeroConta"},
                               {u"2", 1},
                               {kCodigo, 3}});
    return base.view() + comum::textoDoisDigitos(comum::digitosModulo10e11(base.view()));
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
