// Bank 021 CNAB400 return, read whatever the length of its lines and without setting the
// batch's layout. It reads no occurrence code: the bank's layout gives none.
#include "boleto/banks/Banco021/Banco021.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco021 {
namespace {

// Bank and name come from the caller, as the detail line is not read for them. Positions 18-28
// serve as both payee code and account number, kept as one text of eleven; the remittance fills
// the same stretch with a ten-place account and its digit.
void lerCedente(const CnabLine &l, const QString &banco, const QString &nome, TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(banco);
    c.Nome = nome;
    c.CodigoCedente = l.text(18, 28);
    conta.NumeroConta = c.CodigoCedente;
}

void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    t.SeuNumero = l.text(38, 62);
    t.NossoNumero = l.text(63, 70);
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    lerValoresRetorno400(l, t);
    // Amounts are in cents, and a field that gives no number counts as zero.
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
    t.ValorOutrasDespesas = cnab::fromCents(l.integerOr(189, 201, 0));
}

} // namespace

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    const QString banco(kCodigo);
    // This has to come before the titles are read: it returns the payee's name, which the first
    // lambda below puts into each payee.
    const QString nome = abrirRetorno400(
        lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(), .cabecalho = {.sequencia = {101, 107}}});
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, banco, nome, p); },
        [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalhe(l, t); });
    return true;
}

} // namespace orv::banco021
