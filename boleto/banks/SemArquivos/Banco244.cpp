// Bank 244: modulo 11 (base 7) over a 6-digit nosso número; carteira "80" builds its free
// field from the SeuNumero instead.
#include "boleto/banks/SemArquivos/BancosSemArquivos.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"

namespace orv::banco244 {
namespace {

const QString kCodigo = QStringLiteral("244");

// Several kinds share one code: all five duplicata entries print "01". A kind with no entry takes
// the null fallback given to lookup in FormatarBoleto.
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edDuplicataMercantil, u"01"}, {edDuplicataMercantialIndicacao, u"01"}, {edDuplicataRural, u"01"},
    {edDuplicataServico, u"01"},   {edDuplicataServicoIndicacao, u"01"},    {edNotaPromissoria, u"02"},
    {edNotaPromissoriaRural, u"02"}, {edNotaSeguro, u"03"},                 {edRecibo, u"05"},
};

QString GetNomeBanco()
{
    return QStringLiteral("Banco Cidade");
}

// With base 7 the weights 2 to 7 cover six digits exactly once. For 123456 the sum is 12 + 15 + 16
// + 15 + 12 + 7 = 77, remainder 0, and the resulting 11 becomes "0".
QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return CalcularModulo11(right0(t.NossoNumero, 6), 7, false, true);
}

// Both forms come to 25 digits. The common part takes 3 + 6 + 1 + 2 = 12; then follow either 13
// from SeuNumero, or 9 of the number, its check digit and three zeros.
QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbCedente &c = t.Cedente();
    const comum::Numeros cedente({{c.ContaBancaria().CodigoAgencia, 3, "CodigoAgencia"},
                                  {c.CodigoCedente, 6, "CodigoCedente"},
                                  {c.DigitoCodigoCedente, 1, "DigitoCodigoCedente"},
                                  {t.Carteira, 2, "Carteira"}});
    // The carteira is the last piece of the common part, so the ending tells which form applies;
    // it must stay last for this test to hold. Carteira "80" returns here, before NossoNumero or
    // its digit is read.
    if (cedente.view().endsWith(u"80"))
        return cedente.view() + comum::Numeros({{t.SeuNumero, 13, "SeuNumero"}}).view();
    // The number first: its digit reads it as a number.
    const comum::Numeros nosso({{t.NossoNumero, 9, "NossoNumero"}});
    return cedente.view() + nosso.view() + right0(t.CalcularDigitoNossoNumero(), 1) + QStringLiteral("000");
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    semarquivos::formatarAgenciaCedente(t, agenciaCodigoCedente, nossoNumero, carteira);
    // The cast gives the fallback the table's own value type; a bare nullptr would be a
    // std::nullptr_t.
    especie = tableText(lookup(kEspecies, t.EspecieDocumento, static_cast<const char16_t *>(nullptr)));
}

bool GerarRemessa(TgbLoteCobranca &, QStringList &)
{
    // Always leaves by a failure, so neither the batch nor the list of lines is touched.
    semarquivos::indisponivel(cnab::kRemessaIndisponivel, kCodigo, GetNomeBanco());
}

bool LerRetorno(TgbLoteCobranca &, const QStringList &)
{
    semarquivos::indisponivel(cnab::kRetornoIndisponivel, kCodigo, GetNomeBanco());
}

} // namespace
} // namespace orv::banco244

TgbBancoModulo TgbBanco244()
{
    using namespace orv::banco244;
    // The table takes the address of each function above, so their signatures must match the
    // operation types in TgbBancoModulo.
    return {ORV_OPERACOES_BANCO};
}
