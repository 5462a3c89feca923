// Bank 237 CNAB400 return: details "1", each maybe followed by its PIX record "4".
#include "boleto/banks/Banco237/Banco237.h"

#include "boleto/banks/Comum/OcorrenciasRetorno400.h"
#include "boleto/banks/Comum/Retorno400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco237 {
namespace {

// Agency, account and account digit as 1-based columns with both ends included, matching the
// remittance detail: 25 to 29 is the five-column agency, 30 to 36 the seven-column account.
constexpr comum::ContaCedente400 kConta = {{25, 29}, {30, 36}, 37};

// TipoOcorrencia is set here from columns 109 and 110, and lerCnab400 relies on it afterwards to
// decide whether to look for a PIX record.
void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    t.NumeroDocumento = l.text(38, 62);
    t.NossoNumero = l.text(71, 81);
    t.Carteira = l.text(22, 24);
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = comum::textoOcorrenciaRetorno400(t.OcorrenciaOriginal);
    t.TipoOcorrencia = comum::tipoOcorrenciaRetorno400(static_cast<int>(cnab::parseInteger(l.view(109, 110))));
    comum::lerMotivoRecusa(l, 319, t, &descricaoMotivo);
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    lerValoresRetorno400(l, t);
    // The cost columns hold cents, so 1250 becomes 12.50; columns with no number count as 0
    // instead of stopping the read.
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
    t.ValorOutrasDespesas = cnab::fromCents(l.integerOr(189, 201, 0));
    t.DataCredito = l.ddmmyyOuZero(296);
}

bool lerCnab400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // The header must be opened before the titles, since the name it yields is given to the payee
    // of each detail.
    const QString nome = abrirRetorno400(
        lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(), .cabecalho = {.sequencia = {109, 113}}});
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { comum::lerCedente400(c, kConta, kCodigo, nome, p); },
        [&](const CnabLine &l, qsizetype i, TgbTitulo &t) {
            // The detail is read first because the PIX test below needs the occurrence it sets.
            lerDetalhe(l, t);
            // A confirmed entry may be followed by its PIX record "4".
            const CnabLine seguinte(retorno[i + 1]);   // the trailer at most
            if (t.TipoOcorrencia == toRetornoRegistroConfirmado && seguinte.at(1) == u'4')
                t.setPixQRCode(seguinte.trimmed(29, 105));
        });
    return true;
}

} // namespace

// Gives the reader by line size a single format, CNAB400, with the bank's name.
bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return cnab::lerPorTamanho(lote, retorno, cnab::somente400(&lerCnab400, GetNomeBanco()));
}

} // namespace orv::banco237
