#pragma once

#include "boleto/core/CodeTable.h"

namespace orv::comum {

// The rejection motives of the CNAB400 returns of banks 399 and 756 (the motive as a number),
// word for word as the banks give them. What a motive without a row reads is each bank's own.
inline constexpr CodePair<int, const char16_t *> kMotivosRejeicao400[] = {
    {0, u"00 - Ocorrencia aceita"},
    {17, u"17 - Data de vencimento anterior a data de emissão"},
    {21, u"21 - Espécie do Título inválido"},
    {24, u"24 - Data da emissão inválida"},
    {38, u"38 - Prazo para protesto inválido"},
    {39, u"39 - Pedido para protesto não permitido para título"},
    {43, u"43 - Prazo para baixa e devolução inválido"},
    {45, u"45 - Nome do Sacado inválido"},
    {46, u"46 - Tipo/num. de inscrição do Sacado inválidos"},
    {47, u"47 - Endereço do Sacado não informado"},
    {48, u"48 - CEP irregular"},
    {50, u"50 - CEP referente a Banco correspondente"},
    {53, u"53 - Nº de inscrição do Sacador/avalista inválidos  (CPF/CGC)"},
    {54, u"54 - Sacador/avalista não informado"},
    {67, u"67 - Débito automático agendado"},
    {68, u"68 - Débito não agendado - erro nos dados de remessa"},
    {69, u"69 - Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {70, u"70 - Débito não agendado - Cedente não autorizado pelo Sacado"},
    {71, u"71 - Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {72, u"72 - Débito não agendado - Código de moeda diferente de R$"},
    {73, u"73 - Débito não agendado -  Data de vencimento inválida"},
    {75, u"75 - Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {86, u"86 - Seu número do documento inválido"},
};

} // namespace orv::comum
