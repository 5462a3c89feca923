// Bank 001 occurrence and rejection-motive texts, as the bank words them.
#include "boleto/banks/Banco001/Banco001.h"

#include "boleto/banks/Comum/TextoOcorrencia.h"

#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"

namespace orv::banco001 {
namespace {

// Occurrence texts by code, used for both the CNAB400 and the CNAB240 return. The code stands
// twice in each row, as the key and inside the text, and both must change together. The events
// themselves live in other tables, so a new code needs a row there too: kOcorrenciasTipo1 for kind
// "1" of the CNAB400 file, the shared CNAB240 movements otherwise.
constexpr CodePair<int, const char16_t *> kOcorrencias[] = {
    {2, u"02-Confirmação de Entrada de Título"},
    {3, u"03-Comando recusado"},
    {5, u"05-Liquidado sem registro"},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Liquidação por Conta"},
    {8, u"08-Liquidação por Saldo"},
    {9, u"09-Baixa de Título"},
    {10, u"10-Baixa Solicitada"},
    {11, u"11-Titulos em Ser"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Alteração de Vencimento do Titulo"},
    {15, u"15-Liquidação em Cartório"},
    {19, u"19-Confirmação de recebimento de instruções para protesto"},
    {20, u"20-Débito em Conta"},
    {21, u"21-Alteração do Nome do Sacado"},
    {22, u"22-Alteração do Endereço do Sacado"},
    {23, u"23-Indicação de encaminhamento a cartório"},
    {24, u"24-Sustar Protesto"},
    {25, u"25-Dispensar Juros"},
    {28, u"28-Manutenção de titulo vencido"},
    {72, u"72-Alteração de tipo de cobrança"},
    {96, u"96-Despesas de Protesto"},
    {97, u"97-Despesas de Sustação de Protesto"},
    {98, u"98-Débito de Custas Antecipadas"},
};

// The code of each row is the number its text begins with.
constexpr const char16_t *kMotivos400[] = {
    u"01-Identificação inválida",
    u"02-Variação da carteira inválida",
    u"03-Valor dos juros por um dia inválido",
    u"04-Valor do desconto inválido",
    u"05-Espécie de título inválida para carteira",
    u"06-Espécie de valor variável inválido",
    u"07-Prefixo da agência usuária inválido",
    u"08-Valor do título/apólice inválido",
    u"09-Data de vencimento inválida",
    u"10-Fora do prazo",
    u"11-Inexistência de margem para desconto",
    u"12-O Banco não tem agência na praça do sacado",
    u"13-Razões cadastrais",
    u"14-Sacado interligado com o sacador",
    u"15-Título sacado contra orgão do Poder Público",
    u"16-Título preenchido de forma irregular",
    u"17-Título rasurado",
    u"18-Endereço do sacado não localizado ou incompleto",
    u"19-Código do cedente inválido",
    u"20-Nome/endereco do cliente não informado /ECT/",
    u"21-Carteira inválida",
    u"22Quantidade de valor variável inválida",
    u"23-Faixa nosso número excedida",
    u"24-Valor do abatimento inválido",
    u"25-Novo número do título dado pelo cedente inválido",
    u"26-Valor do IOF de seguro inválido",
    u"27-Nome do sacado/cedente inválido ou não informado",
    u"28-Data do novo vencimento inválida",
    u"29-Endereco não informado",
    u"30-Registro de título já liquidado",
    u"31-Numero do bordero inválido",
    u"32-Nome da pessoa autorizada inválido",
    u"33-Nosso número já existente",
    u"34-Numero da prestação do contrato inválido",
    u"35-Percentual de desconto inválido",
    u"36-Dias para fichamento de protesto inválido",
    u"37-Data de emissão do título inválida",
    u"38-Data do vencimento anterior a data da emissão do título",
    u"39-Comando de alteração indevido para a carteira",
    u"40-Tipo de moeda inválido",
    u"41-Abatimento não permitido",
    u"42-CEP do sacado inválido /ECT/",
    u"43-Codigo de unidade variavel incompativel com a data emissão do título",
    u"44-Dados para debito ao sacado inválidos",
    u"45-Carteira",
    u"46-Convenio encerrado",
    u"47-Título tem valor diverso do informado",
    u"48-Motivo de baixa inválido para a carteira",
    u"49-Abatimento a cancelar não consta do título",
    u"50-Comando incompativel com a carteira",
    u"51-Codigo do convenente inválido",
    u"52-Abatimento igual ou maior que o valor do título",
    u"53-Título já se encontra situação pretendida",
    u"54-Título fora do prazo admitido para a conta 1",
    u"55-Novo vencimento fora dos limites da carteira",
    u"56-Título não pertence ao convenente",
    u"57-Variação incompativel com a carteira",
    u"58-Impossivel a transferencia para a carteira indicada",
    u"59-Título vencido em transferencia para a carteira 51",
    u"60-Título com prazo superior a 179 dias em transferencia para carteira 51",
    u"61-Título já foi fichado para protesto",
    u"62-Alteração da situação de debito inválida para o codigo de responsabilidade",
    u"63-DV do nosso número inválido",
    u"64-Título não passivel de debito/baixa - situação anormal",
    u"65-Título com ordem de não protestar-não pode ser encaminhado a cartorio",
    u"66-Título/carne rejeitado",
    u"80-Nosso número inválido",
    u"81-Data para concessão do desconto inválida",
    u"82-CEP do sacado inválido",
    u"83-Carteira/variação não localizada no cedente",
    u"84-Título não localizado na existencia",
    u"99-Outros motivos",
};

// Motives of the CNAB240 return, apart from kMotivos400 because the same number means something
// else there: 10 is "Carteira invalida." here and "Fora do prazo" in the other table. As there,
// the first two characters of a text are its key, so rewording a row must leave them in place.
// Gaps in the numbering, such as the one from 67 to 88, need no filler rows.
constexpr const char16_t *kMotivos240[] = {
    u"01-Codigo do banco invalido.",
    u"02-Codigo do registro detalhe invalido.",
    u"03-Codigo do segmento invalido.",
    u"04-Codigo do movimento nao permitido para carteira.",
    u"05-Codigo de movimento invalido.",
    u"06-Tipo/nUmero de inscricao do cedente Invalidos.",
    u"07-Agencia/Conta/DV invalido.",
    u"08-Nosso nUmero invalido.",
    u"09-Nosso nUmero duplicado.",
    u"10-Carteira invalida.",
    u"11-Forma de cadastramento do titulo invalido",
    u"12-Tipo de documento invalido.",
    u"13-Identificacao da emissao do bloqueto invalida.",
    u"14-Identificacao da distribuicao do bloqueto invalida.",
    u"15-Caracteristicas da cobranca incompativeis",
    u"16-Data de vencimento invalida.",
    u"17-Data de vencimento anterior a data de emissao.",
    u"18-Vencimento fora do prazo de operacao.",
    u"19-Titulo a cargo de Bancos Correspondentes com vencimento inferior   XX dias",
    u"20-Valor do titulo invalido.",
    u"21-Especie do titulo invalida.",
    u"22-Especie nao permitida para a carteira.",
    u"23-Aceite invalido.",
    u"24-Data da emissao invalida.",
    u"25-Data da emissao posterior a data",
    u"26-Codigo de juros de mora invalido.",
    u"27-Valor/Taxa de juros de mora invalido.",
    u"28-Codigo do desconto invalido.",
    u"29-Valor do desconto maior ou igual ao valor do titulo.",
    u"30-Desconto a conceder nao confere.",
    u"31-Concessao de desconto - ja existe desconto anterior.",
    u"32-Valor do IOF invalido.",
    u"33-Valor do abatimento invalido.",
    u"34-Valor do abatimento maior ou igual ao valor do titulo.",
    u"35-Abatimento a conceder nao confere.",
    u"36-Concessao de abatimento - ja existe abatimento anterior.",
    u"37-Codigo para protesto invalido.",
    u"38-Prazo para protesto invalido.",
    u"39-Pedido de protesto nao permitido para o titulo.",
    u"40-Titulo com ordem de protesto emitida.",
    u"41-Pedido de cancelamento/sustacao para titulos sem instrucao de protesto.",
    u"42-Codigo para baixa/devolucao invalido.",
    u"43-Prazo para baixa/devolucao invalido.",
    u"44-Codigo da moeda invalido.",
    u"45-Nome do sacado nao informado.",
    u"46-Tipo/Numero de inscricao do sacado invalidos.",
    u"47-Endereco do sacado nao informado.",
    u"48-CEP invalido.",
    u"49-CEP sem praca de cobranca /nao localizado",
    u"50-CEP referente a um Banco Correspondente.",
    u"51-CEP incompativel com a unidade da federacao.",
    u"52-Unidade da federacao invalida.",
    u"53-Tipo/nUmero de inscricao do sacador/avalista invalidos.",
    u"54-Sacador/Avalista nao informado.",
    u"55-Nosso nUmero no Banco Correspondente nao informado.",
    u"56-Codigo do Banco Correspondente nao informado.",
    u"57-Codigo da multa invalido.",
    u"58-Data da multa invalida.",
    u"59-Valor/Percentual da multa invalido.",
    u"60-Movimento para titulo nao cadastrado.",
    u"61-Alteracao da agencia cobradora/dv invalida.",
    u"62-Tipo de impressao invalido.",
    u"63-Entrada para titulo ja cadastrado.",
    u"64-Numero da linha invalido.",
    u"65-Codigo do banco para debito invalido.",
    u"66-Agencia/conta/DV para debito invalido.",
    u"67-Dados para debito incompativel com a identificacao da emissao do bloqueto.",
    u"88-Arquivo em duplicidade",
    u"99-Contrato inexistente.",
};

// A table whose texts begin with their two-digit codes.
template <std::size_t N>
QString textoDoCodigo(const char16_t *const (&table)[N], std::int64_t codigo)
{
    // A plain scan from the top, so the rows need no particular order and gaps cost nothing. If
    // two texts began with the same code, the first would win.
    for (const char16_t *text : table) {
        // Turns the two leading characters into a number: "67-..." gives 6 * 10 + 7 = 67. Every
        // row must therefore start with two decimal digits, with a leading zero below 10, and be
        // at least two characters long. Whatever follows them plays no part in the match.
        const int rowCode = (text[0] - u'0') * 10 + (text[1] - u'0');
        // The comparison is made in 64 bits, since codigo is wider than rowCode. A long number is
        // compared whole and cannot be cut down to a code that happens to match.
        if (rowCode == codigo)
            return tableText(text);
    }
    // A code without a row, such as 70 in either table, gives a null string. The readers store the
    // raw code in MotivoRejeicaoComando before asking for its text, so the code itself is not
    // lost.
    return {};
}

// Both motive tables go through here. Taking the table by reference to an array lets N be deduced
// from each one, so rows can be added without touching a count. Inside the body the parameter
// hides the function's own name.
template <std::size_t N>
QString motivo(const char16_t *const (&table)[N], const QString &motivo)
{
    // Exactly two blanks, the width of the CNAB400 motive field, mean no motive and are answered
    // before any parsing. A longer run of blanks is not equal to this and goes on to the parse as
    // an empty text.
    if (motivo == QLatin1String("  "))
        return {};
    // Trimming lets a code padded with blanks be read: "08" followed by eight blanks becomes 8.
    // The fallback 0 is chosen because neither table has a row 00, so text that is not a number
    // ends in the empty result. "07" finds "07-Prefixo da agência usuária inválido" in kMotivos400
    // and "07-Agencia/Conta/DV invalido." in kMotivos240.
    return textoDoCodigo(table, cnab::parseIntegerOr(QStringView(motivo).trimmed(), 0));
}

} // namespace

// The code is all that is passed, not the kind of record it came from. The text can therefore
// differ in tone from the event the reader sets: code 10 has the row "10-Baixa Solicitada", while
// a kind "7" line with that code is classed as toRetornoBaixado.
QString VerificaOcorrenciaOriginal(const QString &codigo)
{
    return comum::textoOcorrencia(codigo, kOcorrencias);
}

// lerDetalheRetorno calls this with positions 81-82, and only after it has classed the title as a
// refused registration or a refused command.
QString VerificaMotivoRejeicaoComando(const QString &codigo)
{
    return motivo(kMotivos400, codigo);
}

// Counterpart for segment T, whose motive field is ten positions wide (214-223). The caller must
// pick between the two functions by file layout, since the code alone does not tell which table it
// belongs to.
QString VerificaMotivoRejeicaoComando240(const QString &codigo)
{
    return motivo(kMotivos240, codigo);
}

} // namespace orv::banco001
