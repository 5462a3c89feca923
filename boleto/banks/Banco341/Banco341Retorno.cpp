// Bank 341 readers: the CNAB400 return (detail "1" with an optional PIX record "3") and
// the read-back of a default-layout remittance.
#include "boleto/banks/Banco341/Banco341.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco341 {
namespace {

// Several bank codes fold into one occurrence, so the type alone can't give the code back;
// lerDetalheRetorno keeps the original text as well. A code without an entry becomes
// toRetornoOutrasOcorrencias.
constexpr CodePair<int, TTipoOcorrencia> kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},  {8, toRetornoLiquidado},  {10, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {16, toRetornoComandoRecusado}, {17, toRetornoComandoRecusado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {32, toRetornoProtestado},
    {34, toRetornoDespesasProtesto}, {45, toRetornoDespesasProtesto},
    {35, toRetornoDespesasSustacaoProtesto}, {46, toRetornoDespesasSustacaoProtesto},
    {26, toRetornoDebitoTarifas}, {27, toRetornoDebitoTarifas}, {28, toRetornoDebitoTarifas},
    {29, toRetornoDebitoTarifas}, {30, toRetornoDebitoTarifas}, {33, toRetornoDebitoTarifas},
    {36, toRetornoDebitoTarifas}, {37, toRetornoDebitoTarifas}, {38, toRetornoDebitoTarifas},
    {39, toRetornoDebitoTarifas}, {40, toRetornoDebitoTarifas}, {41, toRetornoDebitoTarifas},
    {42, toRetornoDebitoTarifas}, {43, toRetornoDebitoTarifas}, {44, toRetornoDebitoTarifas},
    {48, toRetornoDebitoTarifas}, {51, toRetornoDebitoTarifas}, {52, toRetornoDebitoTarifas},
    {53, toRetornoDebitoTarifas}, {54, toRetornoDebitoTarifas}, {55, toRetornoDebitoTarifas},
    {56, toRetornoDebitoTarifas},
};

// The reverse of codigoEspecie, by number. 99 has no entry and falls to edOutros, and a shared
// code returns the plain kind: 1 is always edDuplicataMercantil, never its indicação variant.
constexpr CodePair<int, TEspecieDocumento> kEspecies[] = {
    {1, edDuplicataMercantil}, {2, edNotaPromissoria}, {3, edNotaSeguro},
    {4, edMensalidadeEscolar}, {5, edRecibo},          {6, edContrato},
    {7, edCosseguros},         {8, edDuplicataServico}, {9, edLetraCambio},
    {13, edNotaDebito},
};

// Mirrors the command table of the remittance, and the two have to change together for a file to
// read back as it was written.
constexpr CodePair<int, TTipoOcorrencia> kComandos[] = {
    {1, toRemessaRegistrar},          {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},  {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtesto}, {47, toRemessaDispensarJuros},
};

// The header checks both readers share, in this bank's order.
QString lerHeader(TgbLoteCobranca &lote, const QStringList &linhas, QStringView vazio,
                  QStringView marca, QStringView naoArquivo, const Cabecalho400 &campos = {})
{
    // Cleared before any check, so a refused file doesn't leave titles from an earlier read in the
    // batch.
    lote.Titulos.clear();
    if (linhas.isEmpty())
        cnab::falhar(vazio);
    const CnabLine header(linhas.first());
    // Tested before the length, so a file of another kind is reported as such whatever the size of
    // its lines.
    if (!header.startsWith(marca))
        cnab::falhar(lote.NomeArquivo + naoArquivo);
    if (linhas.first().size() != 400) {
        // Set before the failure, so the batch shows the layout as invalid once the call has
        // ended. Only the first line is measured here.
        lote.LayoutArquivo = laInvalido;
        cnab::falhar(cnab::kTamanhoDiferente400.toString().arg(linhas.first().size()));
    }
    lote.LayoutArquivo = laCNAB400;
    lote.Titulos.reserve(linhas.size() - 1);   // at most one title a line
    // Columns count from 1 and include both ends; these are the three where the remittance header
    // writes the bank's code.
    if (header.view(77, 79) != kCodigo)
        cnab::falhar(cnab::kOutroBancoRetorno.toString().arg(kCodigo, GetNomeBanco()));
    return lerCabecalho400(lote, linhas, campos);
}

// Both readers use it, since the cedente's columns in the return match those of detail "1" in the
// remittance. The name comes from the header, because this part of the detail has none.
void lerCedente(const CnabLine &l, const QString &nome, TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(kCodigo);
    conta.CodigoAgencia = l.text(18, 21);
    conta.NumeroConta = l.text(24, 28);
    // No separate cedente code is read: the account number and its digit stand in for it, so the
    // account must be filled first.
    c.CodigoCedente = conta.NumeroConta;
    conta.DigitoConta = l.text(29, 29);
    c.DigitoCodigoCedente = conta.DigitoConta;
    c.Nome = nome;
}

void lerDetalheRetorno(const CnabLine &l, TgbTitulo &t)
{
    t.SeuNumero = l.text(38, 62);
    t.NossoNumero = l.text(63, 70);
    t.Carteira = l.text(83, 85);
    t.FormatadoNossoNumero = l.text(86, 94);
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    // The code is compared as a number, so "02" finds entry 2.
    t.TipoOcorrencia = lookup(kOcorrencias, static_cast<int>(l.integer(109, 110)), toRetornoOutrasOcorrencias);
    // The reason columns are read only for the two refusals; other occurrences leave both reason
    // fields untouched.
    if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
        t.MotivoRejeicaoComando = l.text(378, 385);
        t.DescricaoMotivoRejeicaoComando = VerificaMotivoRejeicaoComando(t.MotivoRejeicaoComando);
    }
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    lerValoresRetorno400(l, t);
    // Adds the charge in these columns back to the paid amount: 97.50 with a charge of 2.50
    // becomes 100.00. It builds on the value already in the title, so it must stay below
    // lerValoresRetorno400.
    t.ValorPago += l.amount(176, 188);
    // Blank columns and an unlisted code both end as edOutros.
    t.EspecieDocumento = l.isBlank(174, 175)
                             ? edOutros
                             : lookup(kEspecies, static_cast<int>(l.integer(174, 175)), edOutros);
    // The same columns as the amount added above, this time kept as the collection charge, with 0
    // when they hold no number.
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
    t.ValorOutrasDespesas = 0;
    // The credit date takes 296 to 301, and a blank year is enough to treat it as absent. The
    // occurrence date then stands in, so it has to be read earlier.
    t.DataCredito = l.isBlank(300, 301) ? t.DataOcorrencia : l.ddmmyy(296);
    // The payer's type is set, not read; from the payer only the name is taken here.
    t.Sacado.TipoInscricao = tiOutro;
    t.Sacado.Nome = l.text(325, 354);
}

