// Bank 070 CNAB400 return: four-digit years, and the file's date for a detail without its
// own occurrence date.
#include "boleto/banks/Banco070/Banco070.h"

#include "boleto/banks/Comum/OcorrenciasRetorno400.h"
#include "boleto/banks/Comum/Retorno400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco070 {
namespace {

// Code 0 is a row of its own, which is why lerDetalhe reads an unreadable code as -1 and not as 0.
// Codes 15 and 16 give the same event as a code missing here; their rows only add the text.
constexpr comum::OcorrenciaRetorno kOcorrencias[] = {
    {0, u"00-Baixa por Devolução", toRetornoBaixado},
    {2, u"02-Entrada Confirmada", toRetornoRegistroConfirmado},
    {5, u"05-Liquidação S/Registro ou Modalidade 1", toRetornoLiquidadoSemRegistro},
    {6, u"06-Liquidação Normal C/Registro ou Modalidade 2 ou 3", toRetornoLiquidado},
    {9, u"09-Liquidação/Instrução Rejeitada", toRetornoRegistroRecusado},
    {15, u"15-Liquidação Regularizada S/Registro ou Modalidade 1 e", toRetornoOutrasOcorrencias},
    {16, u"16-Liquidação Regularizada C/Registro ou Modalidade 2 e 3", toRetornoOutrasOcorrencias},
};

// Column ranges with both ends included: three, six and one characters, the widths that prefixo
// gives the agency, the account and its digit.
constexpr comum::ContaCedente400 kConta = {{28, 30}, {31, 36}, 37};

void lerCedente(const CnabLine &l, const QString &nome, TgbCedente &c)
{
    comum::lerCedente400(l, kConta, kCodigo, nome, c);
    // Set after the shared reading, so that "0" stands whatever that reading left in the field.
    c.editarContaBancaria().DigitoAgencia = QStringLiteral("0");
}

void lerDetalhe(const CnabLine &l, DateTime dataArquivo, TgbTitulo &t)
{
    t.NumeroDocumento = l.text(72, 77);
    // The detail is read for one number only, six characters at 72, and the title gets it under
    // both names.
    t.NossoNumero = t.NumeroDocumento;
    t.Carteira = l.text(108, 108);
    t.OcorrenciaOriginal = l.text(109, 110);
    // A code that is no number is no code of the table.
    const comum::OcorrenciaRetorno *o = comum::ocorrenciaNaTabela(static_cast<int>(l.integerOr(109, 110, -1)), kOcorrencias);
    // A code outside the table leaves the text empty and the event at toRetornoOutrasOcorrencias;
    // OcorrenciaOriginal still holds what the bank sent.
    t.DescricaoOcorrenciaOriginal = o ? tableText(o->texto) : QString();
    t.TipoOcorrencia = o ? o->tipo : toRetornoOutrasOcorrencias;
    // Just eight zeros stand for a missing date. Anything else, blanks included, goes to the date
    // reader.
    t.DataOcorrencia = l.view(111, 118) == u"00000000" ? dataArquivo : l.exigindoData().ddmmyyyy(111);
    t.DataCredito = l.ddmmyyyyOuZero(119);
    t.ValorDocumento = l.amount(157, 169);
    // Cents, with 0 for a field that is no number: 0000000000250 becomes 2.50.
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(180, 192, 0));
    t.ValorOutrasDespesas = cnab::fromCents(l.integerOr(193, 205, 0));
    t.ValorIOF = l.amount(219, 231);
    t.ValorAbatimento = l.amount(232, 244);
    t.ValorDesconto = l.amount(245, 257);
    t.ValorPago = l.amount(258, 270);
    t.ValorMoraJuros = l.amount(271, 283);
    t.ValorOutrosCreditos = l.amount(284, 296);
    // Of the table's codes only 9 leads here. The reason is kept as the bank's raw text, in both
    // fields.
    if (t.TipoOcorrencia == toRetornoRegistroRecusado) {
        t.MotivoRejeicaoComando = l.text(365, 394);
        t.DescricaoMotivoRejeicaoComando = t.MotivoRejeicaoComando;
    }
}

} // namespace

bool lerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // Must run before the details are read: it gives the name that lerCedente stores, and
    // lerDetalhe falls back on the batch's DataArquivo for a detail without a date.
    const QString nome = abrirRetorno400(lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(),
                                                         .cabecalho = {.formato = Cabecalho400::ddmmyyyy,
                                                                       .sequencia = {395, 400}}});
    // The header keeps the file's number where the others number their records: the
    // trailer's 395-400 count nothing here.
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, nome, p); },
        [&](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalhe(l, lote.DataArquivo, t); }, false);
    return true;
}

} // namespace orv::banco070
