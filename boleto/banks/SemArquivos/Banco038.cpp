// Bank 038: modulo 11 (base 9) over an 11-digit nosso número.
#include "boleto/banks/SemArquivos/BancosSemArquivos.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/FieldFormatter.h"

namespace orv::banco038 {
namespace {

// ORV_OPERACOES_BANCO picks up this constant and the functions below by these exact names. The
// unnamed namespace lets every bank reuse them without a clash at link time.
const QString kCodigo = QStringLiteral("038");

QString GetNomeBanco()
{
    return QStringLiteral("BANESTADO");
}

// The weights run 2 to 9 from the right and start again at 2 for the ninth digit. Number 12 sums
// 2*2 + 1*3 = 7 and gives 11 - 7 = 4; number 6 sums 12, remainder 1, and the resulting 10 becomes
// "0".
QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return CalcularModulo11(right0(t.NossoNumero, 11), 9, false, true);
}

// The widths must add up to the 25 digits of a barcode's free field: 1 + 3 + 6 + 1 + 11 here, then
// the check digit and two zeros.
QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    const comum::Numeros numeros({{u"1", 1},
                                  {conta.CodigoAgencia, 3, "CodigoAgencia"},
                                  {conta.NumeroConta, 6, "NumeroConta"},
                                  {conta.DigitoConta, 1, "DigitoConta"},
                                  {t.NossoNumero, 11, "NossoNumero"}});
    return numeros.view() + right0(t.CalcularDigitoNossoNumero(), 1) + QStringLiteral("00");
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    // The account digit goes in as held, without a width, so an empty one leaves the text ending
    // in "-".
    agenciaCodigoCedente = right0(conta.CodigoAgencia, 3) + u'/' + right0(conta.NumeroConta, 6) + u'-' + conta.DigitoConta;
    nossoNumero = right0(t.NossoNumero, 11) + u'-' + t.CalcularDigitoNossoNumero();
    carteira = FormatarCampo(t.Carteira, 3, true, u' ');
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

// Needs no return statement: indisponivel is [[noreturn]], so the caller gets a failure and not a
// false result.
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
    // The macro's names are unqualified and resolve through the using directive above. LerRemessa
    // and the lists of writers, readers, texts and layouts keep their empty defaults.
    return {ORV_OPERACOES_BANCO};
}
