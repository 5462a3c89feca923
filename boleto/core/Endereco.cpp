/*
 * Cuts an address's state and postal code to length as they are set.
 */
#include "boleto/core/Endereco.h"

#include "boleto/core/FieldFormatter.h"

namespace {
constexpr int kEstadoMax = 2;
constexpr int kCepMax = 8;
} // namespace

void TgbEndereco::setEstado(const QString &value)
{
    m_estado = value.left(kEstadoMax);
}

void TgbEndereco::setCEP(const QString &value)
{
    // Eight characters or fewer are stored as typed.
    m_cep = value.size() > kCepMax ? ExtrairDigitos(value).left(kCepMax) : value;
}
