/*
 * Ties the pieces of Bank 748 into one module: the general entry points lead to the CNAB400 writer
 * and reader, which TgbBanco748 also lists by name.
 */
#include "boleto/banks/Banco748/Banco748.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco748 {

QString GetNomeBanco()
{
    return QStringLiteral("SICRED");
}

// For another layout the && stops before GerarRemessaCNAB400, so remessa is not cleared either and
// keeps what it held.
bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    // The bank takes CNAB400 only; another layout is no error, just nothing written.
    return lote.LayoutArquivo == laCNAB400 && GerarRemessaCNAB400(lote, remessa);
}

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return cnab::lerPorTamanho(lote, retorno, cnab::somente400(&LerRetornoCNAB400, GetNomeBanco()));
}

} // namespace orv::banco748

TgbBancoModulo TgbBanco748()
{
    using namespace orv::banco748;
    return {
        ORV_OPERACOES_BANCO,
        .writers = {{"GerarRemessaCNAB400", &GerarRemessaCNAB400}},
        .readers = {{"LerRetornoCNAB400", &LerRetornoCNAB400}},
        .texts = {{"VerificaOcorrenciaOriginal", &VerificaOcorrenciaOriginal}},
        .layouts = layouts(),
    };
}
