/*
 * Maps a CNAB240 return's movement code to an event through two tables: one read for every bank,
 * and one of discounts and reversals read only when the caller's choice of table allows it.
 */
#include "boleto/banks/Comum/MovimentosRetorno240.h"

#include "boleto/core/CodeTable.h"

namespace orv::comum {
namespace {

// Several codes may share an event: 3 and 30 are both a refused registration, 6 and 17 both a
// payment.
constexpr CodePair<int, TTipoOcorrencia> kAteTarifas[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {30, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {17, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoProtestado},
    {26, toRetornoComandoRecusado},
    {27, toRetornoRecebimentoInstrucaoAlterarDados},
    {28, toRetornoDebitoTarifas},
};

constexpr CodePair<int, TTipoOcorrencia> kDescontosEEstornos[] = {
    {36, toRetornoRecebimentoInstrucaoConcederDesconto},
    {37, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, toRetornoProtestoOuSustacaoEstornado},
    {44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, toRetornoDadosAlterados},
};

} // namespace

TTipoOcorrencia movimentoRetorno240(int codigo, Movimentos240 tabela)
{
    const TTipoOcorrencia tipo = lookup(kAteTarifas, codigo, toRetornoOutrasOcorrencias);
    // The catch-all event doubles as the sign that the first table has no row. Code 36 therefore
    // stops here as toRetornoOutrasOcorrencias under AteTarifas, and otherwise goes on to become a
    // granted discount.
    if (tipo != toRetornoOutrasOcorrencias || tabela == Movimentos240::AteTarifas)
        return tipo;
    return lookup(kDescontosEEstornos, codigo, toRetornoOutrasOcorrencias);
}

} // namespace orv::comum
