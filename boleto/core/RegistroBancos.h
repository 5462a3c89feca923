#pragma once

#include "boleto/core/BancoModulo.h"

#include <array>
#include <map>

namespace orv {

// The bank modules by class name ("TgbBanco" + three digits). Filled once at start by an
// explicit registration call; a code without an entry has no module.
class RegistroBancos
{
public:
    static RegistroBancos &instance();

    void registrar(const TgbBancoModulo &modulo);
    void remover(const QString &codigo);

    // By three-digit code; nullptr when the bank has no module.
    const TgbBancoModulo *encontrar(QStringView codigo) const;
    const TgbBancoModulo *encontrarClasse(const QString &nomeClasse) const;

    QList<const TgbBancoModulo *> modulos() const;

private:
    std::map<QString, TgbBancoModulo> m_modulos;   // by class name; nodes keep their address
    // The same modules by the number of a code of three digits: a writer asks for its bank's
    // module for every title (the check digit of the nosso número).
    std::array<const TgbBancoModulo *, 1000> m_porNumero{};
};

} // namespace orv
