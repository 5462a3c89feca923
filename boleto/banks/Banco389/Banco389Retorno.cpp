// Bank 389 CNAB400 return, read whatever the length of its lines and without setting the
// batch's layout. Its details carry no occurrence code: every title keeps the constructor's
// command (toRemessaRegistrar).
#include "Banco389.h"

#include "../Comum/Retorno400.h"

#include <CedenteLido.h>
#include <CnabFrames.h>
#include <CnabLine.h>
#include <CnabMessages.h>
#include <CnabValues.h>
#include <LeituraCnab400.h>
#include <LoteCobranca.h>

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
    t.DataOcorrencia = l.ddmmyy(111);
    lerValoresRetorno400(l, t);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
    // A title not yet credited carries zeros or blanks: no date, not a broken file.
    t.DataCredito = l.ddmmyyOuZero(296);
}

} // namespace

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    cnab::iniciarLeituraLivre(lote, retorno, cnab::kRetornoVazio);
    const CnabLine header(retorno.first());
    cnab::verificarCabecalho400(lote, header, u"02RETORNO01COBRANCA", cnab::kNaoRetorno, kCodigo, GetNomeBanco());
    const QString nome = header.trimmed(47, 76);
    lote.DataArquivo = header.ddmmyy(95);
    lote.SequenciaArquivo = static_cast<int>(cnab::parseInteger(header.view(390, 394).trimmed()));

    cnab::CedenteLido cedente;
    cnab::lerDetalhes(lote, retorno, [](const CnabLine &l) { return l.at(1) == u'1'; },
                      [&](const CnabLine &l, qsizetype, TgbTitulo &t) {
                          cedente.atribuir(l, t, [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, nome, p); });
                          lerDetalhe(l, t);
                      });
    return true;
}

} // namespace orv::banco389
