// Bank 033 CNAB240 return: per title a segment T, an optional U and an optional Y (PIX).
#include "Banco033.h"

#include "../Comum/MovimentosRetorno240.h"

#include <CnabFrames.h>
#include <CnabLine.h>
#include <CnabValues.h>
#include <LeituraCnab240.h>
#include <LoteCobranca.h>

namespace orv::banco033 {
namespace {

// The payee as the file header gives it; every title of the file shares it.
void lerCedente(const CnabLine &h, TgbCedente &c)
{
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(h.text(1, 3));
    c.TipoInscricao = h.inscricao(17, 17);
    c.NumeroCPFCGC = h.text(18, 32);
    conta.CodigoAgencia = h.text(33, 36);
    conta.DigitoAgencia = h.text(37, 37);
    conta.NumeroConta = h.text(39, 46);
    c.CodigoCedente = h.text(53, 61);
    c.Nome = h.trimmed(73, 102);
}

void lerSegmentoT(const CnabLine &l, TgbTitulo &t)
{
    t.TipoOcorrencia = comum::movimentoRetorno240(static_cast<int>(l.integer(16, 17)), comum::Movimentos240::AteTarifas);
    t.NossoNumero = l.text(41, 52);
    t.SeuNumero = l.text(55, 69);
    t.ValorDocumento = l.amount(78, 92);
    t.Sacado.TipoInscricao = l.inscricao(128, 128);
    t.Sacado.NumeroCPFCGC = l.text(129, 143);
    t.Sacado.Nome = l.trimmed(144, 183);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(194, 208, 0));
    if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
        t.MotivoRejeicaoComando = l.text(209, 218);
        t.DescricaoMotivoRejeicaoComando = motivoRejeicao240(t.MotivoRejeicaoComando);
    }
}

} // namespace

bool LerRetornoCNAB240(TgbLoteCobranca &lote, const QStringList &retorno)
{
    cnab::iniciarLeitura(lote, retorno, cnab::kRetornoVazio, 240);
    cnab::verificarRetorno240(lote, retorno, kCodigo, GetNomeBanco());
    TgbTitulo comCedente;   // holds the payee every title of the file shares
    lerCedente(CnabLine(retorno.first()), comCedente.editarCedente());

    lerHeaderLote240(retorno, lote);

    cnab::lerGrupos240(lote, retorno, u"TUY", [&](QChar segmento, const CnabLine &l, TgbTitulo &t) {
        t.compartilharCedente(comCedente);
        if (segmento == u'T')
            lerSegmentoT(l, t);
        else if (segmento == u'U')
            lerSegmentoU(l, t);
        else
            t.setPixQRCode(l.trimmed(159, 193));
    });
    return true;
}

} // namespace orv::banco033
