/*
 * Reads a CNAB400 return file into a batch, for any bank that describes its differences in a
 * Retorno. lerRetorno400 opens the file first, then walks its lines, handing the payee's columns
 * to a shared reader and each title to lerDetalhe. Columns common to the banks are fixed in the
 * code, while those that vary come from the Retorno. An occurrence is resolved twice: its text by
 * the bank's function, its event by the table below.
 */
#include "boleto/banks/Irmaos400/Irmaos400Retorno.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::irmaos400 {
namespace {

// The events of the occurrence codes, the same in the five banks. The banks' texts are tables
// of their own: code 6 of 291 reads "06-Liquidação Normal" and is reported here as a change.
constexpr CodePair<int, TTipoOcorrencia> kOcorrencias[] = {
    {1, toRetornoRegistroConfirmado},
    {2, toRetornoBaixado},
    {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado},
    {5, toRetornoVencimentoAlterado},
    {6, toRetornoDadosAlterados}, {7, toRetornoDadosAlterados}, {8, toRetornoDadosAlterados},
    {9, toRetornoDadosAlterados}, {10, toRetornoDadosAlterados}, {11, toRetornoDadosAlterados},
    {12, toRetornoDadosAlterados},
    {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado}, {22, toRetornoLiquidado},
    {23, toRetornoBaixado}, {24, toRetornoBaixado},
    {25, toRetornoProtestado},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoProtestoOuSustacaoEstornado}, {29, toRetornoProtestoOuSustacaoEstornado},
    {30, toRetornoDadosAlterados},
    {31, toRetornoDebitoTarifas}, {32, toRetornoDebitoTarifas},
    {33, toRetornoBaixaOuLiquidacaoEstornada},
    {99, toRetornoRegistroRecusado},
};

// Columns count from 1 and both ends are included: 38 to 62 is the 25 characters the remittance
// wrote as SeuNumero.
void lerDetalhe(const CnabLine &l, const Retorno &b, TgbTitulo &t)
{
    t.SeuNumero = l.text(38, 62);
    t.NossoNumero = l.text(b.nossoNumero.de, b.nossoNumero.ate);
    t.Carteira = l.text(108, 108);
    t.OcorrenciaOriginal = l.text(109, 110);
    // Called without a null test, so every bank's Retorno must set textoOcorrencia; textoMotivo
    // may be left null.
    t.DescricaoOcorrenciaOriginal = b.textoOcorrencia(t.OcorrenciaOriginal);
    // A blank code is no event: it fails as the number it should be.
    t.TipoOcorrencia = lookup(kOcorrencias, static_cast<int>(cnab::parseInteger(l.view(109, 110))),
                              toRetornoOutrasOcorrencias);
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    // No credit date is read from the detail; the occurrence date stands for it.
    t.DataCredito = t.DataOcorrencia;
    t.NumeroDocumento = l.text(117, 126);
    t.ValorDocumento = l.amount(153, 165);
    // A bank with the flag off, such as 409, leaves the title's IOF untouched instead of setting
    // it to zero.
    if (b.iof)
        t.ValorIOF = l.amount(215, 227);
    t.ValorAbatimento = l.amount(228, 240);
    t.ValorDesconto = l.amount(241, 253);
    t.ValorPago = l.amount(254, 266);
    t.ValorMoraJuros = l.amount(267, 279);
    if (b.outrosCreditos)
        t.ValorOutrosCreditos = l.amount(280, 292);
    // The field is 13 columns from the bank's start, so a start of 176 would end at 188. It falls
    // back to 0 when it holds no number, and 0000000001250 becomes 12.50.
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(b.despesa, b.despesa + 12, 0));
    t.MotivoRejeicaoComando = l.text(b.motivo.de, b.motivo.ate);
    // Without a motive function the description is the motive as read.
    t.DescricaoMotivoRejeicaoComando = b.textoMotivo ? b.textoMotivo(t.MotivoRejeicaoComando) : t.MotivoRejeicaoComando;
    // Columns start at 1, so a start of 0 marks a return without the payer's name.
    if (b.nomeSacado.de)
        t.Sacado.Nome = l.text(b.nomeSacado.de, b.nomeSacado.ate);
}

} // namespace

bool lerRetorno400(TgbLoteCobranca &lote, const QStringList &retorno, const QString &codigo, const QString &nomeBanco,
                   const Retorno &b)
{
    // Comes before the titles because the name it returns is needed by the payee reader below.
    const QString nome = abrirRetorno400(lote, retorno, {.codigo = codigo, .nomeBanco = nomeBanco,
                                                         .naoArquivo = cnab::kNaoRetorno400, .tamanho400 = true,
                                                         .cabecalho = {.sequencia = b.sequencia}});
    // Details are the lines of kind "1", the same mark the remittance writes in column 1.
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { comum::lerCedente400(c, b.conta, codigo, nome, p); },
        [&](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalhe(l, b, t); });
    // There is no false answer from here: a return that cannot be read has to be reported by the
    // calls above.
    return true;
}

} // namespace orv::irmaos400
