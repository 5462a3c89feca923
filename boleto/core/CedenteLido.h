#pragma once

#include "boleto/core/CnabLine.h"
#include "boleto/core/Titulo.h"

namespace orv::cnab {

// The payee of the titles a reader reads from one file. A file's lines nearly always name one
// payee, so the titles share one object: the payee is read again only when a line holds other
// text than the line it was last read from, in the positions that reading went through.
class CedenteLido
{
public:
    // Gives the title the payee `ler(line, payee)` reads from the line (a payee of its own is
    // read into an empty one).
    template <class Read>
    void atribuir(const CnabLine &linha, TgbTitulo &titulo, Read ler)
    {
        if (!m_lido || !mesmoTexto(linha)) {
            m_lidas = {};
            m_atual = TgbTitulo();
            ler(linha.registrando(m_lidas), m_atual.editarCedente());
            guardarTexto(linha);
            m_lido = true;
        }
        titulo.compartilharCedente(m_atual);
    }

private:
    bool mesmoTexto(const CnabLine &linha) const;
    void guardarTexto(const CnabLine &linha);

    bool m_lido = false;
    CnabLine::Posicoes m_lidas;
    QString m_texto;       // what those positions held, one stretch after the other
    TgbTitulo m_atual;     // holds the payee read from them
};

} // namespace orv::cnab
