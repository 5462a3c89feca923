/*
 * Gathers the bank's boleto rules, remittance writers, return readers and code texts into one
 * module value. GerarRemessa and LerRetorno pick the CNAB240 or CNAB400 function for a batch, and
 * the module also offers each of those functions by name. The descriptions of return codes come
 * from tables in Comum.
 */
#include "boleto/banks/Banco756/Banco756.h"

#include "boleto/banks/Comum/MotivosTarifas240.h"
#include "boleto/banks/Comum/OcorrenciasRetorno400.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco756 {

QString GetNomeBanco()
{
    return QStringLiteral("BANCOOB");
}

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    // The CNAB240 headers print SequenciaArquivo, so it must take the remittance number before the
    // writer runs; the CNAB400 header reads NumeroRemessa itself.
    lote.SequenciaArquivo = lote.NumeroRemessa;
    switch (lote.LayoutArquivo) {
    case laCNAB240: return GerarRemessaCNAB240(lote, remessa);
    case laCNAB400: return GerarRemessaCNAB400(lote, remessa);
    // Another layout leaves remessa as it was.
    default: return false;
    }
}

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return cnab::lerPorTamanho(lote, retorno, {.cnab240 = &LerRetornoCNAB240, .cnab400 = &LerRetornoCNAB400});
}

QString VerificaOcorrenciaOriginal(const QString &codigo)
{
    return comum::textoOcorrenciaRetorno400(codigo, comum::kOcorrenciasRetorno400Com05);
}

QString VerificaMotivoRejeicaoComando240(const QString &motivo)
{
    return comum::motivoRejeicaoTarifas240(motivo);
}

} // namespace orv::banco756

TgbBancoModulo TgbBanco756()
{
    using namespace orv::banco756;
    return {
        ORV_OPERACOES_BANCO,
        .writers = {{"GerarRemessaCNAB240", &GerarRemessaCNAB240}, {"GerarRemessaCNAB400", &GerarRemessaCNAB400}},
        .readers = {{"LerRetornoCNAB240", &LerRetornoCNAB240}, {"LerRetornoCNAB400", &LerRetornoCNAB400}},
        .texts = {{"VerificaOcorrenciaOriginal", &VerificaOcorrenciaOriginal},
                  {"VerificaMotivoRejeicaoComando240", &VerificaMotivoRejeicaoComando240}},
        .layouts = layouts400() + layouts240(),
    };
}
