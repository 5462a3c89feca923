/*
 * Packs bank 336's operations and record layouts into the module value that TgbBanco336 returns.
 */
#include "boleto/banks/Banco336/Banco336.h"

#include "boleto/core/BancoModulo.h"

namespace orv::banco336 {

QString GetNomeBanco()
{
    return QStringLiteral("C6BANK");
}

} // namespace orv::banco336

TgbBancoModulo TgbBanco336()
{
    using namespace orv::banco336;
    return {ORV_OPERACOES_BANCO, .layouts = layouts()};
}