// Where the shared remittance reader finds this bank's fields. Columns 84 to 86 are the Carteira
// that detail "1" writes, so moving fields in that record means changing these positions too.
constexpr PosicoesRemessa400 kPosicoesRemessa{38, {84, 86}, 274, 314, kComandos};

} // namespace

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // No CNAB240 reader: such a file only sets the layout.
    return cnab::lerPorTamanho(lote, retorno, {.cnab400 = &LerRetornoCNAB400});
}

// Supplies only a CNAB400 reader, and the remittance's own message for an empty file.
bool LerRemessa(TgbLoteCobranca &lote, const QStringList &remessa)
{
    return cnab::lerPorTamanho(lote, remessa, {.vazio = cnab::kRemessaVazia, .cnab400 = &LerRemessaCNAB400});
}

bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // The longer marker refuses a remittance or another service's return. The file's sequence is
    // asked for at columns 109 to 113, which the remittance reader leaves out.
    const QString nome = lerHeader(lote, retorno, cnab::kRetornoVazio, u"02RETORNO01COBRANCA", cnab::kNaoRetorno,
                                   {.sequencia = {109, 113}});
    // The first function fills the cedente from a detail line, the second the title; the index i
    // lets the latter look at the line that follows.
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, nome, p); },
        [&](const CnabLine &l, qsizetype i, TgbTitulo &t) {
            // Comes first because the PIX test below depends on the occurrence it sets.
            lerDetalheRetorno(l, t);
            // A confirmed entry may be followed by its PIX record "3".
            const QString &proxima = retorno[i + 1];   // the trailer at most
            const CnabLine seguinte(proxima);
            // Both conditions are needed: a record "3" after any other occurrence is ignored.
            if (t.TipoOcorrencia == toRetornoRegistroConfirmado && seguinte.at(1) == u'3')
                t.setPixQRCode(seguinte.trimmed(2, 391));
        });
    return true;
}

bool LerRemessaCNAB400(TgbLoteCobranca &lote, const QStringList &remessa)
{
    // The shorter marker is enough to tell a remittance from a return, whose first line begins
    // with "02".
    const QString nome = lerHeader(lote, remessa, cnab::kRemessaVazia, u"01REMESSA", cnab::kNaoRemessa);

    lerTitulos400(
        lote, remessa, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, nome, p); },
        [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalheRemessa400(l, kPosicoesRemessa, t); });
    return true;
}

} // namespace orv::banco341
