// Bank 033 CNAB400 readers: the return (details "1") and the read-back of a remittance.
#include "boleto/banks/Banco033/Banco033.h"

#include "boleto/core/CedenteLido.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"


namespace orv::banco033 {
namespace {

constexpr CodePair<int, TTipoOcorrencia> kOcorrenciasRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTipoCobrancaAlterado},
    {5, toRetornoTipoCobrancaAlterado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {10, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoProtestado},
    {17, toRetornoLiquidadoSemRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoEnderecoSacadoAlterado},
};

// The read-back's commands (the writer's "07" reads as another occurrence).
constexpr CodePair<int, TTipoOcorrencia> kComandos[] = {
    {1, toRemessaRegistrar},          {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},  {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtesto}, {47, toRemessaDispensarJuros},
};

struct Cabecalho
{
    QString banco;
    QString nomeCedente;
};

void lerCedenteRetorno(const CnabLine &l, const Cabecalho &h, TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(h.banco);
    conta.CodigoAgencia = l.text(18, 21);
    conta.NumeroConta = l.text(22, 29);
    c.Nome = h.nomeCedente;
}

void lerDetalheRetorno(const CnabLine &l, TgbTitulo &t)
{
    t.SeuNumero = l.text(38, 62);
    t.FormatadoNossoNumero = l.text(63, 70);
    t.NossoNumero = u'0' + l.text(63, 69);
    t.Carteira = l.text(108, 108);
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    // A blank code is no code: the file fails rather than read as "00".
    t.TipoOcorrencia = tipoOcorrencia400(static_cast<int>(cnab::parseInteger(l.view(109, 110))));
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    t.NumeroDocumento = l.text(117, 126);
    if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
        t.MotivoRejeicaoComando = l.text(137, 138);
        t.DescricaoMotivoRejeicaoComando = motivoRejeicao400(t.MotivoRejeicaoComando);
    }
    lerValoresRetorno400(l, t);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
    t.ValorOutrasDespesas = cnab::fromCents(cnab::parseIntegerOr(l.view(189, 201).trimmed(), 0));
    t.DataCredito = l.ddmmyyOuZero(296);
}

// The payee as the remittance writes it: the account's first eight digits at 30-37, its last
// at 384 and its check digit at 385; the payee code is the account.
void contaRemessa(const CnabLine &inicio, const CnabLine &fim, TgbCedente &c)
{
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.NumeroConta = QString(inicio.text(30, 37) + fim.at(384)).trimmed();
    conta.DigitoConta = fim.trimmed(385, 385);
    c.CodigoCedente = conta.NumeroConta;
    c.DigitoCodigoCedente = conta.DigitoConta;
}

// The titles share the payee read from positions 2-37 (`l`, which notes what it reads); the
// far positions 384-385 come from `fim`, which does not, or every line would read as a payee of
// its own. completarConta then gives a title whose account ends otherwise a payee of its own.
void lerCedenteRemessa(const CnabLine &l, const CnabLine &fim, const Cabecalho &h, TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(h.banco);
    conta.CodigoAgencia = l.text(18, 21);
    contaRemessa(l, fim, c);
    c.Nome = h.nomeCedente;
}

void completarConta(const CnabLine &l, TgbTitulo &t)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    const QChar ultimo = l.at(384);
    const bool mesmoUltimo = ultimo == u' ' ? conta.NumeroConta.size() <= 8
                                            : !conta.NumeroConta.isEmpty() && conta.NumeroConta.back() == ultimo;
    if (!mesmoUltimo || conta.DigitoConta != l.view(385, 385).trimmed())
        contaRemessa(l, l, t.editarCedente());
}

// The writer's document number takes ten positions.
constexpr PosicoesRemessa400 kPosicoesRemessa{38, {108, 108}, 274, 314, kComandos, 120};

void lerDetalheRemessa(const CnabLine &l, TgbTitulo &t)
{
    lerDetalheRemessa400(l, kPosicoesRemessa, t);
    // Of the carteira the writer writes only an indicator, "1" or "5" for the wallet 101.
    const QChar indicador = l.at(108);
    t.Carteira = indicador == u'1' || indicador == u'5' ? QStringLiteral("101") : QString();
}

// The trailer sums the titles' amounts in cents (8-20): a file whose titles add up otherwise
// (`lida`, summed as they were read) lost or changed one, and gives no titles. A sum the
// trailer leaves blank or zero is not checked.
void conferirSoma(TgbLoteCobranca &lote, const CnabLine &trailer, std::int64_t lida)
{
    const std::optional<std::int64_t> soma = cnab::numeroTrailer(trailer, 8, 20);
    if (!soma)
        return;
    if (lida != *soma) {
        lote.Titulos.clear();
        cnab::falhar(cnab::kTrailerValorTitulos.toString().arg(cnab::formatBrazilian(cnab::fromCents(*soma)),
                                                              cnab::formatBrazilian(cnab::fromCents(lida))));
    }
}

} // namespace

TTipoOcorrencia tipoOcorrencia400(int codigo)
{
    return lookup(kOcorrenciasRetorno, codigo, toRetornoOutrasOcorrencias);
}

bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    const Cabecalho cabecalho{QString(kCodigo),
                              abrirRetorno400(lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(),
                                                              .naoArquivo = cnab::kNaoRetorno400, .tamanho400 = true,
                                                              .cabecalho = {.sequencia = {392, 394}}})};
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedenteRetorno(c, cabecalho, p); },
        [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalheRetorno(l, t); });
    return true;
}

bool LerRemessaCNAB400(TgbLoteCobranca &lote, const QStringList &remessa)
{
    lote.Titulos.clear();
    if (remessa.isEmpty())
        cnab::falhar(cnab::kRemessaVazia);
    const CnabLine header(remessa.first());
    if (!header.startsWith(u"01REMESSA"))
        cnab::falhar(lote.NomeArquivo + cnab::kNaoRemessa);
    cnab::iniciarLeitura(lote, remessa, cnab::kRemessaVazia, 400);
    cnab::verificarCabecalho400(lote, header, u"01REMESSA", cnab::kNaoRemessa, kCodigo, GetNomeBanco());
    const Cabecalho cabecalho{QString(kCodigo), lerCabecalho400(lote, remessa, {})};

    cnab::CedenteLido cedente;
    // Summed as the titles are read: a second walk over a large batch would fetch every title
    // from memory again.
    std::int64_t soma = 0;
    cnab::lerDetalhes(lote, remessa, [](const CnabLine &l) { return l.at(1) == u'1'; },
                      [&](const CnabLine &l, qsizetype, TgbTitulo &t) {
                          cedente.atribuir(l, t, [&](const CnabLine &c, TgbCedente &p) { lerCedenteRemessa(c, l, cabecalho, p); });
                          completarConta(l, t);
                          lerDetalheRemessa(l, t);
                          soma += cnab::toCents(t.ValorDocumento);
                      });
    conferirSoma(lote, CnabLine(remessa.last()), soma);
    return true;
}

} // namespace orv::banco033
