/*
 * Gathers the bank's functions into one TgbBancoModulo value, registering readers, writers and
 * texts under their own function names. Both layout lists are joined there, so records of either
 * format can be checked together. GerarRemessa picks between the two writers by the batch's
 * LayoutArquivo.
 */
#include "boleto/banks/Banco001/Banco001.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco001 {

QString GetNomeBanco()
{
    return QStringLiteral("BANCO DO BRASIL SA");
}

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    switch (lote.LayoutArquivo) {
    case laCNAB240: return GerarRemessaCNAB240(lote, remessa);
    case laCNAB400: return GerarRemessaCNAB400(lote, remessa);
    // Any other layout gives false, and remessa keeps what the caller had in it.
    default: return false;
    }
}

} // namespace orv::banco001

TgbBancoModulo TgbBanco001()
{
    using namespace orv::banco001;
    return {
        ORV_OPERACOES_BANCO,
        .LerRemessa = &LerRemessa,
        .writers = {{"GerarRemessaCNAB400", &GerarRemessaCNAB400}, {"GerarRemessaCNAB240", &GerarRemessaCNAB240}},
        .readers = {{"LerRetornoCNAB400", &LerRetornoCNAB400},
                    {"LerRetornoCNAB240", &LerRetornoCNAB240},
                    {"LerRemessaCNAB400", &LerRemessaCNAB400}},
        .texts = {{"VerificaOcorrenciaOriginal", &VerificaOcorrenciaOriginal},
                  {"VerificaMotivoRejeicaoComando", &VerificaMotivoRejeicaoComando}},
        .layouts = layouts400() + layouts240(),
    };
}
