// Bank 479: the module and its boleto rules: the nosso número checked by modulo 11, the
// free field of the payee code and the nosso número.
#include "boleto/banks/Banco479/Banco479.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco479 {

QString GetNomeBanco()
{
    return QStringLiteral("Bank Boston");
}

// The digit covers eight digits of the nosso número, while FormatarBoleto prints fourteen before
// it and the free field carries fifteen without it.
QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return CalcularModulo11(right0(t.NossoNumero, 8), 9, false, true);
}

// 9 + 15 + 1 gives the 25 digits that the bar code reserves for the free field, so a change of one
// width must be made up in another. The names let a field with anything but digits be refused by
// name.
QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    return comum::Numeros({{t.Cedente().CodigoCedente, 9, "CodigoCedente"}, {t.NossoNumero, 15, "NossoNumero"}, {u"9", 1}})
        .toString();
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie)
{
    const TgbCedente &c = t.Cedente();
    agenciaCodigoCedente = c.ContaBancaria().CodigoAgencia + u'/' + c.CodigoCedente + u'-' + c.DigitoCodigoCedente;
    nossoNumero = right0(t.NossoNumero, 14) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = left(t.Carteira, 3);
    // A kind other than these two is printed as an empty string, not as an error.
    especie = t.EspecieDocumento == edDuplicataMercantil ? QStringLiteral("DM")
              : t.EspecieDocumento == edDuplicataServico ? QStringLiteral("DS")
                                                         : QString();
}

} // namespace orv::banco479

TgbBancoModulo TgbBanco479()
{
    using namespace orv::banco479;
    return {ORV_OPERACOES_BANCO, .layouts = layouts()};
}
