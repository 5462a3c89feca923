// Bank 001 CNAB240 return: per title a segment T, an optional U and an optional Y.
#include "boleto/banks/Banco001/Banco001.h"

#include "boleto/banks/Comum/MovimentosRetorno240.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabTextCache.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LeituraCnab240.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco001 {
namespace {

// The nosso número as the remittance writes it at 38-57: a 7-digit convênio followed by the
// 10-digit number, the 6-digit convênio, 5 digits and a check digit, or the number alone.
QString lerNossoNumero(const CnabLine &l, QStringView convenio)
{
    const QStringView campo = l.view(38, 57).trimmed();
    if (campo.size() == 17 && convenio.size() == 7 && campo.startsWith(convenio))
        return campo.mid(7).toString();
    if (campo.size() == 12 && convenio.size() == 6 && campo.startsWith(convenio))
        return campo.mid(6, 5).toString();
    return campo.toString();
}

// The payee as the file header gives it.
void lerCedente(const CnabLine &h, TgbCedente &c)
{
    c.TipoInscricao = h.inscricao(18, 18);
    c.NumeroCPFCGC = h.text(19, 32);
    c.CodigoCedente = h.text(36, 41);
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(h.text(1, 3));
    conta.CodigoAgencia = h.text(54, 57);
    conta.DigitoAgencia = h.text(58, 58);
    conta.NumeroConta = h.text(63, 70);
    conta.DigitoConta = h.text(71, 71);
    c.Nome = h.trimmed(73, 102);
}

void lerSegmentoT(const CnabLine &l, const TgbTitulo &comCedente, QStringView convenio, TgbTitulo &t)
{
    t.OcorrenciaOriginal = l.text(16, 17);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    t.TipoOcorrencia = comum::movimentoRetorno240(static_cast<int>(l.integer(16, 17)));
    t.NossoNumero = lerNossoNumero(l, convenio);
    t.SeuNumero = l.text(114, 130);
    t.ValorDocumento = l.amount(84, 96);
    t.compartilharCedente(comCedente);
    t.Sacado.TipoInscricao = l.inscricao(133, 133);
    t.Sacado.NumeroCPFCGC = l.text(134, 148);
    t.Sacado.Nome = l.trimmed(149, 188);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(199, 213, 0));
    if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
        t.MotivoRejeicaoComando = l.text(214, 223);
        t.DescricaoMotivoRejeicaoComando = VerificaMotivoRejeicaoComando240(t.MotivoRejeicaoComando);
    }
}

// This bank leaves the dates it has not got as zeros.
void lerSegmentoUComDatasVazias(const CnabLine &l, TgbTitulo &t)
{
    lerValoresSegmentoU(l, t);
    t.ValorPago = l.amount(80, 92);   // this bank's paid amount is the field's last 13 positions
    t.DataOcorrencia = l.view(142, 145) == u"0000" ? 0 : l.exigindoData().ddmmyyyy(138);
    t.DataCredito = l.view(150, 153) == u"0000" ? 0 : l.ddmmyyyy(146);
}

void lerSegmentoY(const CnabLine &l, TgbTitulo &t)
{
    if (t.TipoOcorrencia == toRetornoRegistroConfirmado)
        t.setPixQRCode(l.trimmed(81, 157));
}

} // namespace

bool LerRetornoCNAB240(TgbLoteCobranca &lote, const QStringList &retorno)
{
    cnab::iniciarLeitura(lote, retorno, cnab::kRetornoVazio, 240);
    cnab::verificarRetorno240(lote, retorno, kCodigo, GetNomeBanco());
    const CnabLine header(retorno.first());
    TgbTitulo comCedente;   // holds the payee every title of the file shares
    lerCedente(header, comCedente.editarCedente());
    // The convênio as the writer puts it in the header (33-41), without its leading zeros.
    QStringView convenio = header.view(33, 41);
    while (convenio.startsWith(u'0'))
        convenio = convenio.mid(1);

    lerHeaderLote240(retorno, lote);

    cnab::lerGrupos240(lote, retorno, u"TUY", [&](QChar segmento, const CnabLine &l, TgbTitulo &t) {
        if (segmento == u'T')
            lerSegmentoT(l, comCedente, convenio, t);
        else if (segmento == u'U')
            lerSegmentoUComDatasVazias(l, t);
        else
            lerSegmentoY(l, t);
    });
    return true;
}

} // namespace orv::banco001
