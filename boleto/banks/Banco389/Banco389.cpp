// Bank 389: the module.
#include "Banco389.h"

#include <BancoModulo.h>

namespace orv::banco389 {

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
