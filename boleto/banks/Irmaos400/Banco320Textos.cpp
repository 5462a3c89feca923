// Bank 320 occurrence and rejection-motive texts, as the bank words them; both published by
// name.
#include "boleto/banks/Irmaos400/Irmaos400.h"

#include "boleto/banks/Comum/TextoOcorrencia.h"

namespace orv::banco320 {
namespace {

// Gives the texts for the occurrence and the motive of a bank 320 return line. Both functions take
// a single code through the same shared lookup and differ only in the table they pass.
constexpr CodePair<int, const char16_t *> kOcorrencias[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-ENTRADA REJEITADA"},
    {4, u"04-TRANSFERÊNCIA DE CARTEIRA - ENTRADA"},
    {5, u"05-TRANSFERÊNCIA DE CARTEIRA - BAIXA"},
    {6, u"06-LIQUIDAÇÃO NORMAL"},
    {7, u"07-LIQUIDAÇÃO POR CONTA"},
    {8, u"08-LIQUIDAÇÃO POR SALDO"},
    {9, u"09-BAIXADO AUTOMATICAMENTE"},
    {10, u"10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, u"11-EM SER (POSIÇÃO EM ABERTO)"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {13, u"13-ABATIMENTO CANCELADO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {15, u"15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, u"16-DEVOLUÇÃO DO CARTÓRIO"},
    {17, u"17-CONFIRMAÇÃO ENVIO P/ CARTÓRIO"},
    {18, u"18-TÍTULO NÃO PROCESSADO"},
    {19, u"19-BAIXA POR CRÉDITO MANUAL"},
};

// Kept apart from the occurrences because the numbers overlap: 8 is "08-LIQUIDAÇÃO POR SALDO"
// there and "08-Vencimento não válido" here.
constexpr CodePair<int, const char16_t *> kMotivos[] = {
    {8, u"08-Vencimento não válido"},
    {12, u"12-Ocorrência não cadastrada"},
    {13, u"13-Cep não cadastrado - não atendido"},
    {14, u"14-Agência cobradora não permitida"},
    {15, u"15-Erro digito nosso número"},
    {16, u"16-Título vencido"},
};

} // namespace

QString VeriOcorrencia(const QString &codigo)
{
    return comum::textoOcorrencia(codigo, kOcorrencias);
}

// "16" gives "16-Título vencido" and two blanks give an empty string; a code that is not a number
// fails with the conversion error.
QString VeriRejeicao(const QString &codigo)
{
    return comum::textoOcorrencia(codigo, kMotivos);
}

} // namespace orv::banco320
