/*
 * Looks up CNAB400 occurrences for their text or event; both answers come from the same row
 * search, so a bank's additions affect them alike.
 */
#include "boleto/banks/Comum/OcorrenciasRetorno400.h"

#include "boleto/banks/Comum/TextoOcorrencia.h"

namespace orv::comum {

// The row returned points into the caller's table and is valid only as long as that table.
const OcorrenciaRetorno *ocorrenciaNaTabela(int codigo, std::span<const OcorrenciaRetorno> tabela)
{
    for (const OcorrenciaRetorno &o : tabela)
        if (o.codigo == codigo)
            return &o;
    return nullptr;
}

const OcorrenciaRetorno *ocorrenciaRetorno400(int codigo, std::span<const OcorrenciaRetorno> adicionais)
{
    // Searching the additions first lets a bank's row replace a shared one with the same code.
    const OcorrenciaRetorno *o = ocorrenciaNaTabela(codigo, adicionais);
    return o ? o : ocorrenciaNaTabela(codigo, kOcorrenciasRetorno400);
}

QString textoOcorrenciaRetorno400(const QString &codigo, std::span<const OcorrenciaRetorno> adicionais)
{
    return textoOcorrencia(codigo, [&](int n) -> const char16_t * {
        const OcorrenciaRetorno *o = ocorrenciaRetorno400(n, adicionais);
        // Code 99 has a row with a null text, so it gives nullptr here yet still has an event.
        return o ? o->texto : nullptr;
    });
}

TTipoOcorrencia tipoOcorrenciaRetorno400(int codigo, std::span<const OcorrenciaRetorno> adicionais)
{
    const OcorrenciaRetorno *o = ocorrenciaRetorno400(codigo, adicionais);
    return o ? o->tipo : toRetornoOutrasOcorrencias;
}

} // namespace orv::comum
