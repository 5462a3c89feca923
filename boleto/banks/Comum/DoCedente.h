#pragma once

#include "boleto/core/Titulo.h"

namespace orv::comum {

// A number of the payee's alone (the payee's part of a check digit's sum), computed once for
// the titles that share the payee: a remittance's titles mostly do. The payee's texts are the
// record's own payee fields (rec::payee), not kept here.
template <class T>
class DoCedente
{
public:
    template <class Calcular>
    const T &de(const TgbCedente &cedente, Calcular calcular)
    {
        if (&cedente != m_cedente) {
            m_cedente = nullptr;   // a computation that fails leaves nothing half kept
            m_valor = calcular(cedente);
            m_cedente = &cedente;
        }
        return m_valor;
    }

private:
    const TgbCedente *m_cedente = nullptr;
    T m_valor{};
};

} // namespace orv::comum
