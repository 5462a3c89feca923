// Bank 291 occurrence and rejection-motive texts, as the bank words them.
#include "boleto/banks/Irmaos400/Irmaos400.h"

#include "boleto/banks/Comum/TextoOcorrencia.h"

namespace orv::banco291 {
namespace {

// Turns the codes of a bank 291 return line into the bank's wording. An occurrence is a single
// code, which textoOcorrencia finds in kOcorrencias; a motive field may hold several, which
// textoMotivo walks pair by pair against kMotivos. Both tables are constants and nothing is kept
// between calls, so the order of calls does not matter. A code without a row yields a null
// pointer, which goes to tableText, while one that is not a number fails with the conversion
// error.
constexpr CodePair<int, const char16_t *> kOcorrencias[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {6, u"06-Liquidação Normal"},
    {8, u"08-Liquidação em Cartório"},
    {9, u"09-Baixado Automaticamente (Condição de cadastro)"},
    {10, u"10-Baixado conf. Instrução"},
    {11, u"11-Títulos em Ser (posição mensal da carteira)"},
    {12, u"12-Abatimento concedido"},
    {13, u"13-Abatimento cancelado"},
    {14, u"14-Vencimento alterado"},
    {15, u"15-Protesto confirmado"},
    {20, u"20-Sustação de protesto confirmada"},
    {28, u"28-Debito de Custas Cartorárias"},
    {30, u"30-Alteração de outros dados rejeitados"},
    {33, u"33-Confirmação de Pedido de Alteração de  outros dados"},
    {52, u"52-Pedido de baixa rejeitado"},
    {54, u"54-Instrução de abatimento rejeitada"},
    {55, u"55-Cancelamento de abatimento rejeitado"},
    {56, u"56-Alteração de vencimento rejeitada"},
    {59, u"59-Protesto rejeitado"},
    {68, u"68-Sustação de protesto rejeitado"},
    {69, u"69-Instrução em processamento"},
    {90, u"90-Transferência de Carteira"},
    {91, u"91-Título Protestado"},
};

// The bank joined the texts of 10 and 11, and of 48 and 49: 11 and 49 have none of their own.
constexpr CodePair<int, const char16_t *> kMotivos[] = {
    {1, u"01-Código do banco inválido"},
    {2, u"02-Código do registro detalhe inválido"},
    {3, u"03-Data da remessa inválida"},
    {4, u"04-Agência/conta/dígito inválido"},
    {5, u"05-Código da carteira inválido"},
    {6, u"06-Nosso número inválido"},
    {7, u"07-Data de vencimento inválido"},
    {8, u"08-Valor do título inválido"},
    {9, u"09-Espécie de título inválido"},
    {10, u"10-Data de emissão inválida 11 Código de aceite inválido"},
    {12, u"12-Valor do desconto inválido"},
    {13, u"13-Data de desconto inválida"},
    {14, u"14-CEP inválido"},
    {15, u"15-Instrução 1 inválida"},
    {16, u"16-Instrução 2 inválida"},
    {17, u"17-Taxa de juro inválida"},
    {18, u"18-Valor da mora inválido"},
    {19, u"19-Nome do sacado inválido"},
    {20, u"20-Endereço do sacado inválido"},
    {21, u"21-Cidade do sacado inválido"},
    {22, u"22-Bairro do sacado inválido"},
    {23, u"23-Estado do sacado inválido"},
    {24, u"24-Tipo de inscrição do sacado inválido"},
    {25, u"25-Tipo de fita remessa inválida"},
    {26, u"26-Tipo de moeda inválida"},
    {27, u"27-Valor do IOF inválido"},
    {28, u"28-Agência cobradora inválida"},
    {29, u"29-Razão controle inválido"},
    {30, u"30-Responsabilidade inválida"},
    {31, u"31-Inscrição do Cedente inválido"},
    {32, u"32-CGC do Cedente inválido"},
    {33, u"33-Controle da empresa inválido"},
    {34, u"34-Praça cobradora inválida"},
    {35, u"35-Valor do abatimento inválido"},
    {36, u"36-Sequência do registro inválido"},
    {37, u"37-Data do vencimento inválido"},
    {38, u"38-Espécie de título inválido para cheque"},
    {39, u"39-Custódia/Caução de cheque bloqueado"},
    {40, u"40-Cheque com tipo de cobrança inválido"},
    {42, u"42-Instrução especial inválida"},
    {43, u"43-Taxa de juro inválido p/ Banco. Correspondente"},
    {44, u"44-Mora inválido p/ Banco. Correspondente"},
    {45, u"45-Sacador/avalista invalido para Banco Correspondente"},
    {46, u"46-Instrução especial inválida para Banco Correspondente"},
    {47, u"47-Espécie de título inválido para Banco Correspondente"},
    {48, u"48-CEP não cadastrado 49 Cedente - Conta Garantida - ECC"},
    {50, u"50-Número de Título Inválido para Cliente Pré-impresso"},
    {51, u"51-Registro de entrada em duplicidade"},
    {52, u"52-Moeda não identificada"},
    {53, u"53-CPF/CGC do sacado sem correspondente no BCNPag"},
    {54, u"54-Registro com caracter minúsculo - Reg. Aceito"},
    {55, u"55-Seu número  com caracter não EBCDIC - Reg. Aceito"},
    {56, u"56-Nome do Sacado com caracter não EBCDIC - Reg. Aceito"},
    {57, u"57-Endereço do sacado com caracter não EBCDIC - Reg. Aceito"},
    {58, u"58-Cidade do sacado com caracter não EBCDIC - Reg. Aceito"},
    {59, u"59-Bairro do sacado com caracter não EBCDIC - Reg. Aceito"},
    {60, u"60-Estado do sacado com caracter não EBCDIC - Reg. Aceito"},
    {61, u"61-Nome avalista com caracter não EBCDIC - Reg. Aceito"},
    {62, u"62-CGC/CPF do sacado inválido - Reg. Aceito"},
    {63, u"63-CGC/CPF do sacado dígito inválido - Reg. Aceito"},
    {64, u"64-CGC/CPF do sacado inválido - Reg. Rejeitado"},
    {65, u"65-CGC/CPF do sacado digito inválido - Reg. Rejeitado"},
    {67, u"67-CEP não cadastrado para praça BCN"},
    {68, u"68-Praça do CEP não cumpre cartório"},
    {69, u"69-Digito do nosso numero não confere"},
    {70, u"70-IOF maior que valor do título"},
    {71, u"71-Instrução de título bloqueada"},
    {72, u"72-Registro sem  correspondente"},
    {73, u"73-Instrução inválida para código de registro 003"},
    {74, u"74-Inválido para vendor eletrônico"},
    {75, u"75-Inválido envio de títulos com mensagem para Banco correspondente"},
    {76, u"76-Número do CMC7 inválido"},
    {77, u"77-Banco/Agência/Conta de Débito Inv. Ou não cadastrado"},
    {78, u"78-Cobrança caução não aceita alteração Valor menor que o cadastrado"},
    {79, u"79-Protesto inválido para espécie de título"},
    {80, u"80-Protesto inválido - CGC do sacado inválido"},
    {81, u"81-Data emissão maior que data do vencimento"},
    {82, u"82-Banco/Ag. Cobradora não disponível p/ cob. Dólar"},
    {83, u"83-Título não acolhido"},
    {85, u"85-Numero bancário do Banco  Correspondente - Dígito inválido"},
    {86, u"86-Título não possui praça no Bradesco"},
    {87, u"87-Título Vendor - Praça não atendida por BCN/Bradesco"},
    {88, u"88-Sufixo do Cep inválido - Registro aceito"},
};

// The halving search gives right answers only on ascending keys, so a row out of place, say 12
// ahead of 10, stops the build here. Equal neighbours pass this check, and the first of them wins.
// Codes from 0 to 99 are answered by the index built from this table; the halving remains for
// numbers outside that range.
static_assert(comum::ordenada(kMotivos));

} // namespace

// For "02" the digits give 0 * 10 + 2 = 2 and the text "02-Entrada Confirmada". Two blanks give an
// empty string, and "07", a number with no row here, takes the null pointer's way through
// tableText.
QString textoOcorrencia(const QString &codigo)
{
    // The namespace must be spelled out: inside this function the plain name finds the
    // one-parameter function itself, which hides the shared one.
    return comum::textoOcorrencia(codigo, kOcorrencias);
}

// Up to five codes: the text of the last one the table holds.
QString textoMotivo(const QString &motivo)
{
    // Stays null when the field is empty, all blanks or holds no code of the table, so those cases
    // end alike in the return below.
    const char16_t *texto = nullptr;
    // A later code replaces an earlier one only if it has a row. With "0448" the visits are 4 and
    // 48, and the text of 48 stays; with "0411" the second has no row, so the text of 4 stays.
    // Blank pairs are skipped without ending the walk, so a code after a gap still counts. A pair
    // that is not a number fails the whole call, even if an earlier code had found its text. An
    // odd last character is not read.
    comum::codigosMotivo(motivo, [&](int codigo) {
        if (const char16_t *t = comum::textoOrdenado<kMotivos>(codigo))
            texto = t;
    });
    // The walk keeps a pointer into the constant table, so a string is made once, for the final
    // choice, and not for every code found on the way.
    return tableText(texto);
}

} // namespace orv::banco291
