// Bank 070: the module and its entries by layout.
#include "boleto/banks/Banco070/Banco070.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco070 {

bool lerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno);

QString GetNomeBanco()
{
    return QStringLiteral("BANCO DE BRASILIA");
}

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    cnab::exigirRemessa400(lote, GetNomeBanco());
    return GerarRemessaCNAB400(lote, remessa);
}

// A CNAB240 file is refused with the bank's name and leaves the batch's layout as it was.
bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return cnab::lerPorTamanho(lote, retorno, cnab::somente400(&lerRetornoCNAB400, GetNomeBanco()));
}

} // namespace orv::banco070

TgbBancoModulo TgbBanco070()
{
    using namespace orv::banco070;
    return {
        ORV_OPERACOES_BANCO,
        .writers = {{"GerarRemessaCNAB400", &GerarRemessaCNAB400}},
        .layouts = layouts(),
    };
}
