// Bank 389 CNAB400 return, read whatever the length of its lines and without setting the
// batch's layout. Its details carry no occurrence code: every title keeps the constructor's
// command (toRemessaRegistrar).
#include "boleto/banks/Banco389/Banco389.h"

#include "boleto/banks/Comum/Retorno400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco389 {
namespace {

constexpr comum::ContaCedente400 kConta = {{18, 21}, {24, 30}, 0};

void lerCedente(const CnabLine &l, const QString &nome, TgbCedente &c)
{
    comum::lerCedente400(l, kConta, kCodigo, nome, c);
    c.CodigoCedente = l.text(29, 37);
}

void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    t.SeuNumero = l.text(38, 62);
    t.NossoNumero = l.text(67, 76);
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    lerValoresRetorno400(l, t);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
    // A title not yet credited carries zeros or blanks: no date, not a broken file.
    t.DataCredito = l.ddmmyyOuZero(296);
}

} // namespace

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    const QString nome = abrirRetorno400(
        lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(), .cabecalho = {.sequencia = {390, 394}}});
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, nome, p); },
        [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalhe(l, t); });
    return true;
}

} // namespace orv::banco389
