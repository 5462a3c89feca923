#pragma once

#include <CnabFrames.h>
#include <CnabLine.h>
#include <CnabMessages.h>
#include <LeituraCnab240.h>
#include <LoteCobranca.h>

namespace orv::comum {

// The titles of a CNAB240 return of segments T and U: each group a T and an optional U (a
// line of another segment is stepped over); the titles with a T share the file's payee.
template <class LerT, class LerU>
void lerSegmentosTU(TgbLoteCobranca &lote, const QStringList &retorno, const TgbTitulo &comCedente, LerT lerT,
                    LerU lerU)
{
    cnab::lerGrupos240(lote, retorno, u"TU", [&](QChar segmento, const CnabLine &l, TgbTitulo &t) {
        if (segmento == u'T') {
            t.compartilharCedente(comCedente);
            lerT(l, t);
        } else {
            lerU(l, t);
        }
    });
}

// A CNAB240 return of segments T and U from its first line on: the file (of at least
// `forma.minimoLinhas` lines) checked as the bank's, the payee the file header gives
// (`lerCedente`), the batch header's sequence and date (`forma.zerosSemValor`: fields of zeros
// read 0), then the titles.
struct FormaRetornoTU240
{
    int minimoLinhas = 1;
    bool zerosSemValor = false;
};

template <class LerCedente, class LerT, class LerU>
bool lerRetornoTU240(TgbLoteCobranca &lote, const QStringList &retorno, const QString &codigo, const QString &nome,
                     FormaRetornoTU240 forma, LerCedente lerCedente, LerT lerT, LerU lerU)
{
    cnab::iniciarLeitura(lote, retorno, cnab::kRetornoVazio, 240, forma.minimoLinhas);
    cnab::verificarRetorno240(lote, retorno, codigo, nome);
    TgbTitulo comCedente;   // holds the payee the titles with a T share
    lerCedente(CnabLine(retorno.first()), comCedente.editarCedente());
    lerHeaderLote240(retorno, lote, forma.zerosSemValor);
    lerSegmentosTU(lote, retorno, comCedente, lerT, lerU);
    return true;
}

} // namespace orv::comum
