// Bank 347: modulo 11 (base 9) over the carteira and a 6-digit nosso número.
#include "boleto/banks/SemArquivos/BancosSemArquivos.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"

namespace orv::banco347 {
namespace {

const QString kCodigo = QStringLiteral("347");

// Service duplicatas have their own code "08" here, where bank 244 prints "01". Rural duplicatas
// and promissory notes have no entry and take the null fallback.
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edDuplicataMercantil, u"01"}, {edDuplicataMercantialIndicacao, u"01"}, {edDuplicataServico, u"08"},
    {edDuplicataServicoIndicacao, u"08"}, {edNotaSeguro, u"03"}, {edRecibo, u"05"},
};

QString GetNomeBanco()
{
    return QStringLiteral("SUDAMERIS");
}

// The eight digits use the weights 2 to 9 once each, the carteira getting 9 and 8. Carteira 20
// with number 000001 sums 2*9 + 0*8 + 1*2 = 20, remainder 9, digit 2.
QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return CalcularModulo11(right0(t.Carteira, 2) + right0(t.NossoNumero, 6), 9, false, true);
}

// The pieces make 3 + 8 + 9 + 5 = 25 digits. No check digit goes in, so this does not depend on
// CalcularDigitoNossoNumero. The Numeros object ends with the statement, hence a text of its own
// is returned.
QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    return comum::Numeros({{t.Cedente().ContaBancaria().CodigoAgencia, 3, "CodigoAgencia"},
                           {t.Cedente().CodigoCedente, 8, "CodigoCedente"},
                           {t.NossoNumero, 9, "NossoNumero"},
                           {u"00000", 5}})
        .toString();
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    // Fills the three output texts shared with bank 244; only the kind of document comes from this
    // bank's own table.
    semarquivos::formatarAgenciaCedente(t, agenciaCodigoCedente, nossoNumero, carteira);
    especie = tableText(lookup(kEspecies, t.EspecieDocumento, static_cast<const char16_t *>(nullptr)));
}

bool GerarRemessa(TgbLoteCobranca &, QStringList &)
{
    semarquivos::indisponivel(cnab::kRemessaIndisponivel, kCodigo, GetNomeBanco());
}

// This bank's message names the remittance where the return is meant.
bool LerRetorno(TgbLoteCobranca &, const QStringList &)
{
    // The markers take the code and then the name, so the text ends in "347 - SUDAMERIS".
    semarquivos::indisponivel(u"Processamento de arquivo remessa não está disponível para o banco %1 - %2",
                              kCodigo, GetNomeBanco());
}

} // namespace
} // namespace orv::banco347

TgbBancoModulo TgbBanco347()
{
    using namespace orv::banco347;
    // Both file operations are set although they only fail, so a caller finds a function there and
    // not an empty entry.
    return {ORV_OPERACOES_BANCO};
}
