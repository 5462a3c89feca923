/*
 * Publishes bank 104 as a module: its operations, named text functions and the record layouts of
 * both remittance systems. A remittance follows the system of the first title's carteira, and a
 * return goes to a CNAB240 or a CNAB400 reader.
 */
#include "boleto/banks/Banco104/Banco104.h"

#include "boleto/banks/Comum/DigitoCodigoBarra.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco104 {

// The remittance headers carry the bank's name as their own literal, so a change here does not
// alter them.
QString GetNomeBanco()
{
    return QStringLiteral("Caixa Econ. Federal");
}

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    // The first title's carteira picks the system of the whole file; both write CNAB240.
    const TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    return modalidade(primeiro.Carteira) == Modalidade::Sigcb ? GerarRemessaSigcb(lote, remessa)
                                                              : GerarRemessaSicob(lote, remessa);
}

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return cnab::lerPorTamanho(lote, retorno, {.cnab240 = &LerRetornoCNAB240, .cnab400 = &LerRetornoCNAB400});
}

} // namespace orv::banco104

TgbBancoModulo TgbBanco104()
{
    using namespace orv::banco104;
    // trailerArquivo closes the files of both systems but is listed by layoutsSigcb alone, so the
    // joined list holds it once.
    return {
        ORV_OPERACOES_BANCO,
        .texts = {{"VerificaOcorrenciaOriginal", &VerificaOcorrenciaOriginal},
                  {"VerificaOcorrenciaOriginal400", &VerificaOcorrenciaOriginal400},
                  {"CalculaDigitoCodigoBarra", &orv::comum::digitoCodigoBarra}},
        .layouts = layoutsSigcb() + layoutsSicob(),
    };
}
