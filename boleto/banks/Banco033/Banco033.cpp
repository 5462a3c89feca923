/*
 * Routes Bank 033's files to the right writer or reader and assembles the module that exposes
 * them. Writing follows the batch's LayoutArquivo, while reading leaves the choice to
 * cnab::lerPorTamanho, which goes by line length. The module also lists the single-layout
 * functions under their own names, beside the general entries.
 */
#include "boleto/banks/Banco033/Banco033.h"

#include "boleto/banks/Comum/DigitoCodigoBarra.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco033 {

QString GetNomeBanco()
{
    return QStringLiteral("Banco Santander");
}

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    // Set before the switch so that both writers find it in the batch. It is changed even when the
    // layout is neither of the two and the result is false.
    lote.SequenciaArquivo = lote.NumeroRemessa;
    switch (lote.LayoutArquivo) {
    case laCNAB240: return GerarRemessaCNAB240(lote, remessa);
    case laCNAB400: return GerarRemessaCNAB400(lote, remessa);
    default: return false;
    }
}

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return cnab::lerPorTamanho(lote, retorno, {.cnab240 = &LerRetornoCNAB240, .cnab400 = &LerRetornoCNAB400});
}

bool LerRemessa(TgbLoteCobranca &lote, const QStringList &remessa)
{
    // A CNAB240 remittance only sets the layout: there is no read-back of it.
    return cnab::lerPorTamanho(lote, remessa, {.vazio = cnab::kRemessaVazia, .cnab400 = &LerRemessaCNAB400});
}

} // namespace orv::banco033

TgbBancoModulo TgbBanco033()
{
    using namespace orv::banco033;
    return {
        ORV_OPERACOES_BANCO,
        .LerRemessa = &LerRemessa,
        .writers = {{"GerarRemessaCNAB400", &GerarRemessaCNAB400}, {"GerarRemessaCNAB240", &GerarRemessaCNAB240}},
        .readers = {{"LerRetornoCNAB240", &LerRetornoCNAB240},
                    {"LerRetornoCNAB400", &LerRetornoCNAB400},
                    {"LerRemessaCNAB400", &LerRemessaCNAB400}},
        .texts = {{"VerificaOcorrenciaOriginal", &VerificaOcorrenciaOriginal},
                  {"CalculaDigitoCodigoBarra", &orv::comum::digitoCodigoBarra},
                  {"SomenteNumero", &SomenteNumero}},
        .layouts = layouts400() + layouts240(),
    };
}
