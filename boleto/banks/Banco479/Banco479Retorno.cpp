// Bank 479 CNAB400 return, read whatever the length of its lines and without setting the
// batch's layout. The payee's code and name come from the header; the occurrence is read
// only as the event it reports.
#include "boleto/banks/Banco479/Banco479.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco479 {
namespace {

constexpr CodePair<int, TTipoOcorrencia> kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixado}, {90, toRetornoBaixado},
    {10, toRetornoComandoRecusado}, {14, toRetornoComandoRecusado}, {16, toRetornoComandoRecusado},
    {18, toRetornoComandoRecusado}, {20, toRetornoComandoRecusado}, {21, toRetornoComandoRecusado},
    {23, toRetornoComandoRecusado}, {26, toRetornoComandoRecusado}, {28, toRetornoComandoRecusado},
    {30, toRetornoComandoRecusado}, {32, toRetornoComandoRecusado},
    {11, toRetornoTituloEmSer},
    {13, toRetornoVencimentoAlterado},
    {15, toRetornoProtestado},
    {17, toRetornoAbatimentoConcedido},
    {19, toRetornoProtestoSustado},
    {22, toRetornoAbatimentoCancelado},
    {24, toRetornoLiquidadoEmCartorio},
    {25, toRetornoDadosAlterados},
    {29, toRetornoLiquidadoParcialmente},
    {31, toRetornoJurosDispensados},
    {33, toRetornoEncaminhadoACartorio},
    {36, toRetornoDespesasProtesto},
    {91, toRetornoBaixaSolicitada},
    {92, toRetornoBaixaPorProtesto},
};

struct Cabecalho
{
    QString codigoCedente;
    QString nome;
};

void lerCedente(const CnabLine &l, const Cabecalho &h, TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    c.Nome = h.nome;
    c.CodigoCedente = h.codigoCedente;
    c.editarContaBancaria().Banco.setCodigo(kCodigo);
}

void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    t.SeuNumero = l.text(38, 62);
    t.NossoNumero = l.text(63, 71);
    // A blank code is no code: the file fails rather than read as "00".
    t.TipoOcorrencia = lookup(kOcorrencias, static_cast<int>(cnab::parseInteger(l.view(109, 110))),
                              toRetornoOutrasOcorrencias);
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    t.ValorDocumento = l.amount(153, 165);
    t.ValorIOF = l.amount(215, 227);
    t.ValorDesconto = l.amount(228, 240);
    t.ValorPago = l.amount(254, 266);
    t.ValorMoraJuros = l.amount(267, 279);
    // A title not yet credited carries zeros or blanks: no date, not a broken file.
    t.DataCredito = l.ddmmyyOuZero(286);
    t.Sacado.Nome = l.text(292, 331);
}

} // namespace

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    const QString nome = abrirRetorno400(lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(),
                                                         .cabecalho = {.nome = {38, 76}, .sequencia = {391, 394}}});
    const Cabecalho cabecalho{CnabLine(retorno.first()).text(30, 37), nome};

    // Each detail a title of its own: nothing one line leaves is taken for the next.
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, cabecalho, p); },
        [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalhe(l, t); });
    return true;
}

} // namespace orv::banco479
