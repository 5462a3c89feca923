// Bank 353: the module, on the boleto rules of bank 033 (a number the payee generates).
#include "boleto/banks/Banco353/Banco353.h"

#include "boleto/banks/Banco033/Banco033.h"
#include "boleto/banks/Comum/DigitoCodigoBarra.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco353 {

// Answers bank 353's operations by passing the boleto ones to bank 033's functions; what it
// decides itself is which layouts it writes and reads. TgbBanco353 then bundles those operations
// with the CNAB400 writer and reader, the text functions and the record layouts.
QString GetNomeBanco()
{
    return QStringLiteral("Banco Santander");
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return banco033::digitoNossoNumero(t.NossoNumero);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    return banco033::campoLivre(t, false);
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie)
{
    banco033::formatar(t, false, agenciaCodigoCedente, nossoNumero, carteira, especie);
}

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    // The layout is tested first, so a batch of another layout gives false without running the
    // writer, and `remessa` keeps whatever lines it already held.
    return lote.LayoutArquivo == laCNAB400 && GerarRemessaCNAB400(lote, remessa);
}

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // A CNAB240 return only sets the layout: the bank has no reader for it.
    return cnab::lerPorTamanho(lote, retorno, {.cnab400 = &LerRetornoCNAB400});
}

} // namespace orv::banco353

TgbBancoModulo TgbBanco353()
{
    using namespace orv::banco353;
    // layouts() hands over addresses of static records, so the pointers stay valid after this
    // function returns.
    return {
        ORV_OPERACOES_BANCO,
        .writers = {{"GerarRemessaCNAB400", &GerarRemessaCNAB400}},
        .readers = {{"LerRetornoCNAB400", &LerRetornoCNAB400}},
        .texts = {{"VerificaOcorrenciaOriginal", &VerificaOcorrenciaOriginal},
                  {"CalculaDigitoCodigoBarra", &orv::comum::digitoCodigoBarra}},
        .layouts = layouts(),
    };
}
