/*
 * Keeps the bank modules in a map that owns them, with an array of pointers into it for codes of
 * three digits. Registering and removing must change both together.
 */
#include "boleto/core/RegistroBancos.h"

namespace orv {
namespace {

// The number of a code of three ASCII digits; -1 for any other code.
int numero(QStringView codigo)
{
    if (codigo.size() != 3)
        return -1;
    int n = 0;
    for (QChar c : codigo) {
        if (c < u'0' || c > u'9')
            return -1;
        // "104" builds up as 1, 10, 104, so the result stays within 0 to 999, the array's range.
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace

RegistroBancos &RegistroBancos::instance()
{
    static RegistroBancos registry;
    return registry;
}

void RegistroBancos::registrar(const TgbBancoModulo &modulo)
{
    const auto it = m_modulos.insert_or_assign(modulo.nomeClasse(), modulo).first;
    // Points at the map's copy, not at the argument, which may not outlive the call. Registering
    // the same class again assigns into the same node, so earlier pointers stay valid.
    if (const int n = numero(modulo.codigo); n >= 0)
        m_porNumero[n] = &it->second;
}

void RegistroBancos::remover(const QString &codigo)
{
    m_modulos.erase(QStringLiteral("TgbBanco") + codigo);
    // Without this the slot would point at the erased module.
    if (const int n = numero(codigo); n >= 0)
        m_porNumero[n] = nullptr;
}

const TgbBancoModulo *RegistroBancos::encontrar(QStringView codigo) const
{
    // For three digits the array's answer is final: an empty slot gives nullptr without a search
    // of the map.
    if (const int n = numero(codigo); n >= 0)
        return m_porNumero[n];
    return encontrarClasse(QStringLiteral("TgbBanco") + codigo);
}

const TgbBancoModulo *RegistroBancos::encontrarClasse(const QString &nomeClasse) const
{
    const auto it = m_modulos.find(nomeClasse);
    return it == m_modulos.end() ? nullptr : &it->second;
}

QList<const TgbBancoModulo *> RegistroBancos::modulos() const
{
    QList<const TgbBancoModulo *> out;
    for (const auto &entry : m_modulos)
        out.append(&entry.second);
    return out;
}

} // namespace orv
