/*
 * Fills a title or a batch from fixed columns of CNAB240 lines. The segment U amounts are read
 * apart from its dates, so that a bank with its own date rules can take only the amounts.
 */
#include "boleto/core/LeituraCnab240.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/Titulo.h"

namespace orv {

void lerValoresSegmentoU(const CnabLine &l, TgbTitulo &t)
{
    t.ValorMoraJuros = l.amount(18, 32);
    t.ValorDesconto = l.amount(33, 47);
    t.ValorAbatimento = l.amount(48, 62);
    t.ValorIOF = l.amount(63, 77);
    t.ValorPago = l.amount(78, 92);
    // Text that is no whole number gives 0 here; "000000000001234" is 1234 cents, 12.34.
    t.ValorOutrasDespesas = cnab::fromCents(cnab::parseIntegerOr(l.view(108, 122).trimmed(), 0));
    t.ValorOutrosCreditos = l.amount(123, 137);
}

void lerSegmentoU(const CnabLine &l, TgbTitulo &t)
{
    lerValoresSegmentoU(l, t);
    t.DataOcorrencia = l.exigindoData().ddmmyyyy(138);
    // The year is tested first, so "00000000" never reaches the date parser.
    t.DataCredito = l.view(150, 153) == u"0000" ? 0 : l.ddmmyyyy(146);
}

void lerHeaderLote240(const QStringList &linhas, TgbLoteCobranca &lote, bool zerosSemValor)
{
    // Index 1 counts from 0: the file's second line.
    cnab::lerLinha(linhas, 1, nullptr, [&](const CnabLine &l) {
        const bool semSequencia = zerosSemValor && l.isZeroOrBlank(184, 191);
        lote.SequenciaArquivo = semSequencia ? 0 : static_cast<int>(l.trimmedInteger(184, 191));
        lote.DataArquivo = zerosSemValor ? l.ddmmyyyyOuZero(192) : l.ddmmyyyy(192);
    });
}

} // namespace orv
