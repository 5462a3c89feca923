// Bank 409 occurrence and rejection-motive texts, as the bank words them (23 and 30 with the
// bank's own misspellings).
#include "boleto/banks/Irmaos400/Irmaos400.h"

#include "boleto/banks/Comum/TextoOcorrencia.h"

namespace orv::banco409 {
namespace {

// Each text repeats its key as two digits, so a row's number and its prefix have to change
// together. The keys are plain integers: 8 cannot be written 08, which C++ rejects as an octal
// literal. The rows give wording only. The title's event comes from the table the five banks share
// in Irmaos400Retorno.cpp, so a row added here leaves the reported event as it was.
constexpr CodePair<int, const char16_t *> kOcorrencias[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-ENTRADA REJEITADA"},
    {6, u"06-LIQUIDAÇÃO NORMAL"},
    {7, u"07-LIQUIDAÇÃO POR CONTA"},
    {8, u"08-LIQUIDAÇÃO POR SALDO"},
    {9, u"09-BAIXADO AUTOMATICAMENTE"},
    {10, u"10-BAIXADO CONFORME INSTRUÇÃO"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {16, u"16-SEU NUMERO ALTERADO"},
    {18, u"18-DESPESA DE PROTESTO EFETIVADO"},
    {19, u"19-DESPESA DE SUSTAÇÃO DE TÍTULO"},
    {20, u"20-DESPESA COM ENTRADA EM CARTÓRIO"},
    {21, u"21-SOLICITAÇÃO DE SUSTAÇÃO CONFIRMADA"},
    {22, u"22-ENTRADA POR TRANSFERÊNCIA"},
    {23, u"23-EMISSÇO DE CARTA DE PROTESTO"},
    {30, u"30-BAIXA POR TRANSFERÉNCIA"},
    {31, u"31-SUSTAÇÃO EFETIVADA"},
    {33, u"33-PEDIDO DE PROTESTO CONFIRMADO"},
    {34, u"34-INÍCIO DO PROCESSO DE PROTESTO"},
    {35, u"35-TARIFA DE SUSTAÇÃO DE PROTESTO"},
    {36, u"36-TARIFA DE PROTESTO"},
    {37, u"37-TARIFA DE PERMANÊNCIA EM CARTEIRA"},
    {38, u"38-TARIFA DE REAPRESENTAÇÃO"},
    {39, u"39-TARIFA DE GARANTIA DE CRÉDITO"},
    {41, u"41-ENTRADA EM CARTÓRIO CONFIRMADA"},
    {45, u"45-DÉBITO DE TARIFA ACUMULADA"},
    {77, u"77-INSTRUÇÃO REJEITADA"},
    {86, u"86-PAGAMENTO INFORMATIVO"},
    {87, u"87-PAGAMENTO PARCIAL INFORMATIVO"},
    {88, u"88-PAGAMENTO APÓS BAIXA INFORMATIVO"},
    {89, u"89-TÍTULO PAGO EM CARTÓRIO INFORMATIVO"},
    {98, u"98-PAGAMENTO APÓS BAIXA"},
    {99, u"99-PAGAMENTO EM CARTÓRIO"},
};

// The motive is read from columns 380 to 381, room for one two-digit code, so a single row answers
// the whole field.
constexpr CodePair<int, const char16_t *> kMotivos[] = {
    {5, u"05-Tipo de transação / código do movimento inválido"},
    {7, u"07-Agência / conta e dígito inválido"},
    {8, u"08-Nosso número inválido"},
    {9, u"09-Nosso número duplicado"},
    {10, u"10-Carteira inválida"},
    {11, u"11-Forma de cadastramento do título inválida (Cliente não é troca de fitas)"},
    {12, u"12-Tipo de documento inválido"},
    {13, u"13-Identificação de emissão de bloqueto inválido"},
    {15, u"15-Características cobrança incompatível"},
    {16, u"16-Data de vencimento inválida"},
    {18, u"18-Vencimento fora do prazo de operação"},
};

} // namespace

QString textoOcorrencia(const QString &codigo)
{
    // The qualifier is needed: an unqualified call would find this bank's own one-argument
    // function of the same name and not compile.
    return comum::textoOcorrencia(codigo, kOcorrencias);
}

// Runs the same lookup as the occurrences over the motive table. Because the bank's data sets this
// function, lerDetalhe stores its answer as the description instead of repeating the raw motive.
QString textoMotivo(const QString &motivo)
{
    return comum::textoOcorrencia(motivo, kMotivos);
}

} // namespace orv::banco409
