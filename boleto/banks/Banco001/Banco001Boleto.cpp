// Bank 001 boleto rules: the nosso número check digit, the barcode free field and the
// texts printed on the boleto. The layout depends on the length of the payee code
// (6 or 7 digits) unless the account's ANEXO parameter is 3.
#include "boleto/banks/Banco001/Banco001.h"

#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco001 {
namespace {

bool anexo3(const TgbTitulo &t)
{
    return t.LerParametro(QStringLiteral("ANEXO")) == QLatin1String("3");
}

} // namespace

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    QString digito = QStringLiteral("0");
    if (anexo3(t))
        digito = CalcularModulo11(right0(t.Cedente().CodigoCedente, 6) + right0(t.NossoNumero, 5), 9,
                                  false, true);
    if (t.Carteira == QLatin1String("11"))
        digito = CalcularModulo11(right0(t.NossoNumero, 17), 9, false, true);
    return digito;
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    if (anexo3(t))
        return right0(t.Cedente().CodigoCedente, 6) + right0(t.NossoNumero, 5)
               + right0(conta.CodigoAgencia, 4) + right0(conta.NumeroConta, 8) + right0(t.Carteira, 2);
    switch (t.Cedente().CodigoCedente.size()) {
    case 6:
        if (t.NossoNumeroGeradoPeloBanco)
            return right0(t.Cedente().CodigoCedente, 6) + FormatarCampo(t.NossoNumero, 17, true, u'0')
                   + right0(t.Carteira, 2);
        return right0(t.Cedente().CodigoCedente, 6) + right0(t.NossoNumero, 17) + QStringLiteral("21");
    case 7:
        return QStringLiteral("000000") + right0(t.Cedente().CodigoCedente, 7) + right0(t.NossoNumero, 10)
               + right0(t.Carteira, 2);
    default:
        return {};
    }
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    const QString agencia = right0(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + QStringLiteral(" / ")
                            + QString::number(cnab::parseIntegerOr(conta.NumeroConta, 0)) + u'-'
                            + conta.DigitoConta;
    const qsizetype tamanho = t.Cedente().CodigoCedente.size();
    if (anexo3(t)) {
        nossoNumero = right0(t.Cedente().CodigoCedente, 6) + right0(t.NossoNumero, 5) + u'-'
                      + t.CalcularDigitoNossoNumero();
    } else if (tamanho == 6) {
        nossoNumero = right0(t.NossoNumero, 17);
        if (t.Carteira == QLatin1String("11"))
            nossoNumero += u'-' + t.CalcularDigitoNossoNumero();
    } else if (tamanho == 7) {
        nossoNumero = right0(t.Cedente().CodigoCedente, 7) + right0(t.NossoNumero, 10);
    } else {
        agenciaCodigoCedente = QStringLiteral("Convenio Somente 6 ou 7 posições");
        return;
    }
    agenciaCodigoCedente = agencia;
    carteira = t.Carteira;
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

} // namespace orv::banco001
