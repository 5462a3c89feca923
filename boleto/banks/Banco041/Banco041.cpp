/*
 * Gives bank 041 its name and gathers its operations and record layouts into one module.
 */
#include "boleto/banks/Banco041/Banco041.h"

#include "boleto/core/BancoModulo.h"

namespace orv::banco041 {

QString GetNomeBanco()
{
    return QStringLiteral("BANRISUL");
}

} // namespace orv::banco041

TgbBancoModulo TgbBanco041()
{
    using namespace orv::banco041;
    return {ORV_OPERACOES_BANCO, .layouts = layouts()};
}
