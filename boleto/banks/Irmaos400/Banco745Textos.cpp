// Bank 745 occurrence and rejection-motive texts, as the bank words them (most motives name
// the remittance position at fault); both published by name.
#include "boleto/banks/Irmaos400/Irmaos400.h"

#include "boleto/banks/Comum/TextoOcorrencia.h"

namespace orv::banco745 {
namespace {

// This bank words its codes in its own way, so the table cannot be shared: 3 is a rejected
// transaction here and a rejected entry in 409. It decides only the description of the occurrence,
// not the event.
constexpr CodePair<int, const char16_t *> kOcorrencias[] = {
    {2, u"02-ENTRADA CONFIRMADA"},
    {3, u"03-TRANSAÇÃO REJEITADA"},
    {6, u"06-LIQUIDAÇÃO/PAGAMENTO"},
    {10, u"10-BAIXA"},
    {11, u"11-Em Ser (a vencer)"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {14, u"14-VENCIMENTO ALTERADO"},
    {15, u"15-PAGO EM CARTÓRIO"},
    {23, u"23-TÍTULO ENVIADO A CARTÓRIO"},
    {34, u"34-TÍTULO RETIRADO DE CARTÓRIO"},
    {51, u"51-CUSTO DE DISTRIBUIÇÃO"},
    {52, u"52-CUSTO DE PROTESTO"},
    {53, u"53-CUSTO DE SUSTAÇÃO"},
};

// The positions in the texts are columns of the remittance: 108 is the carteira, 121 the due date
// and 127 the amount, where the shared detail rows write them. Rows stay in ascending order of
// code, so a new 30 goes between 29 and 31.
constexpr CodePair<int, const char16_t *> kMotivos[] = {
    {16, u"16-Id.registro de dados diferente de 1 (pos 1)"},
    {22, u"22-Número bancário inválido (pos 63)"},
    {24, u"24-Código de carteira inválido (pos 108)"},
    {25, u"25-Id.ocorrência inválido (pos.109)"},
    {26, u"26-Seu número inválido (pos 111)"},
    {27, u"27-Data de vencimento inválida (pos 121)"},
    {28, u"28-Valor do título inválido (pos 127)"},
    {29, u"29-Banco cobrador inválido (pos 140)"},
    {31, u"31-Espécie de título inválida (pos 148)"},
    {32, u"32-Código de aceite diferente de N (pos 150)"},
    {33, u"33-Data de emissão inválida (pos 151)"},
    {34, u"34-Código de instrução inválido (pos 157)"},
    {41, u"41-Id.inscrição sacado inválida (pos 219)"},
    {43, u"43-Falta nome do sacado (pos 235)"},
    {44, u"44-Falta endereço do sacado (pos 275)"},
    {46, u"46-Cep inválido (pos 330)"},
    {47, u"47-Falta Cidade do sacado (pos 335)"},
    {48, u"48-Falta sigla da UF do sacado (pos 350)"},
    {49, u"49-Sigla UF incompatível com o CEP"},
    {50, u"50-Número de seq. de dados inválida (pos 395)"},
    {52, u"52-Id.de trailler diferente de 9"},
    {53, u"53-Erro de sequência do trailler (pos 395)"},
    {57, u"57-Carteira incompatível (pos 108)"},
    {58, u"58-Dias de instrução inválidos (pos 159)"},
    {62, u"62-Valor do desconto maior que o valor do título"},
    {63, u"63-Data do desconto inválida na inclusão"},
    {68, u"68-Alteração inválida (título caucionado)"},
    {69, u"69-Data desconto inválida na alteração"},
    {71, u"71-Alteração para título não cadastrado"},
    {74, u"74-Alteração para título já baixado"},
    {75, u"75-Alteração para título já pago"},
    {76, u"76-Instrução para protesto de título já em cartório"},
    {78, u"78-Alteração de vencimento inválida"},
    {79, u"79-Alteração para desc.por antecipação inválida"},
    {80, u"80-Data de instrução de desconto inválida"},
    {81, u"81-Inclusão de título já cadastrado"},
    {84, u"84-Conta informada inválida"},
    {89, u"89-Tipo de moeda inválida (pos 394)"},
    {90, u"90-Prorrogação não permitida"},
    {91, u"91-Data para pagto. sem juros inválida (pos 386)"},
    {93, u"93-Alteração para título já protestado"},
    {94, u"94-Abatimento maior que o valor líquido (pos 206)"},
    {95, u"95-Vencimento não informado na alteração"},
    {96, u"96-Alteração com vencimento menor que o atual"},
    {97, u"97-Falta data de desconto em alteração desta data. Mantendo o vencimento original"},
};

// A row put out of order stops the build here, before the ordered lookup in
// VerificaMotivoRejeicaoComando can run over it. The occurrence table has no such check, as it
// goes through the other lookup.
static_assert(comum::ordenada(kMotivos));

} // namespace

// Serves two callers: lerDetalhe, with the code from columns 109 to 110, and hosts that ask for
// the text by its published name. That name is a string in the bank's data, so renaming the
// function does not rename it.
QString VerificaOcorrenciaOriginal(const QString &codigo)
{
    return comum::textoOcorrencia(codigo, kOcorrencias);
}

// Up to ten codes: the text of each the table holds, in their order, each followed by a blank.
QString VerificaMotivoRejeicaoComando(const QString &motivo)
{
    // Stays empty when no code has a row, so an unknown motive gives an empty description and not
    // the raw code.
    QString texto;
    // The field is 20 columns wide, 302 to 321, which is where the limit of ten two-digit codes
    // comes from. The lookup gives null for a code without a row, such as 17, and the test skips
    // it without ending the walk, so later codes still add their texts.
    comum::codigosMotivo(motivo, [&](int codigo) {
        if (const char16_t *t = comum::textoOrdenado<kMotivos>(codigo))
            texto += QStringView(t) + u' ';
    });
    // The blank after the last text is kept: a lone 43 gives "43-Falta nome do sacado (pos 235) ".
    return texto;
}

} // namespace orv::banco745
