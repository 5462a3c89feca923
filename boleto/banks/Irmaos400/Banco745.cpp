// Bank 745: its boleto rules, its remittance records (the payee's code in the header and every
// detail, zeros around the nosso número; no write-off, change of due date or cancelled rebate)
// and where its return holds what (no file sequence). It publishes its CNAB400 writer and
// reader and its texts.
#include "boleto/banks/Irmaos400/Irmao.h"
#include "boleto/banks/Irmaos400/Irmaos400.h"

namespace orv::banco745 {
namespace {

using irmaos400::Ctx;
using enum CnabFormat;
using V = FieldValue;

constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"}, {toRemessaConcederAbatimento, u"04"}, {toRemessaProtestar, u"09"}};

V comando(const Ctx &c) { return comum::comandoRemessa(kComandos, c.t); }
V especie(const Ctx &c) { return irmaos400::especie(irmaos400::kEspeciesDuplicataOutros, c.t); }

const Record<Ctx> &header()
{
    static const Record<Ctx> r("745 CNAB400 header", {
        ORV_IRMAOS400_HEADER_1_26,
        rec::field<Ctx>(27, 20, Text, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        ORV_IRMAOS400_HEADER_47_79,
        rec::lit<Ctx>(80, "CITIBANK"),
        rec::blank<Ctx>(88, 7),
        ORV_IRMAOS400_HEADER_95_108,
        rec::blank<Ctx>(109, 286),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("745 CNAB400 detalhe", {
        ORV_IRMAOS400_DETALHE_1_17,
        rec::payee<Ctx>(18, 20, Text, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        ORV_IRMAOS400_DETALHE_38_62,
        rec::lit<Ctx>(63, "00"),
        rec::field<Ctx>(65, 12, Number, "NossoNumero", &irmaos400::nossoNumero),
        rec::zeros<Ctx>(77, 6),
        rec::zeros<Ctx>(83, 6),
        rec::zeros<Ctx>(89, 13),
        rec::zeros<Ctx>(102, 6),
        ORV_IRMAOS400_DETALHE_108_351(&comando, &especie),
        rec::blank<Ctx>(352, 40),
        rec::lit<Ctx>(392, "009"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

const irmaos400::Irmao kBanco{
    .codigo = QStringLiteral("745"),
    .nome = QStringLiteral("CITIBANK"),
    .header = &header,
    .detalhe = &detalhe,
    .retorno = {.nossoNumero = {65, 76},
                .conta = {{169, 173}, {0, 0}, 0},
                .outrosCreditos = false,
                .motivo = {302, 321},
                .textoOcorrencia = &VerificaOcorrenciaOriginal,
                .textoMotivo = &VerificaMotivoRejeicaoComando},
    .publicaCnab400 = true,
    .textos = {{"VerificaOcorrenciaOriginal", &VerificaOcorrenciaOriginal},
               {"VerificaMotivoRejeicaoComando", &VerificaMotivoRejeicaoComando}},
};

} // namespace
} // namespace orv::banco745

TgbBancoModulo TgbBanco745()
{
    return orv::irmaos400::modulo<orv::banco745::kBanco>();
}
