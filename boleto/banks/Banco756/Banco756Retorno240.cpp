// Bank 756 CNAB240 return: per title a segment T and an optional U.
#include "boleto/banks/Banco756/Banco756.h"

#include "boleto/banks/Comum/MovimentosRetorno240.h"
#include "boleto/banks/Comum/RetornoTU240.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LeituraCnab240.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco756 {
namespace {

// The payee as the file header gives it; the titles with a segment T share it.
void lerCedente(const CnabLine &h, TgbCedente &c)
{
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(h.text(1, 3));
    c.TipoInscricao = h.inscricao(18, 18);
    c.NumeroCPFCGC = h.text(19, 32);
    conta.CodigoAgencia = h.text(54, 57);
    conta.DigitoAgencia = h.text(58, 58);
    conta.NumeroConta = h.text(63, 70);
    conta.DigitoConta = h.text(71, 71);
    c.Nome = h.trimmed(73, 102);
}

void lerSegmentoT(const CnabLine &l, TgbTitulo &t)
{
    t.OcorrenciaOriginal = l.text(16, 17);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    t.TipoOcorrencia = comum::movimentoRetorno240(static_cast<int>(l.integer(16, 17)));
    // One number serves as the document's, the bank's and the payee's, without its zeros.
    const QString numero = QString::number(cnab::parseIntegerOr(l.view(59, 73).trimmed(), 0));
    t.NumeroDocumento = numero;
    t.NossoNumero = numero;
    t.SeuNumero = numero;
    t.DataVencimento = l.ddmmyyyy(74);
    t.ValorDocumento = l.amount(82, 96);
    t.Sacado.TipoInscricao = l.inscricao(133, 133);
    t.Sacado.NumeroCPFCGC = l.text(134, 148);
    t.Sacado.Nome = l.trimmed(149, 188);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(199, 213, 0));
    if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
        t.MotivoRejeicaoComando = l.text(214, 223);
        t.DescricaoMotivoRejeicaoComando = VerificaMotivoRejeicaoComando240(t.MotivoRejeicaoComando);
    }
}

} // namespace

bool LerRetornoCNAB240(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return comum::lerRetornoTU240(lote, retorno, kCodigo, GetNomeBanco(), {}, &lerCedente, &lerSegmentoT, &lerSegmentoU);
}

} // namespace orv::banco756
