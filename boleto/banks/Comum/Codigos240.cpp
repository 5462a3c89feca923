/*
 * Turns the program's command and document kinds into the two-character codes of a CNAB240
 * remittance, through two constant tables. An unknown command and an unknown kind end differently:
 * the first gives no code, the second a general one.
 */
#include "boleto/banks/Comum/Codigos240.h"

#include "boleto/core/CodeTable.h"

namespace orv::comum {
namespace {

// Two commands share "31", so the code alone does not tell which of them was asked for.
constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaConcederDesconto, u"07"},
    {toRemessaCancelarDesconto, u"08"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"10"},
    {toRemessaDispensarJuros, u"31"},
    {toRemessaAlterarNomeEnderecoSacado, u"31"},
};

// Each kind listed has a code of its own, from "01" to "22".
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edCheque, u"01"},                {edDuplicataMercantil, u"02"},
    {edDuplicataMercantialIndicacao, u"03"}, {edDuplicataServico, u"04"},
    {edDuplicataServicoIndicacao, u"05"},    {edDuplicataRural, u"06"},
    {edLetraCambio, u"07"},           {edNotaCreditoComercial, u"08"},
    {edNotaCreditoExportacao, u"09"}, {edNotaCreditoIndustrial, u"10"},
    {edNotaCreditoRural, u"11"},      {edNotaPromissoria, u"12"},
    {edNotaPromissoriaRural, u"13"},  {edTriplicataMercantil, u"14"},
    {edTriplicataServico, u"15"},     {edNotaSeguro, u"16"},
    {edRecibo, u"17"},                {edFatura, u"18"},
    {edNotaDebito, u"19"},            {edApoliceSeguro, u"20"},
    {edMensalidadeEscolar, u"21"},    {edParcelaConsorcio, u"22"},
};

} // namespace

// The caller must test the result before writing it.
const char16_t *comandoRemessa240(TTipoOcorrencia tipo)
{
    return lookup(kComandos, tipo, static_cast<const char16_t *>(nullptr));
}

// Never null, so the result can be written directly.
const char16_t *especieRemessa240(TEspecieDocumento especie)
{
    return lookup(kEspecies, especie, u"99");
}

} // namespace orv::comum
