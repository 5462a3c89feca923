#include "CedenteLido.h"

namespace orv::cnab {

void CedenteLido::atribuir(TgbTitulo &titulo)
{
    if (!(m_atual.Cedente() == m_linha))
        m_atual.editarCedente() = m_linha;
    titulo.compartilharCedente(m_atual);
}

} // namespace orv::cnab
