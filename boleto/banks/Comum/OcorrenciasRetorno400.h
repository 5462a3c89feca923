#pragma once

#include <CobrancaTypes.h>

#include <QtCore/QString>

// The occurrences of the CNAB400 return that banks 756, 748, 237, 041, 275 and 356 report
// alike: the code, its text as the banks word it and the event it stands for. Codes 23 and
// 24 carry the texts numbered 22 and 23, as the banks' own tables do; 99 has no text.
namespace orv::comum {

struct OcorrenciaRetorno400
{
    int codigo;
    const char16_t *texto;   // nullptr: no text
    TTipoOcorrencia tipo;
};

inline constexpr OcorrenciaRetorno400 kOcorrenciasRetorno400[] = {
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

// 756 and 748 also report a payment without registration under 05; the others do not know it.
inline constexpr OcorrenciaRetorno400 kLiquidacaoSemRegistro05 = {
    5, u"05-Liquidação Sem Registro", toRetornoLiquidadoSemRegistro};

enum class TabelaOcorrencias400 { SemCodigo05, ComCodigo05 };

// The text of a code as read (two characters): two blanks give an empty text; any other code
// is read as a whole number (failing with the integer conversion error when it is not one)
// and gives its text, or an empty text when the table has none.
QString descricaoOcorrencia400(const QString &codigo, TabelaOcorrencias400 tabela);

// The event of a code; toRetornoOutrasOcorrencias for a code the table does not hold.
TTipoOcorrencia tipoOcorrencia400(std::int64_t codigo, TabelaOcorrencias400 tabela);

} // namespace orv::comum
