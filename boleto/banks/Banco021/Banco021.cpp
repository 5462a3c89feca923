/*
 * Builds Bank 021's module from the common bank operations and the record layouts of its
 * remittance.
 */
#include "boleto/banks/Banco021/Banco021.h"

#include "boleto/core/BancoModulo.h"

namespace orv::banco021 {

QString GetNomeBanco()
{
    return QStringLiteral("BANESTES");
}

} // namespace orv::banco021

TgbBancoModulo TgbBanco021()
{
    using namespace orv::banco021;
    return {ORV_OPERACOES_BANCO, .layouts = layouts()};
}
