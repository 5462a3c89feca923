#pragma once

#include "boleto/core/CobrancaTypes.h"

#include <QtCore/QString>

#include <span>

namespace orv::comum {

// An occurrence of a CNAB400 return: its code, the bank's text for it (nullptr: none) and the
// event it reports.
struct OcorrenciaRetorno
{
    int codigo;
    const char16_t *texto;
    TTipoOcorrencia tipo;
};

// The occurrences of the CNAB400 returns of banks 041, 237, 275, 356, 748 and 756, word for
// word as these banks give them (the texts of 23 and 24 carry the numbers 22 and 23).
inline constexpr OcorrenciaRetorno kOcorrenciasRetorno400[] = {
    {2, u"02-Entrada Confirmada", toRetornoRegistroConfirmado},
    {3, u"03-Entrada Rejeitada", toRetornoRegistroRecusado},
    {6, u"06-Liquidação  normal", toRetornoLiquidado},
    {9, u"09-Baixado Automaticamente via Arquivo", toRetornoBaixado},
    {10, u"10-Baixado conforme instruções da Agência", toRetornoBaixado},
    {11, u"11-Em Ser - Arquivo de Títulos pendentes", toRetornoTituloEmSer},
    {12, u"12-Abatimento Concedido", toRetornoAbatimentoConcedido},
    {13, u"13-Abatimento Cancelado", toRetornoAbatimentoCancelado},
    {14, u"14-Vencimento Alterado", toRetornoVencimentoAlterado},
    {15, u"15-Liquidação em Cartório", toRetornoLiquidadoEmCartorio},
    {17, u"17-Liquidação após baixa ou Título não registrado", toRetornoLiquidadoSemRegistro},
    {18, u"18-Acerto de Depositária", toRetornoAcertoDepositaria},
    {19, u"19-Confirmação Recebimento Instrução de Protesto", toRetornoRecebimentoInstrucaoProtestar},
    {20, u"20-Confirmação Recebimento Instrução Sustação de Protesto", toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, u"21-Acerto do Controle do Participante", toRetornoDadosAlterados},
    {23, u"22-Entrada do Título em Cartório", toRetornoEncaminhadoACartorio},
    {24, u"23-Entrada rejeitada por CEP Irregular", toRetornoRegistroRecusado},
    {27, u"27-Baixa Rejeitada", toRetornoComandoRecusado},
    {28, u"28-Débito de tarifas/custas", toRetornoDebitoTarifas},
    {30, u"30-Alteração de Outros Dados Rejeitados", toRetornoComandoRecusado},
    {32, u"32-Instrução Rejeitada", toRetornoComandoRecusado},
    {33, u"33-Confirmação Pedido Alteração Outros Dados", toRetornoRecebimentoInstrucaoAlterarDados},
    {34, u"34-Retirado de Cartório e Manutenção Carteira", toRetornoRetiradoDeCartorio},
    {35, u"35-Desagendamento do débito automático", toRetornoOutrasOcorrencias},
    {68, u"68-Acerto dos dados do rateio de Crédito", toRetornoOutrasOcorrencias},
    {69, u"69-Cancelamento dos dados do rateio", toRetornoOutrasOcorrencias},
    {99, nullptr, toRetornoRegistroRecusado},
};

// What banks 748 and 756 add to the table: "05", a title paid without registration.
inline constexpr OcorrenciaRetorno kOcorrenciasRetorno400Com05[] = {
    {5, u"05-Liquidação Sem Registro", toRetornoLiquidadoSemRegistro},
};

// The row of a code in one table; nullptr when it holds none.
const OcorrenciaRetorno *ocorrenciaNaTabela(int codigo, std::span<const OcorrenciaRetorno> tabela);

// The row of a code: a bank's additions first, then the shared table; nullptr when neither
// holds it.
const OcorrenciaRetorno *ocorrenciaRetorno400(int codigo, std::span<const OcorrenciaRetorno> adicionais = {});

// The text of a code as read (two blanks: none; not a number: the conversion error; a code
// without a row or without text: none).
QString textoOcorrenciaRetorno400(const QString &codigo, std::span<const OcorrenciaRetorno> adicionais = {});

// The event of a code read as a number; a code without a row is toRetornoOutrasOcorrencias.
TTipoOcorrencia tipoOcorrenciaRetorno400(int codigo, std::span<const OcorrenciaRetorno> adicionais = {});

} // namespace orv::comum
