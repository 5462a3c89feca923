// Bank 748 CNAB400 return: details "1", each maybe followed by its PIX record "8".
#include "boleto/banks/Banco748/Banco748.h"

#include "boleto/banks/Comum/OcorrenciasRetorno400.h"
#include "boleto/banks/Comum/Retorno400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco748 {
namespace {

// What the header says of the payee: its code and name.
struct Cedente748
{
    // The five characters at 27 to 31 of the header, where the remittance writes its part of the
    // payee code and the digit. They serve as both the account number and the payee code.
    QString codigo;
    QString nome;
};

void lerCedente(const Cedente748 &h, TgbCedente &c)
{
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(kCodigo);
    conta.NumeroConta = h.codigo;
    c.CodigoCedente = h.codigo;
    c.Nome = h.nome;
}

void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    // These are the five digits inside the nosso número as the remittance places it, from column
    // 48: "24", "2", "12345" and the check digit put "12345" at 51 to 55. The year and the digit
    // are left out.
    t.NumeroDocumento = l.text(51, 55);
    t.NossoNumero = t.NumeroDocumento;
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    t.TipoOcorrencia = comum::tipoOcorrenciaRetorno400(static_cast<int>(cnab::parseInteger(l.view(109, 110))),
                                                       comum::kOcorrenciasRetorno400Com05);
    // The motive is read just for a refused event, so TipoOcorrencia must be set by now.
    if (comum::recusado(t.TipoOcorrencia)) {
        t.MotivoRejeicaoComando = l.text(319, 320);
        t.DescricaoMotivoRejeicaoComando = descricaoMotivo(t.MotivoRejeicaoComando);
    }
    // Must come before DataCredito, which falls back on this date.
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    t.SeuNumero = l.text(117, 126);
    lerValoresRetorno400(l, t, false);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
    t.ValorOutrasDespesas = cnab::fromCents(l.integerOr(189, 201, 0));
    // A title not yet credited is dated by its occurrence.
    t.DataCredito = l.isZeroOrBlank(329, 336) ? t.DataOcorrencia : l.yyyymmdd(329);
}

} // namespace

bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // The sequence is read from 111 to 117, the columns where the remittance header writes
    // NumeroRemessa.
    const QString nome = abrirRetorno400(lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(),
                                                         .cabecalho = {.nome = {46, 76}, .formato = Cabecalho400::yyyymmdd,
                                                                       .sequencia = {111, 117}}});
    const Cedente748 cedente748{CnabLine(retorno.first()).text(27, 31), nome};
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &, TgbCedente &c) { lerCedente(cedente748, c); },
        [&](const CnabLine &l, qsizetype i, TgbTitulo &t) {
            // Comes first because the test for the PIX record depends on the event it sets.
            lerDetalhe(l, t);
            // A confirmed entry may be followed by its PIX record "8".
            const CnabLine seguinte(retorno[i + 1]);   // the trailer at most
            // Both conditions are needed: the next line may be another title's detail or the
            // trailer, and a record "8" after any other event is not used.
            if (t.TipoOcorrencia == toRetornoRegistroConfirmado && seguinte.at(1) == u'8')
                t.setPixQRCode(seguinte.trimmed(135, 390));
        });
    return true;
}

} // namespace orv::banco748
