// Bank 041 rejection-motive texts, as the bank words them.
#include "boleto/banks/Banco041/Banco041.h"

#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"

namespace orv::banco041 {
namespace {

// Keyed by number, with the two-digit code repeated in the text, so both change together. Codes 3,
// 6, 7, 11 to 14, 19 and 22 have no row.
constexpr CodePair<int, const char16_t *> kMotivos[] = {
    {1, u"01-Código do Banco inválido"},
    {2, u"02–Agência/Conta/Número de Controle – Inválido Cobrança Partilhada"},
    {4, u"04-Código do movimento não permitido para a carteira"},
    {5, u"05-Código do movimento inválido"},
    {8, u"08-Nosso Número inválido"},
    {9, u"09-Nosso número duplicado"},
    {10, u"10-Carteira inválida"},
    {15, u"15-Características da cobrança incompatíveis"},
    {16, u"16-Data de vencimento inválida"},
    {17, u"17-Data de vencimento anterior a data de emissão"},
    {18, u"18-Vencimento fora do prazo de operação"},
    {20, u"20-Valor do título inválido (não numérico)"},
    {21, u"21-Espécie do título inválida (arquivo de registro)"},
    {23, u"23-Aceite inválido - verifica conteúdo válido"},
    {24, u"24-Data de emissão inválida - verifica se a data é numérica e se está no formato válido"},
    {25, u"25-Data de emissão posterior a data de processamento"},
    {26, u"26-Código de juros de mora inválido"},
    {27, u"27-Valor/taxa de juros de mora inválido"},
    {28, u"28-Código do desconto inválido"},
    {29, u"29-Valor do desconto maior ou igual ao valor do título"},
    {30, u"30-Desconto a conceder não confere: Instrução de desconto inválida Taxa ou valor inválido"},
};

} // namespace

// Used by the return reader for the motive of a refused title. The code is compared as a number,
// so "08" and "8" both give "08-Nosso Número inválido".
QString descricaoMotivo(const QString &motivo)
{
    const std::optional<std::int64_t> n = cnab::tryParseInteger(motivo);
    // The result is empty in two ways: the text is no number, or the number has no row, such as 6,
    // and the null default goes through tableText. The cast gives that default the type of the
    // table's texts, which a bare nullptr does not have.
    return n ? tableText(lookup(kMotivos, static_cast<int>(*n), static_cast<const char16_t *>(nullptr))) : QString();
}

} // namespace orv::banco041
