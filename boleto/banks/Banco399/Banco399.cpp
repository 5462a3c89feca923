// Bank 399: the module, its entries by layout and its one occurrence text.
#include "boleto/banks/Banco399/Banco399.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco399 {

QString GetNomeBanco()
{
    return QStringLiteral("HSBC");
}

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    cnab::exigirRemessa400(lote, GetNomeBanco());
    return GerarRemessaCNAB400(lote, remessa);
}

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return cnab::lerPorTamanho(lote, retorno, {.cnab400 = &LerRetornoCNAB400, .invalido240 = true});
}

// The bank gives every occurrence the same text: its code and a pointer to its manual.
QString VerificaOcorrenciaOriginal(const QString &codigo)
{
    return QStringLiteral("( ") + codigo + QStringLiteral(") Resultado Ocorrencia - checar manual HSBC");
}

} // namespace orv::banco399

TgbBancoModulo TgbBanco399()
{
    using namespace orv::banco399;
    return {
        ORV_OPERACOES_BANCO,
        .writers = {{"GerarRemessaCNAB400", &GerarRemessaCNAB400}},
        .readers = {{"LerRetornoCNAB400", &LerRetornoCNAB400}},
        .texts = {{"VerificaOcorrenciaOriginal", &VerificaOcorrenciaOriginal}},
        .layouts = layouts(),
    };
}
