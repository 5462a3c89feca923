#pragma once

#include <CnabFrames.h>
#include <CnabLine.h>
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

} // namespace orv::comum
