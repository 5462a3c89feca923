// Bank 041 CNAB400 return: details "1", each read into a title of its own.
#include "boleto/banks/Banco041/Banco041.h"

#include "boleto/banks/Comum/OcorrenciasRetorno400.h"
#include "boleto/banks/Comum/Retorno400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco041 {
namespace {

constexpr comum::ContaCedente400 kConta = {{18, 21}, {22, 28}, 29};

// Every detail starts from a fresh title: a motive or a credit date of one line never
// reaches the next.
void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    t.NossoNumero = l.text(63, 70);
    t.NumeroDocumento = t.NossoNumero;
    t.Carteira = l.text(108, 108);
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = comum::textoOcorrenciaRetorno400(t.OcorrenciaOriginal);
    t.TipoOcorrencia = comum::tipoOcorrenciaRetorno400(static_cast<int>(cnab::parseInteger(l.view(109, 110))));
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    t.SeuNumero = l.text(127, 136);
    t.ValorDocumento = l.amount(153, 165);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
    // The IOF and the other expenses are one field of this bank's return.
    t.ValorIOF = l.amount(189, 201);
    t.ValorOutrasDespesas = cnab::fromCents(l.integerOr(189, 201, 0));
    t.ValorAbatimento = l.amount(228, 240);
    t.ValorDesconto = l.amount(241, 253);
    t.ValorPago = l.amount(254, 266);
    t.ValorMoraJuros = l.amount(267, 279);
    t.ValorOutrosCreditos = l.amount(280, 292);
    t.DataCredito = l.ddmmyyOuZero(296);
    comum::lerMotivoRecusa(l, 383, t, &descricaoMotivo);
}

bool lerCnab400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    const QString nome = abrirRetorno400(lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(),
                                                         .cabecalho = {.sequencia = {386, 394}, .sequenciaOuZero = true}});
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { comum::lerCedente400(c, kConta, kCodigo, nome, p); },
        [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalhe(l, t); });
    return true;
}

} // namespace

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return cnab::lerPorTamanho(lote, retorno, cnab::somente400(&lerCnab400, GetNomeBanco()));
}

} // namespace orv::banco041
