/*
 * Builds bank 341's module and chooses between its two CNAB400 remittance writers. GerarRemessa is
 * the entry that chooses by carteira; the module also lists both writers by name, next to the
 * named readers, the text functions and the layouts.
 */
#include "boleto/banks/Banco341/Banco341.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco341 {

QString GetNomeBanco()
{
    return QStringLiteral("Banco Itaú S.A.");
}

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    // The first title's carteira picks the layout of the whole batch.
    static constexpr int kCarteirasAnexoA[] = {102, 103, 107, 172, 173, 195, 196};
    // A carteira that is not a number becomes 0, which is not in the list, so the batch goes to
    // the _31 writer. Comparing numbers makes "0109" and "109" equal: both go to _31, while 173
    // goes to Anexo A.
    const std::int64_t carteira = cnab::parseIntegerOr(ObterTitulo(lote.Titulos, 0).Carteira, 0);
    for (int c : kCarteirasAnexoA)
        if (carteira == c)
            return GerarRemessaCNAB400AnexoA(lote, remessa);
    return GerarRemessaCNAB400_31(lote, remessa);
}

} // namespace orv::banco341

TgbBancoModulo TgbBanco341()
{
    using namespace orv::banco341;
    return {
        ORV_OPERACOES_BANCO,
        .LerRemessa = &LerRemessa,
        .writers = {{"GerarRemessaCNAB400_31", &GerarRemessaCNAB400_31},
                    {"GerarRemessaCNAB400AnexoA", &GerarRemessaCNAB400AnexoA}},
        .readers = {{"LerRetornoCNAB400", &LerRetornoCNAB400}, {"LerRemessaCNAB400", &LerRemessaCNAB400}},
        .texts = {{"VerificaOcorrenciaOriginal", &VerificaOcorrenciaOriginal},
                  {"VerificaMotivoRejeicaoComando", &VerificaMotivoRejeicaoComando}},
        .layouts = layouts(),
    };
}
