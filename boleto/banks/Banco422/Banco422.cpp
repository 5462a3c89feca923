// Bank 422: its boleto rules and its module.
#include "boleto/banks/Banco422/Banco422.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco422 {

QString GetNomeBanco()
{
    return QStringLiteral("Banco Safra S.A.");
}

// The digit comes from the number's last eight positions, while the free field and the printed
// number below take nine and do not call this.
QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return CalcularModulo11(right0(t.NossoNumero, 8), 9, false, true);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbCedente &c = t.Cedente();
    // The widths add up to the 25 positions of a barcode's free field: 1 + 4 + 10 + 9 + 1. The
    // payee's code and its digit share the ten, so widening one part means narrowing another.
    return comum::Numeros({{u"7", 1},
                           {c.ContaBancaria().CodigoAgencia, 4, "CodigoAgencia"},
                           {c.CodigoCedente, 10, c.DigitoCodigoCedente, "CodigoCedente", "DigitoCodigoCedente"},
                           {t.NossoNumero, 9, "NossoNumero"},
                           {u"2", 1}})
        .toString();
}

void FormatarBoleto(TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie)
{
    t.setLocalPagamento(QStringLiteral("Pagável em qualquer Banco do Sistema de Compensação"));
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    // Nothing is padded or separated but by the slash: agency 0123 digit 4, account 567890 digit 1
    // print as "01234/5678901".
    agenciaCodigoCedente = conta.CodigoAgencia + conta.DigitoAgencia + u'/' + conta.NumeroConta + conta.DigitoConta;
    nossoNumero = right0(t.NossoNumero, 9);
    carteira = right0(t.Carteira, 1);
    especie = t.EspecieDocumento == edRecibo ? QStringLiteral("RC") : comum::siglaDuplicata(t.EspecieDocumento);
}

} // namespace orv::banco422

TgbBancoModulo TgbBanco422()
{
    using namespace orv::banco422;
    // layouts() resolves through the using directive to this bank's function in the remittance
    // code.
    return {ORV_OPERACOES_BANCO, .layouts = layouts()};
}
