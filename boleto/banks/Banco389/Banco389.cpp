// Bank 389: the module.
#include "boleto/banks/Banco389/Banco389.h"

#include "boleto/core/BancoModulo.h"

namespace orv::banco389 {

// Supplies the bank's name and bundles its common operations with its record layouts, adding no
// separately named writers or readers.
QString GetNomeBanco()
{
    return QStringLiteral("Banco Mercantil Brasil");
}

} // namespace orv::banco389

TgbBancoModulo TgbBanco389()
{
    using namespace orv::banco389;
    return {ORV_OPERACOES_BANCO, .layouts = layouts()};
}
