/*
 * Packs bank 237's operations and record layouts into the module value that TgbBanco237 returns.
 */
#include "boleto/banks/Banco237/Banco237.h"

#include "boleto/core/BancoModulo.h"

namespace orv::banco237 {

QString GetNomeBanco()
{
    return QStringLiteral("BRADESCO");
}

} // namespace orv::banco237

TgbBancoModulo TgbBanco237()
{
    using namespace orv::banco237;
    return {ORV_OPERACOES_BANCO, .layouts = layouts()};
}
