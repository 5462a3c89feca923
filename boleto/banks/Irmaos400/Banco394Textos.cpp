// Bank 394 occurrence texts, as the bank words them. From code 49 on, the bank numbered its
// texts in a sequence of their own (47 to 59).
#include "boleto/banks/Irmaos400/Irmaos400.h"

#include "boleto/banks/Comum/TextoOcorrencia.h"

namespace orv::banco394 {
namespace {

// Gives the text for the occurrence code of a bank 394 return line, by one lookup in a constant
// table. The key of a row is the code as the line holds it, and the number that opens the text is
// just part of the wording. The two agree up to 46 and differ from 49 on, so a row must be found
// by its key and never by its text. Codes 47 and 48 have no row, nor do 57 to 85 and 89 to 97.
constexpr CodePair<int, const char16_t *> kOcorrencias[] = {
    {2, u"02-Entrada confirmada"},
    {3, u"03-Transação rejeitada"},
    {4, u"04-Transf. de carteira (entrada)"},
    {5, u"05-Transf. de carteira (Baixa)"},
    {6, u"06-Liquidação normal"},
    {7, u"07-Liquidação por conta"},
    {8, u"08-Liquidação por saldo"},
    {9, u"09-Baixa automática"},
    {10, u"10-Baixa por instrução"},
    {11, u"11-Em ser"},
    {12, u"12-Abatimento concedido"},
    {13, u"13-Abatimento cancelado"},
    {14, u"14-Vencimento alterado"},
    {15, u"15-Liquidação em cartório"},
    {16, u"16-Liquidação por compensação"},
    {17, u"17-Outras liquidações"},
    {18, u"18-Juros dispensados"},
    {19, u"19-Tarifas bancárias"},
    {20, u"20-Outras baixas"},
    {21, u"21-Liquidação - baixado / devolvido"},
    {22, u"22-Entrada por transferência"},
    {23, u"23-Campo especial alterado"},
    {24, u"24-Confirmação recebimento instrução não protestar"},
    {25, u"25-Enviado para cartório"},
    {26, u"26-Protesto sustado"},
    {27, u"27-Protesto não sustado"},
    {28, u"28-Protesto devolvido para cartório"},
    {29, u"29-Débito custas cartoriais"},
    {30, u"30-Baixa por transferência"},
    {31, u"31-Entrada de sustação de protesto"},
    {32, u"32-Instrução de protesto acatada"},
    {33, u"33-Entrada de pedido de protesto"},
    {34, u"34-Emissão de carta de protesto"},
    {35, u"35-Cancelamento de protesto"},
    {36, u"36-Confirmação de recebimento de instrução protestar"},
    {37, u"37-Confirmação de recebimento de instrução sustar protesto e baixar o título"},
    {38, u"38-Confirmação de recebimento de instrução sustar protesto"},
    {39, u"39-Desconto concedido"},
    {40, u"40-Desconto cancelado"},
    {41, u"41-Protesto efetivado"},
    {42, u"42-Liquidação parcial"},
    {43, u"43-Outras tarifas"},
    {44, u"44-Pagamento de título protestado"},
    {45, u"45-Baixa por liquidação"},
    {46, u"46-Baixa por ter sido protestado"},
    {49, u"47-Pedido de baixa acatado"},
    {50, u"48-Pedido de baixa rejeitado"},
    {51, u"49-Pedido de alteração rejeitado"},
    {52, u"50-Pedido de alteração acatada"},
    {53, u"51-Prazo de devolução alterado"},
    {54, u"52-Alteração com reemissão de bloquete confirmada"},
    {55, u"53-Alteração da opção de protesto para devolução confirmada"},
    {56, u"54-Alteração da opção de devolução para protesto confirmada"},
    {86, u"55-Pagamento"},
    {87, u"56-Cobrança parcial"},
    {88, u"57-Pagamento após a baixa"},
    {98, u"58-Amortizações"},
    {99, u"59-Outros"},
};

} // namespace

// "51" is read as 5 * 10 + 1 = 51 and gives "49-Pedido de alteração rejeitado", while "49" gives
// "47-Pedido de baixa acatado". The code cannot be taken back from the start of the result.
QString textoOcorrencia(const QString &codigo)
{
    // Two blanks return an empty string before the table is consulted. The qualified name reaches
    // the shared function, which this one's name would otherwise hide.
    return comum::textoOcorrencia(codigo, kOcorrencias);
}

} // namespace orv::banco394
