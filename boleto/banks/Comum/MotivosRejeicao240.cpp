/*
 * Finds the text of a numeric CNAB240 rejection motive in one constant table of strings. No
 * separate code is stored: the search works out each row's number from the first two characters of
 * its text, so a row's wording and its key cannot drift apart. The text handed back still carries
 * that number, and a caller that shows it need not add the code again.
 */
#include "boleto/banks/Comum/MotivosRejeicao240.h"

namespace orv::comum {
namespace {

// The code of each row is the number its text begins with.
constexpr const char16_t *kMotivos240[] = {
    u"01 - Codigo do banco invalido",
    u"02 - Código do registro invalido",
    u"03 - Código do segmento invalido",
    u"05 - Código de movimento invalido",
    u"06 - Tipo/numero de inscricao do cedente invalidos",
    u"07 - Agência/Conta/DV invalido",
    u"08 - Nosso numero invalido",
    u"09 - Nosso numero duplicado",
    u"10 - Carteira invalida",
    u"11 - Forma de cadastramento do titulo invalido",
    u"12 - Tipo de documento invalido",
    u"13 - Identificacao da emissao do bloqueto invalida",
    u"14 - Identificacao da distribuicao do bloqueto invalida",
    u"15 - Caracteristicas da cobrança incompativeis",
    u"16 - Data de vencimento invalida",
    u"20 - Valor do titulo invalido",
    u"21 - Especie do titulo invalida",
    u"23 - Aceite invalido",
    u"24 - Data da emissao invalida",
    u"26 - Codigo de juros de mora invalido",
    u"27 - Valor/Taxa de juros de mora invalido",
    u"28 - Codigo do desconto invalido",
    u"29 - Valor do desconto maior ou igual ao valor do titulo",
    u"30 - Desconto a conceder nao confere",
    u"32 - Valor do IOF invalido",
    u"33 - Valor do abatimento invalido",
    u"37 - Codigo para protesto invalido",
    u"38 - Prazo para protesto invalido",
    u"40 - Titulo com ordem de protesto emitida",
    u"42 - Codigo para baixa/devolucao invalido",
    u"43 - Prazo para baixa/devolucao invalido",
    u"44 - Codigo da moeda invalido",
    u"45 - Nome do sacado nao informado",
    u"46 - Tipo/numero de inscricao do sacado invalidos",
    u"47 - Endereco do sacado não informado",
    u"48 - CEP invalido",
    u"49 - CEP sem praca de cobranca (nao localizado)",
    u"52 - Unidade da federacao invalida",
    u"53 - Tipo/numero de inscricao do sacador/avalista invalidos",
    u"57 - Codigo da multa invalido",
    u"58 - Data da multa invalida",
    u"59 - Valor/Percentual da multa invalido",
    u"60 - Movimento para titulo nao cadastrado",
    u"61 - Agencia cobradora invalida",
    u"62 - Tipo de impressao invalido",
    u"63 - Entrada para titulo ja cadastrado",
    u"68 - Movimentacao invalida para o titulo",
    u"69 - Alteracao de dados invalida",
    u"70 - Apelido do cliente nao cadastrado",
    u"71 - Erro na composição do arquivo",
    u"72 - Lote de servico invalido",
    u"73 - Codigo do cedente invalido",
    u"74 - Cedente nao pertence a cobranca eletronica/apelido nao confere com cedente",
    u"75 - Nome da empresa invalido",
    u"76 - Nome do banco invalido",
    u"77 - Codigo da remessa invalido",
    u"78 - Data/Hora de geracao do arquivo invalida",
    u"79 - Numero sequencial do arquivo invalido",
    u"80 - Numero da versao do Layout do arquivo/lote invalido",
    u"81 - Literal 'REMESSA-TESTE' valida somente para fase de testes",
    u"82 - Literal 'REMESSA-TESTE' obrigatorio para fase de testes",
    u"83 - Tipo/numero de inscricao da empresa invalidos",
    u"84 - Tipo de operacao invalido",
    u"85 - Tipo de servico invalido",
    u"86 - Forma de lancamento invalido",
    u"87 - Numero da remessa invalido",
    u"88 - Numero da remessa menor/igual que da remessa anterior",
    u"89 - Lote de servico divergente",
    u"90 - Numero sequencial do registro invalido",
    u"91 - Erro na sequência de segmento do registro detalhe",
    u"92 - Código de movimento divergente entre grupo de segmentos",
    u"93 - Quantidade de registros no lote invalido",
    u"94 - Quantidade de registros no lote divergente",
    u"95 - Quantidade de lotes do arquivo invalido",
    u"96 - Quantidade de lotes no arquivo divergente",
    u"97 - Quantidade de registros no arquivo invalido",
    u"98 - Quantidade de registros no arquivo divergente",
};

} // namespace

// Returns a pointer into the constant table: the text lasts as long as the program and the caller
// must not free it. The numbering has gaps (4, 17 to 19 and 22, for example), so a caller has to
// handle nullptr even for a motive between 1 and 98.
const char16_t *motivoRejeicaoNumerico240(std::int64_t motivo)
{
    // Two digits are read from each row, so a code below 10 needs its leading zero: "05" gives 0 *
    // 10 + 5 = 5, while a row starting "5 " would give 5 * 10 - 16 = 34 and answer for the wrong
    // motive. For 48 the row "48 - CEP invalido" gives 4 * 10 + 8 and is returned. The first match
    // wins and the order of the rows does not matter, but a new row needs a number not yet taken.
    for (const char16_t *texto : kMotivos240)
        if ((texto[0] - u'0') * 10 + (texto[1] - u'0') == motivo)
            return texto;
    // Negative numbers and those above 99 end here too: the comparison is made in 64 bits, so a
    // large motive is not cut down to a code that has a row.
    return nullptr;
}

} // namespace orv::comum
