// Bank 353 CNAB400 return: details "1" between the header and the trailer.
#include "boleto/banks/Banco353/Banco353.h"

#include "boleto/banks/Banco033/Banco033.h"
#include "boleto/banks/Comum/TextoOcorrencia.h"

#include "boleto/core/CedenteLido.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco353 {
namespace {

constexpr CodePair<int, const char16_t *> kTextos[] = {
    {1, u"01-TÍTULO NÃO EXISTE"},
    {2, u"02-ENTRADA TÍT. CONFIRMADA"},
    {3, u"03-ENTRADA TÍT. REJEITADA"},
    {6, u"06-LIQUIDAÇÃO"},
    {7, u"07-LIQUIDAÇÃO POR CONTA"},
    {8, u"08-LIQUIDAÇÃO POR SALDO"},
    {9, u"09-BAIXA AUTOMÁTICA"},
    {10, u"10-TÍT. BAIX. CONF. INSTRUÇÃO"},
    {11, u"11-EM SER"},
    {12, u"12-ABATIMENTO CONCEDIDO"},
    {13, u"13-ABATIMENTO CANCELADO"},
    {14, u"14-PRORROGAÇÃO DE VENCIMENTO"},
    {15, u"15-CONFIRMAÇÃO DE PROTESTO"},
    {16, u"16-TÍT. JÁ BAIXADO/LIQUIDADO"},
    {17, u"17-LIQUIDADO EM CARTÓRIO"},
};

// The agency and the account's digit stand at 169-173, apart from the payee's other fields.
void lerConta(const CnabLine &l, TgbCedente &c)
{
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.CodigoAgencia = l.text(169, 172);
    conta.DigitoConta = l.text(173, 173);
}

// The titles share the payee read from positions 2-17 (`l`, which notes what it reads); the far
// positions come from `fim`, which does not, or every line would read as a payee of its own.
void lerCedente(const CnabLine &l, const CnabLine &fim, const QString &banco, const QString &nome, TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    c.editarContaBancaria().Banco.setCodigo(banco);
    lerConta(fim, c);
    c.Nome = nome;
}

// A line whose agency or digit differ from the shared payee's gives its title one of its own.
void completarConta(const CnabLine &l, TgbTitulo &t)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    if (conta.CodigoAgencia != l.view(169, 172) || conta.DigitoConta != l.view(173, 173))
        lerConta(l, t.editarCedente());
}

void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    t.SeuNumero = l.text(38, 62);
    t.NossoNumero = l.text(63, 70);
    t.Carteira = l.text(108, 108);
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    // A blank code is no code: the file fails rather than read as "00". The events are bank
    // 033's but for 10 and 15, which this bank reports only by their texts.
    const int codigo = static_cast<int>(cnab::parseInteger(l.view(109, 110)));
    t.TipoOcorrencia = codigo == 10 || codigo == 15 ? toRetornoOutrasOcorrencias : banco033::tipoOcorrencia400(codigo);
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    t.DataCredito = t.DataOcorrencia;
    t.NumeroDocumento = l.text(117, 126);
    lerValoresRetorno400(l, t);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
}

} // namespace

QString VerificaOcorrenciaOriginal(const QString &codigo)
{
    return comum::textoOcorrencia(codigo, kTextos);
}

bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    const QString banco(kCodigo);
    const QString nome = abrirRetorno400(lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(),
                                                         .naoArquivo = cnab::kNaoRetorno400, .tamanho400 = true,
                                                         .cabecalho = {.sequencia = {392, 394}}});

    cnab::CedenteLido cedente;
    cnab::lerDetalhes(lote, retorno, [](const CnabLine &l) { return l.at(1) == u'1'; },
                      [&](const CnabLine &l, qsizetype, TgbTitulo &t) {
                          cedente.atribuir(l, t, [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, l, banco, nome, p); });
                          completarConta(l, t);
                          lerDetalhe(l, t);
                      });
    return true;
}

} // namespace orv::banco353
