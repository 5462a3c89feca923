/*
 * Gives the boleto code its shared vocabulary: number types for money and dates, enumerations, and
 * two small records compared by value. Currency and DateTime are aliases, not distinct types, so
 * the compiler accepts a count of cents where an amount is expected; toCents and fromCents have to
 * be called by hand. The aliases sit in orv, while the enumerations are global and unscoped, so
 * the prefixes keep their enumerators from colliding.
 */
#pragma once

#include <QtCore/QString>

#include <array>
#include <cstdint>

// Value types and enumerations of the boleto title model. Names and order are fixed:
// hosts and stored settings refer to them by name and by ordinal.

namespace orv {
// Money as the desktop program keeps it: a 64-bit count of ten-thousandths.
using Currency = std::int64_t;
// Days since 1899-12-30 (the fraction is the time of day); 0 means "no date".
using DateTime = double;

// The units in 1.00: 12.34 is held as 123400. The cent conversions also divide by a literal 100,
// which is right only for this scale, and a product of two amounts carries the scale twice.
constexpr Currency kCurrencyScale = 10000;
} // namespace orv

enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };

enum TAceiteDocumento { adSim, adNao };

enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };

enum TLogoTopoAlinhamento { ltLeft, ltRight };

// Ordinals count from 0 with no explicit values: edOutros is 25, not the last, so it cannot mark
// the end of the list.
enum TEspecieDocumento {
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
    edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
    edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico,
    edDuplicataServicoIndicacao, edFatura, edLetraCambio, edMensalidadeEscolar,
    edNotaCreditoComercial, edNotaCreditoExportacao, edNotaCreditoIndustrial, edNotaCreditoRural,
    edNotaDebito, edNotaPromissoria, edNotaPromissoriaRural, edNotaSeguro, edOutros,
    edParcelaConsorcio, edRecibo, edTriplicataMercantil, edTriplicataServico, edWarrant
};

// Commands take ordinals 0 to 13 and return events start at 14, so a command added to its group
// would shift every event after it. Both directions share one type: the compiler does not stop an
// event being passed where a command is meant.
enum TTipoOcorrencia {
    // Remittance commands
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaProtestar, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    // Return events
    toRetornoRegistroConfirmado, toRetornoRegistroRecusado, toRetornoComandoRecusado,
    toRetornoLiquidado, toRetornoLiquidadoEmCartorio, toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada, toRetornoBaixado, toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar, toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer, toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido, toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado, toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido, toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado, toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados, toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado, toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa, toRetornoRecebimentoInstrucaoProtestar, toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros, toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas, toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};

// Printing data carried along with a title; nothing in the library reads their fields.
struct TgbProtocolo
{
    // The integers need their explicit zero, or comparing a fresh record would read indeterminate
    // values; a QString starts out empty by itself.
    std::int32_t valor1 = 0;
    QString texto1, texto2, texto3;
    std::int64_t valor2 = 0;
    QString texto4, texto5, texto6;
    std::int32_t valor3 = 0;

    bool operator==(const TgbProtocolo &) const = default;
};

struct TEnderecoPostal
{
    // Compared line by line, empty ones included: the same text one line lower makes a different
    // address.
    std::array<QString, 7> linhas;

    bool operator==(const TEnderecoPostal &) const = default;
};
