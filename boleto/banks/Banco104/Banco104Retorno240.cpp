// Bank 104 CNAB240 return: per title a segment T and an optional U. Fields of zeros or blanks
// read as absent: an amount 0, a date none.
#include "boleto/banks/Banco104/Banco104.h"

#include "boleto/banks/Comum/MovimentosRetorno240.h"
#include "boleto/banks/Comum/RetornoTU240.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LeituraCnab240.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco104 {
namespace {

// The payee as the file header gives it. A SICOB header holds the payee code at 37-47 (or
// the operation 870 and the code at 40-47) and its digit at 48; a SIGCB header leaves those
// zeros and holds the code at 59-64, whose digit is computed.
void lerCedente(const CnabLine &h, TgbCedente &c)
{
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(h.text(1, 3));
    c.TipoInscricao = h.inscricao(18, 18);
    c.NumeroCPFCGC = h.text(19, 32);
    conta.CodigoAgencia = h.text(53, 57);
    conta.DigitoAgencia = h.text(58, 58);
    c.Nome = h.trimmed(73, 102);

    const bool operacao870 = h.view(37, 39) == u"870";
    QString codigo = operacao870 ? h.text(40, 47) : h.text(37, 47);
    QString digito = h.text(48, 48);
    const QString prefixo = operacao870 ? QString() : h.text(37, 39);
    if (codigo == prefixo + u"00000000") {
        codigo = right0(h.text(59, 64), 8);
        digito = CalcularModulo11(codigo, 9, false, true);
    }
    c.CodigoCedente = codigo;
    c.DigitoCodigoCedente = digito;
    conta.NumeroConta = codigo;
    conta.DigitoConta = digito;
}

void lerSegmentoT(const CnabLine &l, TgbTitulo &t)
{
    t.OcorrenciaOriginal = l.text(16, 17);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    t.TipoOcorrencia = comum::movimentoRetorno240(static_cast<int>(l.integer(16, 17)));
    if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
        t.MotivoRejeicaoComando = l.text(214, 215);
        t.DescricaoMotivoRejeicaoComando = motivoRejeicao240(t.MotivoRejeicaoComando);
    }
    t.NossoNumero = l.text(49, 56);
    t.SeuNumero = l.text(61, 68);
    t.DataVencimento = l.ddmmyyyyOuZero(74);
    t.ValorDocumento = l.amount(82, 96);
    t.ValorPago = t.ValorDocumento;   // until a segment U says otherwise
    t.Sacado.TipoInscricao = l.inscricao(133, 133);
    t.Sacado.NumeroCPFCGC = l.text(135, 148);
    t.Sacado.Nome = l.trimmed(149, 188);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(199, 213, 0));
}

void lerSegmentoUDatasAusentes(const CnabLine &l, TgbTitulo &t)
{
    lerValoresSegmentoU(l, t);
    t.DataOcorrencia = l.ddmmyyyyOuZero(138);
    t.DataCredito = l.ddmmyyyyOuZero(146);
}

} // namespace

bool LerRetornoCNAB240(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // The headers and the trailers at least; a group of neither segment makes no title (the
    // bank's own reader appended an empty one).
    return comum::lerRetornoTU240(lote, retorno, kCodigo, GetNomeBanco(), {.minimoLinhas = 4, .zerosSemValor = true},
                                  &lerCedente, &lerSegmentoT, &lerSegmentoUDatasAusentes);
}

} // namespace orv::banco104
