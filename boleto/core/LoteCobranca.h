#pragma once

#include "boleto/core/CobrancaTypes.h"
#include "boleto/core/Titulo.h"

#include <QtCore/QList>

enum TgbLayoutArquivo { laCNAB240, laCNAB400, laInvalido };

using TgbTitulos = QList<TgbTitulo>;

// The batch a CNAB file operation works on. A writer reads it; a reader fills it.
struct TgbLoteCobranca
{
    QString NomeArquivo;
    int SequenciaArquivo = 0;
    orv::DateTime DataArquivo = 0;
    TgbLayoutArquivo LayoutArquivo = laCNAB400;
    TgbTitulos Titulos;
    int NumeroRemessa = 0;
};

// The title at index; an index outside the list fails as a list does.
const TgbTitulo &ObterTitulo(const TgbTitulos &titulos, qsizetype index);
TgbTitulo &ObterTitulo(TgbTitulos &titulos, qsizetype index);

// Appends a copy (TgbTitulo::Copiar into a new title) of the given title.
void AdicionarCopiaTitulo(TgbTitulos &titulos, const TgbTitulo &titulo);
// The same for a working title the caller no longer needs: it is moved, not copied.
void AdicionarCopiaTitulo(TgbTitulos &titulos, TgbTitulo &&titulo);
