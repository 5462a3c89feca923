/*
 * Reaches and appends titles in a batch's list. Both forms of ObterTitulo test the index first,
 * since QList's own operator[] only asserts it.
 */
#include "boleto/core/LoteCobranca.h"

#include "boleto/core/BoletoError.h"

namespace {

qsizetype indiceValido(const TgbTitulos &titulos, qsizetype index)
{
    if (index < 0 || index >= titulos.size())
        throw orv::BoletoError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return index;
}

} // namespace

const TgbTitulo &ObterTitulo(const TgbTitulos &titulos, qsizetype index)
{
    return titulos[indiceValido(titulos, index)];
}

TgbTitulo &ObterTitulo(TgbTitulos &titulos, qsizetype index)
{
    // The reference points into the list, so appending or removing titles may invalidate it.
    return titulos[indiceValido(titulos, index)];
}

void AdicionarCopiaTitulo(TgbTitulos &titulos, const TgbTitulo &titulo)
{
    titulos.append(titulo);
    // Cleared after the append, so the caller's title stays unchanged.
    titulos.last().limparParaCopia();
}

void AdicionarCopiaTitulo(TgbTitulos &titulos, TgbTitulo &&titulo)
{
    titulos.append(std::move(titulo));
    titulos.last().limparParaCopia();
}
