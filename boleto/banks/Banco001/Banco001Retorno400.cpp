// Bank 001 readers: the entries by line length, the CNAB400 return (detail kinds "1" and
// "7") and the read-back of a CNAB400 remittance.
#include "boleto/banks/Banco001/Banco001.h"

#include "boleto/banks/Comum/MovimentosRetorno240.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco001 {
namespace {

// Kind "1": the event each code's own text names.
constexpr CodePair<int, TTipoOcorrencia> kOcorrenciasTipo1[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoComandoRecusado},
    {5, toRetornoLiquidadoSemRegistro},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {9, toRetornoBaixado},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoDebitoEmConta},
    {21, toRetornoNomeSacadoAlterado},
    {22, toRetornoEnderecoSacadoAlterado},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoProtestoSustado},
    {25, toRetornoJurosDispensados},
    {28, toRetornoManutencaoTituloVencido},
    {72, toRetornoTipoCobrancaAlterado},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
    {99, toRetornoRegistroRecusado},
};

// Command codes of the remittance, which kPosicoesRemessa hands to lerDetalheRemessa400. The
// numbers are not those of the return: 6 asks here for a new due date, while in kOcorrenciasTipo1
// it is a settlement, so the two tables cannot be merged.
constexpr CodePair<int, TTipoOcorrencia> kComandos[] = {
    {1, toRemessaRegistrar},
    {2, toRemessaBaixar},
    {3, toRemessaDebitarEmConta},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtesto},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
};

// What a detail line does not give about the payee. It is filled once per file and lent to
// lerCedente for each call.
struct Cabecalho
{
    QString banco;
    QString nomeCedente;
};

// The payee fields both files carry in every detail line.
void lerCedente(const CnabLine &l, const Cabecalho &h, TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(h.banco);
    c.Nome = h.nomeCedente;
    conta.CodigoAgencia = l.text(18, 21);
    conta.DigitoAgencia = l.text(22, 22);
    conta.NumeroConta = l.text(23, 30);
    conta.DigitoConta = l.text(31, 31);
    c.CodigoCedente = l.text(32, 37);
    c.DigitoCodigoCedente = l.text(38, 38);
}

// Fills one title from a detail line of either kind; a line not starting with "7" is read with the
// kind "1" positions. TipoOcorrencia has to be set before the rejection test, which depends on it.
void lerDetalheRetorno(const CnabLine &l, TgbTitulo &t)
{
    const bool tipo7 = l.at(1) == u'7';
    t.NumeroDocumento = l.text(117, 126);
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    // The same number can mean different events in the two kinds, so the kind picks the table. A
    // kind "1" code without a row, such as 4, becomes toRetornoOutrasOcorrencias.
    const int codigo = static_cast<int>(l.integer(109, 110));
    // Kind "7" reports the CNAB240 movements, and 10 as a write-off.
    t.TipoOcorrencia = !tipo7       ? lookup(kOcorrenciasTipo1, codigo, toRetornoOutrasOcorrencias)
                       : codigo == 10 ? toRetornoBaixado
                                      : comum::movimentoRetorno240(codigo);
    // Only the two refusals have a motive to read. A kind "1" line with code 03 reads 81-82; one
    // with code 06 leaves both motive fields untouched.
    if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
        t.MotivoRejeicaoComando = l.text(81, 82);
        t.DescricaoMotivoRejeicaoComando = VerificaMotivoRejeicaoComando(t.MotivoRejeicaoComando);
    }
    t.Carteira = l.text(107, 108);
    lerValoresRetorno400(l, t);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(182, 188, 0));
    const QStringView outras = l.view(189, 201);
    // Kind "7" loses its surrounding blanks before the parse, kind "1" is parsed as it stands, and
    // a field that gives no number counts as zero.
    t.ValorOutrasDespesas = cnab::fromCents(
        cnab::parseIntegerOr(tipo7 ? outras.trimmed() : outras, 0));
    // 180-181 is the year of the ddmmyy date at 176. "000000" has year 00 and gives 0, no date;
    // "150324" has year 24 and is converted. The -1 keeps an unreadable year from passing for 00,
    // so ddmmyy still gets to judge it.
    t.DataCredito = l.integerOr(180, 181, -1) == 0 ? 0 : l.ddmmyy(176);
    // The kinds place these fields differently. In kind "7" the number is the last 10 of the 17
    // positions 64-80, and the whole 17 are kept as the formatted number; kind "1" has 11
    // positions at 63-73 and also gives the payer's name.
    if (tipo7) {
        t.SeuNumero = l.text(39, 63);
        t.NossoNumero = l.text(71, 80);
        t.FormatadoNossoNumero = l.text(64, 80);
    } else {
        t.SeuNumero = l.text(38, 62);
        t.NossoNumero = l.text(63, 73);
        t.Sacado.Nome = l.text(347, 376);
    }
}

// The values are matched by position, so their order must follow the members of
// PosicoesRemessa400.
constexpr PosicoesRemessa400 kPosicoesRemessa{39, {107, 108}, 271, 311, kComandos};

} // namespace

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return cnab::lerPorTamanho(lote, retorno, {.cnab240 = &LerRetornoCNAB240, .cnab400 = &LerRetornoCNAB400});
}

bool LerRemessa(TgbLoteCobranca &lote, const QStringList &remessa)
{
    // This bank's own wording of the empty-file message.
    return cnab::lerPorTamanho(lote, remessa, {.vazio = u"A remessa está vazio. Não há dados para processar",
                                               .cnab400 = &LerRemessaCNAB400});
}

bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // The header is handled before any title, because its result, the payee's name, goes into
    // every payee that lerCedente fills.
    const Cabecalho h{QString(kCodigo),
                      abrirRetorno400(lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(),
                                                      .naoArquivo = cnab::kNaoRetorno400, .tamanho400 = true,
                                                      .cabecalho = {.sequencia = {101, 107}}})};
    lerTitulos400(
        lote, retorno, u"17", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, h, p); },
        [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalheRetorno(l, t); });
    return true;
}

bool LerRemessaCNAB400(TgbLoteCobranca &lote, const QStringList &remessa)
{
    // This comes before remessa.first(), which needs a list that is not empty.
    cnab::iniciarLeitura(lote, remessa, cnab::kRemessaVazia, 400);
    const CnabLine header(remessa.first());
    if (!header.startsWith(u"01REMESSA"))
        cnab::falhar(lote.NomeArquivo + cnab::kNaoRemessa400);
    if (header.view(77, 79) != kCodigo)
        cnab::falhar(cnab::kOutroBancoRetorno.toString().arg(kCodigo, GetNomeBanco()));
    // The bank is taken from kCodigo, which the header's 77-79 have just been compared with.
    const Cabecalho h{QString(kCodigo), lerCabecalho400(lote, remessa, {})};
    // Only kind "7" details are read back here, while the return takes "1" as well.
    lerTitulos400(
        lote, remessa, u"7", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, h, p); },
        [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalheRemessa400(l, kPosicoesRemessa, t); });
    return true;
}

} // namespace orv::banco001
