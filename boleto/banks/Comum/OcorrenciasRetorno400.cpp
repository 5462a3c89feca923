#include "OcorrenciasRetorno400.h"

#include <CnabValues.h>
#include <CodeTable.h>

namespace orv::comum {
namespace {

const OcorrenciaRetorno400 *encontrar(std::int64_t codigo, TabelaOcorrencias400 tabela)
{
    if (codigo == kLiquidacaoSemRegistro05.codigo)
        return tabela == TabelaOcorrencias400::ComCodigo05 ? &kLiquidacaoSemRegistro05 : nullptr;
    for (const OcorrenciaRetorno400 &o : kOcorrenciasRetorno400)
        if (o.codigo == codigo)
            return &o;
    return nullptr;
}

} // namespace

QString descricaoOcorrencia400(const QString &codigo, TabelaOcorrencias400 tabela)
{
    if (codigo == QLatin1String("  "))
        return {};
    const OcorrenciaRetorno400 *o = encontrar(cnab::parseInteger(codigo), tabela);
    return o ? tableText(o->texto) : QString();
}

TTipoOcorrencia tipoOcorrencia400(std::int64_t codigo, TabelaOcorrencias400 tabela)
{
    const OcorrenciaRetorno400 *o = encontrar(codigo, tabela);
    return o ? o->tipo : toRetornoOutrasOcorrencias;
}

} // namespace orv::comum
