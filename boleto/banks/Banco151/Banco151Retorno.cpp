// Bank 151 CNAB240 return: per title a segment T and an optional U, at positions of its own.
#include "boleto/banks/Banco151/Banco151.h"

#include "boleto/banks/Comum/MotivosRejeicao240.h"
#include "boleto/banks/Comum/MovimentosRetorno240.h"
#include "boleto/banks/Comum/RetornoTU240.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LeituraCnab240.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco151 {
namespace {

// The payee as the file header gives it; its account serves as its payee code too.
void lerCedente(const CnabLine &h, TgbCedente &c)
{
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(h.text(1, 3));
    c.TipoInscricao = h.inscricao(18, 18);
    c.NumeroCPFCGC = h.text(19, 32);
    conta.CodigoAgencia = h.text(53, 57);
    conta.DigitoAgencia = h.text(58, 58);
    conta.NumeroConta = h.text(59, 70);
    conta.DigitoConta = h.text(71, 71);
    c.CodigoCedente = conta.NumeroConta;
    c.DigitoCodigoCedente = conta.DigitoConta;
    c.Nome = h.trimmed(73, 102);
}

void lerSegmentoT(const CnabLine &l, TgbTitulo &t)
{
    t.OcorrenciaOriginal = l.text(16, 17);
    t.TipoOcorrencia = comum::movimentoRetorno240(static_cast<int>(l.integer(16, 17)));
    // The motive's text takes the place of the code.
    if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
        const QStringView motivo = l.view(226, 235);
        const char16_t *texto = comum::motivoRejeicaoNumerico240(cnab::parseInteger(motivo));
        t.MotivoRejeicaoComando = texto ? tableText(texto) : motivo.toString() + QStringLiteral(" - Outros motivos");
    }
    t.NossoNumero = l.text(49, 55);
    t.SeuNumero = l.text(59, 71);
    t.DataVencimento = l.ddmmyyyyOuZero(72);
    t.ValorDocumento = l.amount(80, 94);
    t.ValorPago = t.ValorDocumento;
    t.Sacado.TipoInscricao = l.inscricao(131, 131);
    t.Sacado.NumeroCPFCGC = l.text(132, 146);
    t.Sacado.Nome = l.trimmed(147, 186);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(210, 224, 0));
}

// The segment U leaves ValorPago as the segment T gave it.
void lerSegmentoUSemPago(const CnabLine &l, TgbTitulo &t)
{
    t.ValorMoraJuros = l.amount(18, 32);
    t.ValorDesconto = l.amount(34, 48);
    t.ValorAbatimento = l.amount(50, 64);
    t.ValorIOF = l.amount(65, 79);
    t.ValorOutrasDespesas = cnab::fromCents(cnab::parseIntegerOr(l.view(111, 125).trimmed(), 0));
    t.ValorOutrosCreditos = l.amount(126, 140);
    t.DataOcorrencia = l.ddmmyyyyOuZero(141);
    t.DataCredito = l.ddmmyyyyOuZero(149);
}

} // namespace

bool LerRetornoCNAB240(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // The headers and the trailers at least.
    return comum::lerRetornoTU240(lote, retorno, kCodigo, GetNomeBanco(), {.minimoLinhas = 4, .zerosSemValor = true},
                                  &lerCedente, &lerSegmentoT, &lerSegmentoUSemPago);
}

} // namespace orv::banco151
