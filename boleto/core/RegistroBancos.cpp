#include "RegistroBancos.h"

namespace orv {

RegistroBancos &RegistroBancos::instance()
{
    static RegistroBancos registry;
    return registry;
}

void RegistroBancos::registrar(const TgbBancoModulo &modulo)
{
    m_modulos.insert_or_assign(modulo.nomeClasse(), modulo);
}

void RegistroBancos::remover(const QString &codigo)
{
    m_modulos.erase(QStringLiteral("TgbBanco") + codigo);
}

const TgbBancoModulo *RegistroBancos::encontrar(const QString &codigo) const
{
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
