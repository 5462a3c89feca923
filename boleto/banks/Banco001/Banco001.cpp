#include "Banco001.h"

#include <BancoModulo.h>
#include <LoteCobranca.h>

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
    default: return false;
    }
}

} // namespace orv::banco001

TgbBancoModulo TgbBanco001()
{
    using namespace orv::banco001;
    TgbBancoModulo m;
    m.codigo = kCodigo;
    m.GetNomeBanco = &GetNomeBanco;
    m.CalcularDigitoNossoNumero = &CalcularDigitoNossoNumero;
    m.GetCampoLivreCodigoBarra = &GetCampoLivreCodigoBarra;
    m.FormatarBoleto = &FormatarBoleto;
    m.GerarRemessa = &GerarRemessa;
    m.LerRetorno = &LerRetorno;
    m.LerRemessa = &LerRemessa;
    m.writers = {{"GerarRemessaCNAB400", &GerarRemessaCNAB400},
                 {"GerarRemessaCNAB240", &GerarRemessaCNAB240}};
    m.readers = {{"LerRetornoCNAB400", &LerRetornoCNAB400},
                 {"LerRetornoCNAB240", &LerRetornoCNAB240},
                 {"LerRemessaCNAB400", &LerRemessaCNAB400}};
    m.texts = {{"VerificaOcorrenciaOriginal", &VerificaOcorrenciaOriginal},
               {"VerificaMotivoRejeicaoComando", &VerificaMotivoRejeicaoComando}};
    m.layouts = layouts400() + layouts240();
    return m;
}
