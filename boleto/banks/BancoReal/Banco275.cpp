// Bank 275: a nosso número of 15 digits; the carteira of one digit.
#include "boleto/banks/BancoReal/BancoReal.h"

#include "boleto/banks/Banco237/Banco237.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco275 {
namespace {

// The check digit and the printed number share this width, so the digit is computed over the
// digits shown.
constexpr int kLarguraNossoNumero = 15;

// Built on the first call and shared afterwards. Three blanks and a carteira of one place fill the
// detail's four positions: carteira "3" is written as "   3".
const bancoreal::Banco &banco()
{
    static const bancoreal::Banco b{kCodigo, GetNomeBanco(), u"   ", 1, u""};
    return b;
}

} // namespace

QString GetNomeBanco()
{
    return QStringLiteral("Banco Real S.A.");
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return bancoreal::digito(t, kLarguraNossoNumero);
}

// Agency, carteira, nosso número, account and "0": the places of 237's free field.
QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    return banco237::GetCampoLivreCodigoBarra(t);
}

// The agency text ends in the account's own digit, and the nosso número carries its computed
// digit: agency "123", account "4567" and digit "8" print as "0123/0004567-8".
void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    agenciaCodigoCedente = right0(conta.CodigoAgencia, 4) + u'/' + right0(conta.NumeroConta, 7) + u'-' + conta.DigitoConta;
    nossoNumero = right0(t.NossoNumero, kLarguraNossoNumero) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = right0(t.Carteira, 1);
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    // The remittance is common to both banks; what sets this one apart travels in banco().
    return bancoreal::gerarRemessa(banco(), lote, remessa);
}

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return bancoreal::lerRetorno(banco(), lote, retorno);
}

} // namespace orv::banco275

TgbBancoModulo TgbBanco275()
{
    using namespace orv::banco275;
    // The layouts are the shared header, detail and trailer of the remittance, the same three that
    // bank 356 gives.
    return {ORV_OPERACOES_BANCO, .layouts = orv::bancoreal::layouts()};
}
