/*
 * Reads CNAB400 files by column: the header into the batch, the details into titles.
 * abrirRetorno400 prepares the batch, checks the header and then lets lerCabecalho400 read it, as
 * the bank's Retorno400 describes. The two detail functions work on one line and one title each,
 * and positions that differ by bank come in as parameters.
 */
#include "boleto/core/LeituraCnab400.h"

#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/Titulo.h"

namespace orv {

namespace {

DateTime lerData(const CnabLine &h, const Cabecalho400 &c)
{
    const bool zeros = c.dataZerosSemValor;
    switch (c.formato) {
    case Cabecalho400::ddmmyyyy:
        return zeros ? h.ddmmyyyyOuZero(c.data) : h.ddmmyyyy(c.data);
    case Cabecalho400::yyyymmdd:
        return zeros ? h.yyyymmddOuZero(c.data) : h.yyyymmdd(c.data);
    case Cabecalho400::ddmmyy:
        break;
    }
    // Reached for ddmmyy, whose case only leaves the switch, so that a value outside the enum also
    // has a return.
    return zeros ? h.ddmmyyOuZero(c.data) : h.ddmmyy(c.data);
}

} // namespace

QString lerCabecalho400(TgbLoteCobranca &lote, const QStringList &linhas, const Cabecalho400 &c)
{
    return cnab::lerLinha(linhas, 0, nullptr, [&](const CnabLine &h) {
        lote.DataArquivo = lerData(h, c);
        // A first position of 0 means the bank has no such field, and SequenciaArquivo then keeps
        // the value it had.
        if (c.sequencia.de != 0)
            lote.SequenciaArquivo = static_cast<int>(
                c.sequenciaOuZero ? cnab::parseIntegerOr(h.view(c.sequencia.de, c.sequencia.ate).trimmed(), 0)
                                  : h.trimmedInteger(c.sequencia.de, c.sequencia.ate));
        return h.trimmed(c.nome.de, c.nome.ate);
    });
}

QString abrirRetorno400(TgbLoteCobranca &lote, const QStringList &linhas, const Retorno400 &r)
{
    if (r.tamanho400)
        cnab::iniciarLeitura(lote, linhas, cnab::kRetornoVazio, 400, r.minimoLinhas);
    else
        cnab::iniciarLeituraLivre(lote, linhas, cnab::kRetornoVazio);
    // first() needs a non-empty list, so this check must stay after the opening calls, which
    // receive the message for an empty return.
    cnab::verificarCabecalho400(lote, CnabLine(linhas.first()), r.marca, r.naoArquivo, r.codigo, r.nomeBanco);
    return lerCabecalho400(lote, linhas, r.cabecalho);
}

void lerValoresRetorno400(const CnabLine &l, TgbTitulo &t, bool lerIOF)
{
    t.ValorDocumento = l.amount(153, 165);
    t.ValorPago = l.amount(254, 266);
    // When skipped, ValorIOF is not written at all; it is 0 only if the title came in that way.
    if (lerIOF)
        t.ValorIOF = l.amount(215, 227);
    t.ValorAbatimento = l.amount(228, 240);
    t.ValorDesconto = l.amount(241, 253);
    t.ValorMoraJuros = l.amount(267, 279);
    t.ValorOutrosCreditos = l.amount(280, 292);
}

void lerDetalheRemessa400(const CnabLine &l, const PosicoesRemessa400 &p, TgbTitulo &t)
{
    t.DataDocumento = l.ddmmyy(151, true);
    t.DataVencimento = l.ddmmyy(121, true);
    // Both ends are included, so 25 positions end at the start plus 24: from 38 the field runs to
    // 62.
    t.SeuNumero = l.text(p.seuNumero, p.seuNumero + 24);
    t.NumeroDocumento = l.text(111, p.fimDocumento);
    t.Carteira = l.text(p.carteira[0], p.carteira[1]);
    t.ValorDocumento = l.amount(127, 139);
    t.ValorIOF = l.amount(193, 205);
    t.ValorAbatimento = l.amount(206, 218);
    t.ValorDesconto = l.amount(180, 192);
    t.ValorMoraJuros = l.amount(161, 173);
    t.OcorrenciaOriginal = l.text(109, 110);
    // A command that is no number counts as code 0, and toRemessaOutrasOcorrencias is the fallback
    // for the lookup. The text as written stays in OcorrenciaOriginal.
    t.TipoOcorrencia = lookup(p.comandos, static_cast<int>(l.integerOr(109, 110, 0)), toRemessaOutrasOcorrencias);
    const std::int64_t tipoSacado = l.integerOr(219, 220, 0);
    // "01" is a person and "02" a company; anything else, including a field that is no number
    // (read as 0), becomes tiOutro.
    t.Sacado.TipoInscricao = tipoSacado == 1 ? tiPessoaFisica : tipoSacado == 2 ? tiPessoaJuridica : tiOutro;
    t.Sacado.NumeroCPFCGC = l.text(221, 234);
    t.Sacado.Nome = l.text(235, p.fimNomeSacado);
    t.Sacado.Endereco.Rua = l.text(275, p.fimRuaSacado);
    t.Sacado.Endereco.Bairro = l.text(315, 326);
    t.Sacado.Endereco.setCEP(l.text(327, 334));
    t.Sacado.Endereco.Cidade = l.text(335, 349);
    t.Sacado.Endereco.setEstado(l.text(350, 351));
}

} // namespace orv
