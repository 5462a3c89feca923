// Bank 356: a nosso número of 13 digits, whose digit goes into the free field and the
// agency text; the carteira of two digits.
#include "boleto/banks/BancoReal/BancoReal.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco356 {
namespace {

constexpr int kLarguraNossoNumero = 13;

// One blank, a carteira of two places and a fixed "1" fill the detail's four positions: carteira
// "20" is written as " 201".
const bancoreal::Banco &banco()
{
    static const bancoreal::Banco b{kCodigo, GetNomeBanco(), u" ", 2, u"1"};
    return b;
}

} // namespace

QString GetNomeBanco()
{
    return QStringLiteral("Banco Real ABN AMRO");
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return bancoreal::digito(t, kLarguraNossoNumero);
}

// Joins agency, account, check digit and nosso número: 4 + 7 + 1 + 13 = 25 places. The digit is
// computed over the number, then agency and account, which is not the order written here.
QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    // The fields checked first: the number's digit is computed over them.
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    // These entries carry the field names, which the ones built in bancoreal::digito do not, so
    // they have to come before the digit is computed.
    const comum::Numeros agenciaConta({{conta.CodigoAgencia, 4, "CodigoAgencia"}, {conta.NumeroConta, 7, "NumeroConta"}});
    const comum::Numeros nosso({{t.NossoNumero, kLarguraNossoNumero, "NossoNumero"}});
    return agenciaConta.view() + CalcularDigitoNossoNumero(t) + nosso.view();
}

// The digit after the hyphen in the agency text is the one computed for the nosso número, not the
// account's; the nosso número itself is therefore printed without a digit.
void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    agenciaCodigoCedente = right0(conta.CodigoAgencia, 4) + u'/' + right0(conta.NumeroConta, 7) + u'-'
                           + CalcularDigitoNossoNumero(t);
    nossoNumero = right0(t.NossoNumero, kLarguraNossoNumero);
    // Two places, as in the remittance detail: carteira "5" prints as "05".
    carteira = right0(t.Carteira, 2);
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    return bancoreal::gerarRemessa(banco(), lote, remessa);
}

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return bancoreal::lerRetorno(banco(), lote, retorno);
}

} // namespace orv::banco356

TgbBancoModulo TgbBanco356()
{
    using namespace orv::banco356;
    return {ORV_OPERACOES_BANCO, .layouts = orv::bancoreal::layouts()};
}
