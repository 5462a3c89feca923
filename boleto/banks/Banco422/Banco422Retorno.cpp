// Bank 422 CNAB400 return: the payee's account and the file's sequence from the header, one
// title per detail "1" with the bank's event, its rejection motive and its credit date.
#include "boleto/banks/Banco422/Banco422.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco422 {
namespace {

// Several codes can share one event: 6 and 41 both give toRetornoLiquidado, and 51 to 54 all give
// toRetornoDadosAlterados. The keys are numbers, so "06" in the file matches 6. A number missing
// from the table becomes toRetornoOutrasOcorrencias in lerDetalhe and does not stop the reading.
constexpr CodePair<int, TTipoOcorrencia> kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixado}, {10, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {40, toRetornoBaixaPorProtesto},
    {41, toRetornoLiquidado},
    {42, toRetornoRetiradoDeCartorio},
    {43, toRetornoDespesasProtesto},
    {51, toRetornoDadosAlterados}, {52, toRetornoDadosAlterados},
    {53, toRetornoDadosAlterados}, {54, toRetornoDadosAlterados},
};

// What the header gives every title's payee.
struct Cabecalho
{
    QString nome;
    QString agencia;
    QString digitoAgencia;
    QString conta;
    QString digitoConta;
};

// The payee comes from two records: the inscription from columns 2 to 17 of the detail, the name
// and account from the header values gathered once in LerRetornoCNAB400.
void lerCedente(const CnabLine &l, const Cabecalho &h, TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    c.Nome = h.nome;
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(kCodigo);
    conta.CodigoAgencia = h.agencia;
    conta.DigitoAgencia = h.digitoAgencia;
    conta.NumeroConta = h.conta;
    conta.DigitoConta = h.digitoConta;
}

void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    t.SeuNumero = l.text(38, 62);
    t.NossoNumero = l.text(63, 71);
    t.NumeroDocumento = l.text(117, 126);
    // The occurrence date is read through exigindoData(), unlike the credit date below, which may
    // be zeros or blanks.
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    lerValoresRetorno400(l, t);
    // The code is kept as text beside the event, because the event alone cannot give it back: "06"
    // and "41" end as the same TipoOcorrencia.
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = textoOcorrencia(t.OcorrenciaOriginal);
    // A blank code is no event: it fails as the number it should be.
    t.TipoOcorrencia = lookup(kOcorrencias, static_cast<int>(cnab::parseInteger(l.view(109, 110))),
                              toRetornoOutrasOcorrencias);
    // Read for each detail whatever its event, not just for refusals as Bank 748 does.
    t.MotivoRejeicaoComando = l.text(105, 107);
    t.DescricaoMotivoRejeicaoComando = textoMotivo(t.MotivoRejeicaoComando);
    t.Carteira = l.text(108, 108);
    // Thirteen columns of cents, with 0 as the fallback: 0000000000250 is a charge of 2.50.
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
    // Zeros or blanks: no credit yet.
    t.DataCredito = l.ddmmyyOuZero(296);
}

bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // This call gives no columns for the payee's name, unlike those of Banks 479 and 748; the name
    // still comes back as the result.
    const QString nome = abrirRetorno400(lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(),
                                                         .naoArquivo = cnab::kNaoRetorno400, .tamanho400 = true,
                                                         .cabecalho = {.sequencia = {392, 394}}});
    // first() needs a list that is not empty.
    const CnabLine header(retorno.first());
    const Cabecalho cabecalho{nome, header.text(27, 30), header.text(31, 31), header.text(32, 39), header.text(40, 40)};
    // The first lambda holds cabecalho by reference, so the header values must outlive this call.
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, cabecalho, p); },
        [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalhe(l, t); });
    return true;
}

} // namespace

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // A CNAB240 file only sets the layout.
    return cnab::lerPorTamanho(lote, retorno, {.cnab400 = &LerRetornoCNAB400});
}

} // namespace orv::banco422
