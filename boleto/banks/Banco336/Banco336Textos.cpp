// Bank 336 occurrence texts and events, as the bank words and maps them.
#include "boleto/banks/Banco336/Banco336.h"

#include "boleto/banks/Comum/TextoOcorrencia.h"

#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"

namespace orv::banco336 {
namespace {

// Texts by occurrence number, kept apart from the events in kTipos because the two lists do not
// cover the same codes: 4 and 15 have a text and no event, while 11 has an event and no text. A
// code added to one table may therefore need an entry in the other.
constexpr CodePair<int, const char16_t *> kTextos[] = {
    {2, u"Entrada Confirmada"},
    {3, u"Entrada Rejeitada"},
    {4, u"Alteração de Dados (Entrada)"},
    {5, u"Alteração de Dados (Baixa)"},
    {6, u"Liquidação Normal"},
    {7, u"Liquidação após Baixa"},
    {8, u"Liquidação em Cartório"},
    {9, u"Baixa Simples"},
    {10, u"Baixa comandada do cliente arquivo"},
    {12, u"Abatimento concedido"},
    {13, u"Abatimento cancelado"},
    {14, u"Vencimento alterado"},
    {15, u"Baixa rejeitada"},
    {16, u"Instrução rejeitada"},
    {17, u"Alterações de dados rejeitados"},
    {19, u"Confirma instrução de protesto"},
    {20, u"Confirma instrução de sustação de protesto"},
    {21, u"Confirma instrução de não protestar"},
    {23, u"Protesto enviado a cartório"},
    {29, u"Sacado nao retirou boleto eletronicamente,enviado para correio"},
    {32, u"Baixa por ter sido protestado"},
    {35, u"Alegações do sacado"},
    {36, u"Custas de Edital"},
    {37, u"Custas de sustação judicial"},
    {38, u"Título sustado judicialmente"},
    {65, u"Pagamento com Cheque - Aguardando compensação"},
    {69, u"Cancelamento de Liquidação por Cheque Devolvido"},
    {71, u"Protesto cancelado pelo Cartório"},
    {72, u"Baixa Operacional"},
    {74, u"Cancelamento da Baixa Operacional"},
    {75, u"Pagamento Parcial"},
    {90, u"Instrução de Protesto Rejeitada"},
    {95, u"Troca Uso Empresa"},
    {96, u"Emissão Extrato Mov. Carteira"},
    {97, u"Tarifa de sustação de protesto"},
    {98, u"Tarifa de protesto"},
    {99, u"Custas de protesto"},
};

// The codes with an event of their own. Two codes may share one event, as 9 and 10 both mean a
// write-off. A code left out, such as 7, still gets its text but counts as
// toRetornoOutrasOcorrencias.
constexpr CodePair<int, TTipoOcorrencia> kTipos[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},          {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixado},            {10, toRetornoBaixado},
    {11, toRetornoTituloEmSer},       {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado}, {14, toRetornoVencimentoAlterado},
};

} // namespace

// Takes the code as the text read from the line, while tipoOcorrencia takes it as a number;
// lerDetalhe calls both on the same columns, 109 and 110.
QString descricaoOcorrencia(const QString &codigo)
{
    return comum::textoOcorrencia(codigo, kTextos);
}

// Code 3 gives toRetornoRegistroRecusado and 16, absent from the table, gives the fallback, so an
// unlisted code does not stop the read. The narrowing to int loses nothing for a code of two
// columns.
TTipoOcorrencia tipoOcorrencia(std::int64_t codigo)
{
    return lookup(kTipos, static_cast<int>(codigo), toRetornoOutrasOcorrencias);
}

} // namespace orv::banco336
