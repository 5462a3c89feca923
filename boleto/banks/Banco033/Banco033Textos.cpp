// Bank 033 occurrence and rejection-motive texts, as the bank words them.
#include "boleto/banks/Banco033/Banco033.h"

#include "boleto/banks/Comum/TextoOcorrencia.h"

namespace orv::banco033 {
namespace {

// Occurrence texts by number, used by VerificaOcorrenciaOriginal. The key is an int, while the
// text repeats the same code in two digits (key 2, text "02-..."), so the two must be kept in step
// when a row is added or renumbered. The codes have gaps: 11, 16 and 33 have no row, nor has
// anything between 37 and 75 or between 75 and 98.
constexpr CodePair<int, const char16_t *> kOcorrencias[] = {
    {2, u"02-Confirmação de Entrada"},
    {3, u"03-Registro Recusado"},
    {4, u"04-Baixado e Creditado em C. Corrente - Adiant. Fornecedores"},
    {5, u"05-Liquidação de Tít. não Reg."},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Liquidação por conta"},
    {8, u"08-Baixado protesto"},
    {9, u"09-Baixado"},
    {10, u"10-Baixado Conf. Instruções"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Vencimento Alterado"},
    {15, u"15-Confirmação de Protesto"},
    {17, u"17-Pago em Cartório"},
    {18, u"18-Confirmação Recebimento - Instr. Sustar Protesto e Baixar o Título"},
    {19, u"19-Confirmação de Recebimento, Instr. Protestar"},
    {20, u"20-Confirmação recebimento instr. Sustar protesto e conservar em carteira"},
    {21, u"21-Sustação não acatada, título líquidado na data"},
    {22, u"22-Número do Cedente alterado"},
    {23, u"23-Campo especial alterado"},
    {24, u"24-Confirmação recebimento Instr. não protestar"},
    {25, u"25-Enviado à cartório"},
    {26, u"26-Protesto Sustado"},
    {27, u"27-Protesto Não sustado"},
    {28, u"28-Protesto Devolvido pelo cartório"},
    {29, u"29-Débito Custas Cartoriais"},
    {30, u"30-Multa Alterada"},
    {31, u"31-Multa Cancelada"},
    {32, u"32-Desconto Concedido"},
    {34, u"34-Protesto Autom. Cancelado"},
    {35, u"35-Título DDA reconhecido pelo sacado"},
    {36, u"36-Título DDA não reconhecido pelo sacado"},
    {37, u"37-Título DDA recusado pela CIP"},
    {75, u"75-Juros e Data de Vencimento alterados"},
    {98, u"98-Amortização"},
};

// The code of each row is the text's first two characters.
constexpr const char16_t *kMotivos400[] = {
    u"04-Cód. Movimento não permitido p/ carteira",
    u"05-Cód. Movimento inválido",
    u"08-Nosso Número inválido",
    u"09-Duplicidade de Título",
    u"10-Carteira inválida",
    u"16-Data Vencimento inválida",
    u"17-Data Venc. anterior a Data Emissão",
    u"18-Venc. fora do prazo de operação",
    u"20-Valor do título inválido",
    u"21-Espécie do Título inválida",
    u"22-Espécie do título não permitida para a carteira (título não é nota de débito)",
    u"24-Data da emissão inválida",
    u"26-Cód. De juros de mora inválido",
    u"27-Valor/ Taxa de juros mora inválido",
    u"28-Cód.do desconto inválido",
    u"29-Valor do desconto maior ou igual ao valor do título",
    u"30-Desconto a conceder não confere",
    u"32-Valor/ Taxa de IOF inválido",
    u"33-Valor do abatimento inválido",
    u"34-Valor do abatimento maior ou igual ao valor do título",
    u"35-Valor a conceder não confere",
    u"37-Cód. P/ protesto inválido",
    u"39-Pedido de protesto não permitido p/ o título",
    u"40-Título com ordem de protesto emitida",
    u"44-Código da moeda inválida",
    u"45-Nome do sacado não informado",
    u"46-Tipo/Nro.de inscrição do Sacado inválidos",
    u"47-Endereço do sacado não informado",
    u"48-CEP inválido",
    u"49-CEP sem praça de cobrança (não localizado)",
    u"51-CEP incompatível com UF",
    u"53-Tipo/Nro.de inscrição do Sacador inválidos",
    u"55-Nosso Número no bco. corresp. não informado",
    u"57-Cód.da multa inválido",
    u"58-Data da multa inválida",
    u"59-Valor/Percentual da Multa Inválido",
    u"60-Movimento p/ título não cadastrado",
    u"62-Tipo de impressão inválido (Situação do Bco. Correspondente)",
    u"63-Entrada p/ título já cadastrado",
    u"79-Data do Juros de Mora Inválida",
    u"85-Título com pagamento vinculado (Sujeito a confirmação da agência)",
    u"ra-produto não e cobrança",
    u"rb-protesto susp. temporariamente",
    u"rc-titulo encontra-se em aberto",
    u"rd-titulo já baixado",
    u"re-titulo não baixado",
    u"rf-titulo não esta vencido",
    u"rg-digito contrato/sub-cart inválido",
    u"rk-valor de custas > r$ 1.500,00",
};

// Motives of the CNAB240 return, with codes 01 to 64 in an unbroken run and then A4. That last
// code is why the rows are keyed by text and not by number. The first two characters of a row are
// its key, and a letter in them must be upper case: motivoRejeicao240 upper-cases the code it is
// given and then compares exactly, so a row starting "a4" would never be found. The wording
// differs from the CNAB400 table even where a code is in both, as with 35, so the tables can't be
// merged.
constexpr const char16_t *kMotivos240[] = {
    u"01-código do banco invalido",
    u"02-código do registro detalhe inválido",
    u"03-código do segmento invalido",
    u"04-código do movimento não permitido para carteira",
    u"05-código de movimento invalido",
    u"06-tipo/numero de inscrição do cedente inválidos",
    u"07-agencia/conta/DV invalido",
    u"08-nosso numero invalido",
    u"09-nosso numero duplicado",
    u"10-carteira invalida",
    u"11-forma de cadastramento do titulo invalida",
    u"12-tipo de documento invalido",
    u"13-identificação da emissão do bloqueto invalida",
    u"14-identificação da distribuição do bloqueto invalida",
    u"15-características da cobrança incompatíveis",
    u"16-data de vencimento invalida",
    u"17-data de vencimento anterior a data de emissão",
    u"18-vencimento fora do prazo de operação",
    u"19-titulo a cargo de bancos correspondentes com vencimento inferior a xx dias",
    u"20-valor do título invalido",
    u"21-espécie do titulo invalida",
    u"22-espécie não permitida para a carteira",
    u"23-aceite invalido",
    u"24-Data de emissão inválida",
    u"25-Data de emissão posterior a data de entrada",
    u"26-Código de juros de mora inválido",
    u"27-Valor/Taxa de juros de mora inválido",
    u"28-Código de desconto inválido",
    u"29-Valor do desconto maior ou igual ao valor do título",
    u"30-Desconto a conceder não confere",
    u"31-Concessão de desconto - já existe desconto anterior",
    u"32-Valor do IOF",
    u"33-Valor do abatimento inválido",
    u"34-Valor do abatimento maior ou igual ao valor do título",
    u"35-Abatimento a conceder não confere",
    u"36-Concessão de abatimento - já existe abatimento anterior",
    u"37-Código para protesto inválido",
    u"38-Prazo para protesto inválido",
    u"39-Pedido de protesto não permitido para o título",
    u"40-Título com ordem de protesto emitida",
    u"41-Pedido de cancelamento/sustação para títulos sem instrução de protesto",
    u"42-Código para baixa/devolução inválido",
    u"43-Prazo para baixa/devolução inválido",
    u"44-Código de moeda inválido",
    u"45-Nome do sacados não informado",
    u"46-Tipo /Número de inscrição do sacado inválidos",
    u"47-Endereço do sacado não informado",
    u"48-CEP inválido",
    u"49-CEP sem praça de cobrança (não localizado)",
    u"50-CEP referente a um Banco Correspondente",
    u"51-CEP incompatível com a unidade de federação",
    u"52-Unidade de federação inválida",
    u"53-Tipo/Número de inscrição do sacador/avalista inválidos",
    u"54-Sacador/Avalista não informado",
    u"55-Nosso número no Banco Correspondente não informado",
    u"56-Código do Banco Correspondente não informado",
    u"57-Código da multa inválido",
    u"58-Data da multa inválida",
    u"59-Valor/Percentual da multa inválido",
    u"60-Movimento para título não cadastrado",
    u"61-Alteração de agência cobradora/dv inválida",
    u"62-Tipo de impressão inválido",
    u"63-Entrada para título já cadastrado",
    u"64-Número da linha inválido",
    u"A4-Sacado DDA",
};

// The text whose two-character code is the whole motive, trimmed; " - Outros motivos" when
// none is (a field of two codes matches neither).
template <std::size_t N>
QString motivo(const char16_t *const (&tabela)[N], const QString &motivo, Qt::CaseSensitivity caixa)
{
    // Blanks around the code are dropped, so "4 " becomes "4" and still matches no row, because
    // the zero of "04" is part of the key. The view borrows the caller's characters without
    // copying them. That holds for the temporary made by toUpper() in motivoRejeicao240 too, since
    // it lives until this call has returned.
    const QStringView codigo = QStringView(motivo).trimmed();
    // The rows are tried in order and the first match is returned, so a second row with the same
    // code would never be reached. Only the first two characters of a row are compared, but the
    // whole of the trimmed code is: "08" finds "08-Nosso Número inválido", while "8" and "0810"
    // find nothing. Each row needs at least two characters, because the view is made with a fixed
    // length and does not look for the terminator. The number of rows comes from the array's type,
    // so a new row needs no count changed.
    for (const char16_t *texto : tabela)
        if (codigo.compare(QStringView(texto, 2), caixa) == 0)
            return tableText(texto);
    // Reached for an empty or blank code as well as for an unlisted one, such as "06" in the
    // CNAB400 table. This text has no code in front, unlike the rows, so the code received can't
    // be read back from it.
    return QStringLiteral(" - Outros motivos");
}

} // namespace

// Pairs this bank's table with the search in comum::textoOcorrencia. The code is passed on as
// received, and neither trimming nor the " - Outros motivos" fallback of the motive functions is
// applied here.
QString VerificaOcorrenciaOriginal(const QString &codigo)
{
    return comum::textoOcorrencia(codigo, kOcorrencias);
}

// Case is ignored because this table mixes numeric codes with lower-case ones from "ra" to "rk":
// "RA", "ra" and " Ra " all give "ra-produto não e cobrança". Digits are unaffected by the
// setting.
QString motivoRejeicao400(const QString &codigo)
{
    return motivo(kMotivos400, codigo, Qt::CaseInsensitive);
}

// Looks a motive up in the CNAB240 table: " a4 " becomes " A4 ", is trimmed to "A4" in motivo and
// gives "A4-Sacado DDA", while "ra" becomes "RA" and falls to " - Outros motivos". The caller has
// to choose the function by the file's layout, as the same code can have a text in one table and
// none in the other: "06" is listed here but not for CNAB400.
QString motivoRejeicao240(const QString &codigo)
{
    // The codes are compared in upper case: "a4" is A4, and the lower-case rows of the
    // CNAB400 table have no CNAB240 counterpart.
    return motivo(kMotivos240, codigo.toUpper(), Qt::CaseSensitive);
}

} // namespace orv::banco033
