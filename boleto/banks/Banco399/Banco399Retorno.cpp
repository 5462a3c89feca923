// Bank 399 CNAB400 return of either carteira: a header naming CNR at 20-29 makes a CNR file,
// whose details place the nosso número, the account and the credit date otherwise.
#include "boleto/banks/Banco399/Banco399.h"

#include "boleto/banks/Comum/MotivosRejeicao400.h"
#include "boleto/banks/Comum/OcorrenciasRetorno400.h"
#include "boleto/banks/Comum/Retorno400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco399 {
namespace {

// The inscription kind as the bank's remittance writes it: "01" a person, "02" a company,
// "99" (or anything else) another.
void lerCedente(const CnabLine &l, bool cnr, const QString &nome, TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    c.Nome = nome;
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(kCodigo);
    if (cnr) {
        conta.CodigoAgencia = l.text(18, 21);
        conta.DigitoAgencia = l.text(22, 22);
        conta.NumeroConta = l.text(25, 34);
    } else {
        conta.CodigoAgencia = l.text(19, 22);
        conta.DigitoAgencia = QStringLiteral("0");
        conta.NumeroConta = QStringLiteral("0000") + l.view(29, 34);
    }
    conta.DigitoConta = l.text(35, 35);
}

QString descricaoMotivo(const QString &motivo)
{
    return tableText(lookup(comum::kMotivosRejeicao400, static_cast<int>(cnab::parseInteger(motivo)),
                            static_cast<const char16_t *>(nullptr)));
}

void lerDetalhe(const CnabLine &l, bool cnr, DateTime creditoDoArquivo, TgbTitulo &t)
{
    t.NumeroDocumento = cnr ? l.text(38, 53) : l.text(38, 62);
    t.NossoNumero = cnr ? l.text(63, 75) : l.text(63, 72);
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    // A blank code is no code: the file fails rather than read as "00".
    t.TipoOcorrencia = comum::tipoOcorrenciaRetorno400(static_cast<int>(cnab::parseInteger(l.view(109, 110))));
    comum::lerMotivoRecusa(l, 123, t, &descricaoMotivo);
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    t.ValorDocumento = l.amount(153, 165);
    // The IOF where CNAB400 returns carry it; 176-188 is the bank's tariff.
    t.ValorIOF = l.amount(215, 227);
    t.ValorDesconto = l.amount(241, 253);
    t.ValorPago = l.amount(254, 266);
    t.ValorMoraJuros = l.amount(267, 279);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
    t.DataCredito = cnr ? l.ddmmyyOuZero(83) : creditoDoArquivo;
}

} // namespace

bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // A CNR file keeps its number a position further than a CSB file.
    const bool cnr = !retorno.isEmpty() && CnabLine(retorno.first()).view(20, 29).contains(u"CNR");
    const QString nome = abrirRetorno400(
        lote, retorno,
        {.codigo = kCodigo, .nomeBanco = GetNomeBanco(), .cabecalho = {.sequencia = {389, cnr ? 394 : 393}, .sequenciaOuZero = true}});
    // A CSB file credits every title on the date of its header.
    const DateTime creditoDoArquivo =
        cnr ? 0 : cnab::lerLinha(retorno, 0, nullptr, [](const CnabLine &h) { return h.ddmmyyOuZero(120); });
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, cnr, nome, p); },
        [&](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalhe(l, cnr, creditoDoArquivo, t); });
    return true;
}

} // namespace orv::banco399
