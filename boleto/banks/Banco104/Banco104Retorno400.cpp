// Bank 104 CNAB400 return: details "1" between the header and the trailer.
#include "Banco104.h"

#include <CnabFrames.h>
#include <CnabLine.h>
#include <CnabMessages.h>
#include <CnabValues.h>
#include <CodeTable.h>
#include <LeituraCnab400.h>
#include <LoteCobranca.h>

namespace orv::banco104 {
namespace {

// Turns each detail line into a title whose occurrence type comes from this table.
// LerRetornoCNAB400 first opens the file through abrirRetorno400, which yields the payee's name,
// then hands lerTitulos400 two callbacks: lerCedente for the payee and lerDetalhe for the title.
// The bank code and the name are passed to lerCedente, as it takes neither from the line. Codes 6
// to 12 and 30 share one type, so only the title's original code and description tell them apart.
constexpr CodePair<int, TTipoOcorrencia> kOcorrencias[] = {
    {1, toRetornoRegistroConfirmado},
    {2, toRetornoBaixado},
    {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado},
    {5, toRetornoVencimentoAlterado},
    {6, toRetornoDadosAlterados},  {7, toRetornoDadosAlterados},  {8, toRetornoDadosAlterados},
    {9, toRetornoDadosAlterados},  {10, toRetornoDadosAlterados}, {11, toRetornoDadosAlterados},
    {12, toRetornoDadosAlterados},
    {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado},
    {22, toRetornoLiquidadoEmCartorio},
    {23, toRetornoBaixadoPorDevolucao},
    {24, toRetornoBaixadoFrancoPagamento},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoProtestoOuSustacaoEstornado},
    {29, toRetornoProtestoOuSustacaoEstornado},
    {30, toRetornoDadosAlterados},
    {31, toRetornoManutencaoTituloVencido},
    {32, toRetornoDebitoTarifas},
    {33, toRetornoBaixaOuLiquidacaoEstornada},
    {99, toRetornoRegistroRecusado},
};

// Here the payee is built from a detail line, with the inscription at 2-17, the agency at 18-21
// and the account at 22-27.
void lerCedente(const CnabLine &l, const QString &banco, const QString &nome, TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(banco);
    conta.CodigoAgencia = l.text(18, 21);
    conta.NumeroConta = l.text(22, 27);
    c.Nome = nome;
}

void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    t.NumeroDocumento = l.text(38, 55);
    t.NossoNumero = l.text(59, 73);
    t.Carteira = l.text(107, 108);
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal400(t.OcorrenciaOriginal);
    // A number without a row becomes toRetornoOutrasOcorrencias: "21" gives toRetornoLiquidado,
    // while "14" falls to that default. The type must be set before the motive is read, since the
    // test below depends on it.
    t.TipoOcorrencia = lookup(kOcorrencias, static_cast<int>(cnab::parseInteger(l.view(109, 110))), toRetornoOutrasOcorrencias);
    // This bank puts the motive's text where the others keep the code.
    if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado)
        t.MotivoRejeicaoComando = motivoRejeicao400(l.text(80, 82));
    t.DataOcorrencia = l.ddmmyyOuZero(111);
    lerValoresRetorno400(l, t);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
    t.DataCredito = l.ddmmyyOuZero(294);
}

} // namespace

bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // The header, a detail and the trailer at least.
    const QString banco(kCodigo);
    const QString nome = abrirRetorno400(lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(),
                                                         .naoArquivo = cnab::kNaoRetorno400, .tamanho400 = true,
                                                         .minimoLinhas = 3,
                                                         .cabecalho = {.dataZerosSemValor = true, .sequencia = {390, 394}}});
    // The first callback holds banco and nome by reference, so both must outlive this call.
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, banco, nome, p); },
        [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalhe(l, t); });
    return true;
}

} // namespace orv::banco104
