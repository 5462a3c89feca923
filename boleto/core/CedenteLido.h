#pragma once

#include "Titulo.h"

namespace orv::cnab {

// The payee of the titles a reader reads from one file. A file's lines nearly always name
// one payee: the reader fills each line's into linha(), and atribuir() gives the title the
// payee the titles before it share while the line names the same one, a new one when it names
// another.
class CedenteLido
{
public:
    TgbCedente &linha() { return m_linha; }
    void atribuir(TgbTitulo &titulo);

private:
    TgbCedente m_linha;
    TgbTitulo m_atual;   // holds the payee the titles read so far share
};

} // namespace orv::cnab
