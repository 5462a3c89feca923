// Bank 237 rejection-motive texts, as the bank words them.
#include "boleto/banks/Banco237/Banco237.h"

#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"

namespace orv::banco237 {
namespace {

// The key is the motive as a plain number, so it carries no leading zero, while the text repeats
// the code in its two-digit form. The numbering has gaps, 6 and 11 to 15 among them, and a code in
// a gap has no text. The texts are literals that live as long as the program, so nothing has to
// free the pointers. A new motive needs a key of its own, with the same number at the start of its
// text.
constexpr CodePair<int, const char16_t *> kMotivos[] = {
    {1, u"01-Código do Banco inválido"},
    {2, u"02-Código do registro detalhe inválido"},
    {3, u"03-Código da ocorrência inválida"},
    {4, u"04-Código de ocorrência não permitida para a carteira"},
    {5, u"05-Código de ocorrência não numérico"},
    {7, u"07-Agência/conta/Digito - |Inválido"},
    {8, u"08-Nosso número inválido"},
    {9, u"09-Nosso número duplicado"},
    {10, u"10-Carteira inválida"},
    {16, u"16-Data de vencimento inválida"},
    {17, u"17-Data de vencimento anterior a data de emissão"},
    {18, u"18-Vencimento fora do prazo de operação"},
    {20, u"20-Valor do Título inválido"},
    {21, u"21-Espécie do Título inválida"},
    {22, u"22-Espécie não permitida para a carteira"},
    {24, u"24-Data de emissão inválida"},
    {38, u"38-Prazo para protesto inválido"},
    {39, u"39-Pedido para protesto não permitido para título"},
    {43, u"43-Prazo para baixa e devolução inválido"},
    {44, u"44-Agência Cedente não prevista"},
    {45, u"45-Nome do Sacado inválido"},
    {46, u"46-Tipo/num. de inscrição do Sacado inválidos"},
    {47, u"47-Endereço do Sacado não informado"},
    {48, u"48-CEP irregular"},
    {50, u"50-CEP irregular - Banco Correspondente"},
    {53, u"53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
    {54, u"54-Sacador/avalista não informado"},
    {63, u"63-Entrada para Título já cadastrado"},
    {67, u"67-Débito automático agendado"},
    {68, u"68-Débito não agendado - erro nos dados de remessa"},
    {69, u"69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {70, u"70-Débito não agendado - Cedente não autorizado pelo Sacado"},
    {71, u"71-Débito não agendado - Cedente não participa do débito Automático"},
    {72, u"72-Débito não agendado - Código de moeda diferente de R$"},
    {73, u"73-Débito não agendado - Data de vencimento inválida"},
    {74, u"74-Débito não agendado - Conforme seu pedido, Título não registrado"},
    {75, u"75-Débito não agendado – Tipo de número de inscrição do debitado inválido"},
    {86, u"86-Seu número do documento inválido"},
};

} // namespace

// Bank 237's lerDetalhe hands this function's address to the shared reader of rejection motives,
// so its signature must stay the one that reader takes.
QString descricaoMotivo(const QString &motivo)
{
    // "08" parses to 8 and yields the text of key 8; "06" finds no pair, so lookup gives back the
    // null pointer and tableText turns it into an empty text. The cast gives the null fallback the
    // same pointer type as the table's values.
    return tableText(lookup(kMotivos, static_cast<int>(cnab::parseInteger(motivo)), static_cast<const char16_t *>(nullptr)));
}

} // namespace orv::banco237
