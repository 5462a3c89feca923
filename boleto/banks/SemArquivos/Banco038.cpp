// Bank 038: modulo 11 (base 9) over an 11-digit nosso número.
#include "boleto/banks/SemArquivos/BancosSemArquivos.h"

#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/FieldFormatter.h"

namespace orv::banco038 {
namespace {

const QString kCodigo = QStringLiteral("038");

QString GetNomeBanco()
{
    return QStringLiteral("BANESTADO");
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return CalcularModulo11(right0(t.NossoNumero, 11), 9, false, true);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    return u'1' + right0(conta.CodigoAgencia, 3) + right0(conta.NumeroConta, 6) + right0(conta.DigitoConta, 1)
           + right0(t.NossoNumero, 11) + right0(t.CalcularDigitoNossoNumero(), 1) + QStringLiteral("00");
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    agenciaCodigoCedente = right0(conta.CodigoAgencia, 3) + u'/' + right0(conta.NumeroConta, 6) + u'-' + conta.DigitoConta;
    nossoNumero = right0(t.NossoNumero, 11) + u'-' + t.CalcularDigitoNossoNumero();
    carteira = FormatarCampo(t.Carteira, 3, true, u' ');
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

bool GerarRemessa(TgbLoteCobranca &, QStringList &)
{
    semarquivos::indisponivel(cnab::kRemessaIndisponivel, kCodigo, GetNomeBanco());
}

bool LerRetorno(TgbLoteCobranca &, const QStringList &)
{
    semarquivos::indisponivel(cnab::kRetornoIndisponivel, kCodigo, GetNomeBanco());
}

} // namespace
} // namespace orv::banco038

TgbBancoModulo TgbBanco038()
{
    using namespace orv::banco038;
    return {ORV_OPERACOES_BANCO};
}
