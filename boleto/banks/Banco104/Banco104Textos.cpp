// Bank 104 occurrence and rejection-motive texts, as the bank words them.
#include "boleto/banks/Banco104/Banco104.h"

#include "boleto/banks/Comum/MotivosRejeicao240.h"

#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"

#include <iterator>

namespace orv::banco104 {
namespace {

// Finds the text for a return code by searching constant tables, with no state kept between calls.
// The two occurrence functions share textoOcorrencia and differ only in the table they pass. The
// motive functions search by number, and the CNAB240 one then goes on to a list of lettered codes.
// A motive found nowhere comes back as its own code followed by " - Outros motivos", whereas an
// unknown occurrence has no such substitute. The layouts need separate tables because the same
// number means different things: 2 is an entry confirmed in CNAB240 and a write-off confirmed in
// CNAB400.
constexpr CodePair<int, const char16_t *> kOcorrencias240[] = {
    {2, u"Entrada Confirmada"},
    {3, u"Entrada Rejeitada"},
    {4, u"Transferência de Carteira/Entrada"},
    {5, u"Transferência de Carteira/Baixa"},
    {6, u"Liquidação"},
    {9, u"Baixa"},
    {12, u"Confirmação Recebimento Instrução de Abatimento"},
    {13, u"Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, u"Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, u"Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, u"Confirmação Recebimento Instrução de Protesto"},
    {20, u"Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, u"Remessa a Cartório (Aponte em Cartório)"},
    {24, u"Retirada de Cartório e Manutenção em Carteira"},
    {25, u"Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {26, u"Instrução Rejeitada"},
    {27, u"Confirmação do Pedido de Alteração de Outros Dados"},
    {28, u"Débito de Tarifas/Custas"},
    {30, u"Alteração de Dados Rejeitada"},
    {36, u"Confirmação de envio de e-mail/SMS"},
    {37, u"Envio de e-mail/SMS rejeitado"},
    {43, u"Estorno de Protesto/Sustação"},
    {44, u"Estorno de Baixa/Liquidação"},
    {45, u"Alteração de dados"},
    {51, u"Título DDA reconhecido pelo sacado"},
    {52, u"Título DDA não reconhecido pelo sacado"},
    {53, u"Título DDA recusado pela CIP"},
};

// The keys are the same as those of kOcorrencias in the CNAB400 reader, which gives the type for
// the same code. A code added to one table needs a row in the other, or its title gets a type
// without a text, or a text with the type for other occurrences. The text of 99 points to
// positions 80 to 82, where lerDetalhe reads the motive.
constexpr CodePair<int, const char16_t *> kOcorrencias400[] = {
    {1, u"Entrada Confirmada 01"},
    {2, u"Baixa Confirmada 02"},
    {3, u"Abatimento Concedido 03"},
    {4, u"Abatimento Cancelado 04"},
    {5, u"Vencimento Alterado 05"},
    {6, u"Uso da Empresa Alterado 06"},
    {7, u"Prazo de Protesto Alterado 07"},
    {8, u"Prazo de Devolução Alterado 08"},
    {9, u"Alteração Confirmada 09"},
    {10, u"Alteração com Reemissão de Bloqueto Confirmada 10"},
    {11, u"Alteração da Opção de Protesto para Devolução 11"},
    {12, u"Alteração da Opção de Devolução para protesto 12"},
    {20, u"Em Ser"},
    {21, u"Liquidação"},
    {22, u"Liquidação em Cartório"},
    {23, u"Baixa por Devolução"},
    {24, u"Baixa por Franco Pagamento"},
    {25, u"Baixa por Protesto"},
    {26, u"Título enviado para Cartório"},
    {27, u"Sustação de Protesto"},
    {28, u"Estorno de Protesto"},
    {29, u"Estorno de Sustação de Protesto"},
    {30, u"Alteração de Título"},
    {31, u"Tarifa sobre Título Vencido"},
    {32, u"Outras Tarifas de Alteração"},
    {33, u"Estorno de Baixa/Liquidação"},
    {99, u"Rejeição do Título – Cód. Rejeição informado nasPOS 80 a 82"},
};

// Each text begins with its own code, because the CNAB400 reader stores the text in the field that
// would otherwise hold the code. A new row should keep that form, so that the number is still
// visible in the title. The lettered CNAB240 texts below don't carry theirs, as that reader stores
// code and description in separate fields.
constexpr CodePair<int, const char16_t *> kMotivos400[] = {
    {1, u"01 - Movimento sem Cedente Correspondente"},
    {2, u"02 - Movimento sem Titulo Correspondente"},
    {8, u"08 - Movimento para Titulo já com Movimentacao no dia"},
    {9, u"09 - Nosso Numero nao Pertence ao Cedente"},
    {10, u"10 - Inclusao de Titulo ja Existente"},
    {12, u"12 - Movimento  Duplicado"},
    {13, u"13 - Entrada Invalida para Cobranca Caucionada (Cedente nao possui conta Caucao)"},
    {20, u"20 - CEP do Sacado nao Encontrado (Nao foi possivel a Determinacao da Agencia Cobradora para o Titulo)"},
    {21, u"21 - Agencia Cobradora nao Encontrada (Agencia Designada para Cobradora nao Cadastrada no Sistema)"},
    {45, u"45 - Data de Vencimento com prazo mais de 1 ano"},
    {49, u"49 - Movimento Invalido para Titulo Baixado/Liquidado"},
    {50, u"50 - Movimento Invalido para Titulo Protestado"},
    {54, u"54 - Faixa de CEP da Agencia Cobradora nao Abrange CEP do Sacado"},
    {55, u"55 - Titulo ja com Opcao de Devolucao"},
    {56, u"56 - Processo de Protesto em Andamento"},
    {57, u"57 - Titulo ja com Opcao de Protesto"},
    {58, u"58 - Processo de Devolucao em Andamento"},
    {59, u"59 - Novo Prazo p/ Protesto/ Devolucao Invalido"},
    {76, u"76 - Alteracao de Prazo de Protesto Invalida"},
    {77, u"77 - Alteracao de  Prazo  de  Devolução  Inválida"},
    {81, u"81 - CEP  do  Sacado  Inválido"},
    {82, u"82 - CGC/CPF  do  Sacado  Inválido  (Dígito  não  Confere)"},
};

// The lettered motives, in the bank's order: AA to AM, then VA to ZZ. The list the bank
// searches also holds "//" before them, a code without text.
constexpr CodePair<const char16_t *, const char16_t *> kMotivosLetras240[] = {
    {u"AA", u"Cód Desconto Preenchido, Obrig Data e Valor/Perc"},
    {u"AB", u"Cod Desconto Obrigatório p/ Cód Mov = 7"},
    {u"AC", u"Forma de Cadastramento Inválida"},
    {u"AD", u"Data de Desconto deve estar em Ordem Crescente"},
    {u"AE", u"Data de Desconto é Posterior a Data de Vencimento"},
    {u"AF", u"Título não está com situação “Em Aberto”"},
    {u"AG", u"Título já está Vencido / Vencendo"},
    {u"AH", u"Não existe desconto a ser cancelado"},
    {u"AI", u"Data solicitada p/ Prot/Dev é anterior a data atual"},
    {u"AJ", u"Código do Sacado Inválido"},
    {u"AK", u"Número da Parcela Invalida ou Fora de Sequencia"},
    {u"AL", u"Estorno de Envio Não Permitido"},
    {u"AM", u"Nosso Numero Fora de Sequencia"},
    {u"VA", u"Arq.Ret.Inexis. P/ Redisp. Nesta Dt/Nro"},
    {u"VB", u"Registro Duplicado"},
    {u"VC", u"Cedente deve ser padrão CNAB240"},
    {u"VD", u"Ident. Banco Sacado Inválida"},
    {u"VE", u"Num Docto Cobr Inválido"},
    {u"VF", u"Vlr/Perc a ser concedido inválido"},
    {u"VG", u"Data de Inscrição Inválida"},
    {u"VH", u"Data Movto Inválida"},
    {u"VI", u"Data Inicial Inválida"},
    {u"VJ", u"Data Final Inválida"},
    {u"VK", u"Banco de Sacado já cadastrado"},
    {u"VL", u"Cedente não cadastrado"},
    {u"VM", u"Número de Lote Duplicado"},
    {u"VN", u"Forma de Emissão de Bloqueto Inválida"},
    {u"VO", u"Forma Entrega Bloqueto Inválida p/ Emissão via Banco"},
    {u"VP", u"Forma Entrega Bloqueto Invalida p/ Emissão via Cedente"},
    {u"VQ", u"Opção para Endosso Inválida"},
    {u"VR", u"Tipo de Juros ao Mês Inválido"},
    {u"VS", u"Percentual de Juros ao Mês Inválido"},
    {u"VT", u"Percentual / Valor de Desconto Inválido"},
    {u"VU", u"Prazo de Desconto Inválido"},
    {u"VV", u"Preencher Somente Percentual ou Valor"},
    {u"VW", u"Prazo de Multa Invalido"},
    {u"VX", u"Perc. Desconto tem que estar em ordem decrescente"},
    {u"VY", u"Valor Desconto tem que estar em ordem descrescente"},
    {u"VZ", u"Dias/Data desconto tem que estar em ordem decrescente"},
    {u"WA", u"Vlr Contr p/ aquisição de Bens Inválid"},
    {u"WB", u"Vlr Contr p/ Fundo de Reserva Inválid"},
    {u"WC", u"Vlr Rend. Aplicações Financ Inválido"},
    {u"WD", u"Valor Multa/Juros Monetarios Inválido"},
    {u"WE", u"Valor Premios de Seguro Inválido"},
    {u"WF", u"Valor Custas Judiciais Inválido"},
    {u"WG", u"Valor Reembolso de Despesas Inválido"},
    {u"WH", u"Valor Outros Inválido"},
    {u"WI", u"Valor de Aquisição de Bens Inválido"},
    {u"WJ", u"Valor Devolvido ao Consorciado Inválido"},
    {u"WK", u"Vlr Desp. Registro de Contrato Inválido"},
    {u"WL", u"Valor de Rendimentos Pagos Inválido"},
    {u"WM", u"Data de Descrição Inválida"},
    {u"WN", u"Valor do Seguro Inválido"},
    {u"WO", u"Data de Vencimento Inválida"},
    {u"WP", u"Data de Nascimento Inválida"},
    {u"WQ", u"CPF/CNPJ do Aluno Inválido"},
    {u"WR", u"Data de Avaliação Inválida"},
    {u"WS", u"CPF/CNPJ do Locatario Inválido"},
    {u"WT", u"Literal"},
    {u"WU", u"Tipo de Registro Inválido"},
    {u"WV", u"Modelo Inválido"},
    {u"WW", u"Código do Banco de Sacados Inválido"},
    {u"WX", u"Banco de Sacados não Cadastrado"},
    {u"WY", u"Qtde dias para Protesto tem que estar entre 2 e 90"},
    {u"WZ", u"Não existem Sacados para este Banco"},
    {u"XA", u"Preço Unitario do Produto Inválido"},
    {u"XB", u"Preço Total do Produto Inválido"},
    {u"XC", u"Valor Atual do Bem Inválido"},
    {u"XD", u"Quantidade de Bens Entregues Inválido"},
    {u"XE", u"Quantidade de Bens Distribuidos Inválido"},
    {u"XF", u"Quantidade de Bens não Distribuidos Inválido"},
    {u"XG", u"Número da Próxima Assembléia Inválido"},
    {u"XH", u"Horario da Próxima Assembléia Inválido"},
    {u"XI", u"Data da Próxima Assembléia Inválida"},
    {u"XJ", u"Número de Ativos Inválido"},
    {u"XK", u"Número de Desistentes Excluidos Inválido"},
    {u"XL", u"Número de Quitados Inválido"},
    {u"XM", u"Número de Contemplados Inválido"},
    {u"XN", u"Número de não Contemplados Inválido"},
    {u"XO", u"Data da Última Assembléia Inválida"},
    {u"XP", u"Quantidade de Prestações Inválida"},
    {u"XQ", u"Data de Vencimento da Parcela Inválida"},
    {u"XR", u"Valor da Amortização Inválida"},
    {u"XS", u"Código do Personalizado Inválido"},
    {u"XT", u"Valor da Contribuição Inválida"},
    {u"XU", u"Percentual da Contribuição Inválido"},
    {u"XV", u"Valor do Fundo de Reserva Inválido"},
    {u"XW", u"Número Parcela Inválido ou Fora de Sequência"},
    {u"XX", u"Percentual Fundo de Reserva Inválido"},
    {u"XY", u"Prz Desc/Multa Preenchido, Obrigat.Perc. ou Valor"},
    {u"XZ", u"Valor"},
    {u"YA", u"Data de Juros Inválida ou Não Informada"},
    {u"YB", u"Data Desconto Inválida ou Não Informada"},
    {u"YC", u"E-mail Inválido"},
    {u"YD", u"Código de Ocorrência Inválido"},
    {u"YE", u"Sacado já Cadastrado (Banco de Sacados)"},
    {u"YF", u"Sacado não Cadastrado (Banco de Sacados)"},
    {u"YG", u"Remessa Sem Registro Tipo 9"},
    {u"YH", u"Identificação da Solicitação Inválida"},
    {u"YI", u"Quantidade Bloquetos Solicitada Inválida"},
    {u"YJ", u"Trailler do Arquivo não Encontrado"},
    {u"YK", u"Tipo Inscrição do Responsable Inválido"},
    {u"YL", u"Número Inscrição do Responsable Inválido"},
    {u"YM", u"Ajuste de Vencimento Inválido"},
    {u"YN", u"Ajuste de Emissão Inválido"},
    {u"YO", u"Código de Modelo Inválido"},
    {u"YP", u"Vía de Entrega Inválido"},
    {u"YQ", u"Espécie Banco de Sacado Inválido"},
    {u"YR", u"Aceite Banco de Sacado Inválido"},
    {u"YS", u"Sacado já Cadastrado"},
    {u"YT", u"Sacado não Cadastrado"},
    {u"YU", u"Número do Telefone Inválido"},
    {u"YV", u"CNPJ do Condomínio Inválido"},
    {u"YW", u"Indicador de Registro de Título Inválido"},
    {u"YX", u"Valor da Nota Inválido"},
    {u"YY", u"Qtde de dias para Devolução tem que estar entre 5 e 120"},
    {u"YZ", u"Quantidade de Produtos Inválida"},
    {u"ZA", u"Perc. Taxa de Administração Inválido"},
    {u"ZB", u"Valor do Seguro Inválido"},
    {u"ZC", u"Percentual do Seguro Inválido"},
    {u"ZD", u"Valor da Diferença da Parcela Inválido"},
    {u"ZE", u"Perc. Da Diferença da Parcela Inválido"},
    {u"ZF", u"Valor Reajuste do Saldo de Caixa Inválido"},
    {u"ZG", u"Perc. Reajuste do Saldo de Caixa Inválido"},
    {u"ZH", u"Valor Total a Pagar Inválido"},
    {u"ZI", u"Percentual ao Total a Pagar Inválido"},
    {u"ZJ", u"Valor de Outros Acréscimos Inválido"},
    {u"ZK", u"Perc. De Outros Acréscimos Inválido"},
    {u"ZL", u"Valor de Outras Deduções Inválido"},
    {u"ZM", u"Perc. De Outras Deduções Inválido"},
    {u"ZN", u"Valor da Contribuição Inválida"},
    {u"ZO", u"Percentual da Contribuição Inválida"},
    {u"ZP", u"Valor de Juros/Multa Inválido"},
    {u"ZQ", u"Percentual de Juros/Multa Inválido"},
    {u"ZR", u"Valor Cobrado Inválido"},
    {u"ZS", u"Percentual Cobrado Inválido"},
    {u"ZT", u"Valor Disponibilizado em Caixa Inválido"},
    {u"ZU", u"Valor Depósito Bancario Inválido"},
    {u"ZV", u"Valor Aplicações Financieras Inválido"},
    {u"ZW", u"Data/Valor Preenchidos, Obrigatório Dódigo Desconto"},
    {u"ZX", u"Valor Cheques em Cobrança Inválido"},
    {u"ZY", u"Desconto c/ valor Fixo, Obrigatório Valor do Título"},
    {u"ZZ", u"Código Movimento Inválido p/ Segmento Y8"},
};
// 13 codes from AA to AM and 26 for each of the initials V, W, X, Y and Z make 13 + 5 * 26 = 143.
// A row lost or added by accident stops the build, but a wrong or repeated key does not, as only
// the count is checked. Adding a motive on purpose means changing this number too.
static_assert(std::size(kMotivosLetras240) == 143);

// Two blanks have no text; any other code is read as a number, 0 when it is not one.
template <std::size_t N>
QString textoOcorrencia(const CodePair<int, const char16_t *> (&tabela)[N], const QString &codigo)
{
    // The comparison is with exactly two blanks, the width of the occurrence field in both
    // layouts. An empty string or a single blank does not stop here and goes on to the number.
    if (codigo == QLatin1StringView("  "))
        return {};
    // Leading zeros don't matter, since the search is by value: "06" becomes 6, which is
    // "Liquidação" in the CNAB240 table and "Uso da Empresa Alterado 06" in the CNAB400 one. The
    // fallback 0 has no row in either table, so a code that is not a number ends like an unknown
    // one. A row with key 0 would give its text to all such codes.
    const int numero = static_cast<int>(cnab::parseIntegerOr(codigo, 0));
    // A number without a row passes a null pointer on to tableText, unlike in the motive
    // functions, which test the pointer first. The cast gives the default the same type as the
    // table's values.
    return tableText(lookup(tabela, numero, static_cast<const char16_t *>(nullptr)));
}

} // namespace

// The CNAB240 reader passes positions 16-17 of the segment T and stores the result as the
// description. The type of the occurrence comes separately from comum::movimentoRetorno240, so a
// change to this table changes the wording only.
QString VerificaOcorrenciaOriginal(const QString &codigo)
{
    return textoOcorrencia(kOcorrencias240, codigo);
}

// The CNAB400 reader passes positions 109-110 of the detail. Calling the CNAB240 function for such
// a code would give a wrong but plausible text: 9 would read "Baixa" instead of "Alteração
// Confirmada 09".
QString VerificaOcorrenciaOriginal400(const QString &codigo)
{
    return textoOcorrencia(kOcorrencias400, codigo);
}

// The search runs in three steps, and the first hit wins: the numeric list that bank 151 uses too,
// then the lettered list, then the code itself with a general text. The reader calls this only for
// refused records and commands, with positions 214-215 of the segment T.
QString motivoRejeicao240(const QString &motivo)
{
    // A lettered code such as "VB" is not a number and is looked up here as 0. The numeric list
    // must therefore have no text for 0, or the lettered motives would never be reached.
    if (const char16_t *texto = comum::motivoRejeicaoNumerico240(cnab::parseIntegerOr(motivo, 0)))
        return tableText(texto);
    // The table's keys are in capitals, so "vb" finds the row of "VB". The argument itself stays
    // as it came, for the last return.
    const QString codigo = motivo.toUpper();
    // The keys are pointers to text, and wrapping each in a QStringView compares the characters
    // rather than the addresses. The whole code has to match, with no trimming, so "V" or "VB "
    // finds nothing.
    for (const auto &m : kMotivosLetras240)
        if (codigo == QStringView(m.key))
            return tableText(m.value);
    // Keeping the code as received lets a user look it up elsewhere: "QQ" gives "QQ - Outros
    // motivos". Blanks have no early return here, unlike in textoOcorrencia.
    return motivo + QStringLiteral(" - Outros motivos");
}

// The result goes into MotivoRejeicaoComando itself, so whatever is returned must still show the
// code. Both outcomes do: a table text starts with its number, and the general text follows the
// motive as received.
QString motivoRejeicao400(const QString &motivo)
{
    // The three characters of positions 80-82 are reduced to their value, so "045" finds the row
    // 45. All keys of this layout are numbers, and no search by letters follows.
    const int codigo = static_cast<int>(cnab::parseInteger(motivo));
    // The null default marks a number without a row, and testing it here keeps such a motive from
    // reaching tableText, so that it gets the general text below.
    if (const char16_t *texto = lookup(kMotivos400, codigo, static_cast<const char16_t *>(nullptr)))
        return tableText(texto);
    // The motive is joined as it was read, with its leading zeros: "003" has no row and gives "003
    // - Outros motivos", while the texts of the table show two digits.
    return motivo + QStringLiteral(" - Outros motivos");
}

} // namespace orv::banco104
