// Bank 320: its boleto rules, its remittance records (the payee's code right-aligned in the
// header and every detail; the only one of the five that writes a waiver of interest) and
// where its return holds what. It publishes its CNAB400 writer and reader and its texts.
#include "boleto/banks/Irmaos400/Irmao.h"
#include "boleto/banks/Irmaos400/Irmaos400.h"

namespace orv::banco320 {
namespace {

using irmaos400::Ctx;
using enum CnabFormat;
using V = FieldValue;

// Describes bank 320 to the shared Irmaos400 code through kBanco, from which TgbBanco320 makes the
// module. Its own part is the two record layouts, the command table and the places of the return;
// it names no free-field, printing or trailer function, so those members keep the defaults of
// Irmao. The two text functions serve both the return's reading and the names the bank publishes.
constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},          {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"}, {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},  {toRemessaProtestar, u"09"},
    {toRemessaDispensarJuros, u"11"},
};

V comando(const Ctx &c) { return comum::comandoRemessa(kComandos, c.t); }
V especie(const Ctx &c) { return irmaos400::especie(irmaos400::kEspeciesComRecibo, c.t); }

const Record<Ctx> &header()
{
    // The zeros fill 109 to 115, the places from which kBanco reads the sequence in a return. The
    // cells must meet: 109 + 7 = 116 and 116 + 279 = 395.
    static const Record<Ctx> r("320 CNAB400 header", {
        ORV_IRMAOS400_HEADER_1_26,
        rec::field<Ctx>(27, 10, RightSpace, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::blank<Ctx>(37, 10),
        ORV_IRMAOS400_HEADER_47_79,
        rec::lit<Ctx>(80, "BIC BANCO"),
        rec::blank<Ctx>(89, 6),
        ORV_IRMAOS400_HEADER_95_108,
        rec::lit<Ctx>(109, "0000000"),
        rec::blank<Ctx>(116, 279),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

const Record<Ctx> &detalhe()
{
    // The payee's code has the header's width and alignment but starts at 18, not 27. NossoNumero
    // fills 63 to 70, the same places the return is read from.
    static const Record<Ctx> r("320 CNAB400 detalhe", {
        ORV_IRMAOS400_DETALHE_1_17,
        rec::payee<Ctx>(18, 10, RightSpace, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::blank<Ctx>(28, 10),
        ORV_IRMAOS400_DETALHE_38_62,
        rec::field<Ctx>(63, 8, Number, "NossoNumero", &irmaos400::nossoNumero),
        rec::blank<Ctx>(71, 37),
        ORV_IRMAOS400_DETALHE_108_351(&comando, &especie),
        rec::blank<Ctx>(352, 40),
        rec::lit<Ctx>(392, "009"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

// The motive takes two places, 135 and 136, so it is one code, and VeriRejeicao can look it up
// without walking a list.
const irmaos400::Irmao kBanco{
    .codigo = QStringLiteral("320"),
    .nome = QStringLiteral("BICBANCO"),
    .header = &header,
    .detalhe = &detalhe,
    .retorno = {.sequencia = {109, 115},
                .nossoNumero = {63, 70},
                .conta = {{169, 172}, {0, 0}, 173},
                .motivo = {135, 136},
                .textoOcorrencia = &VeriOcorrencia,
                .textoMotivo = &VeriRejeicao},
    .publicaCnab400 = true,
    .textos = {{"VeriOcorrencia", &VeriOcorrencia}, {"VeriRejeicao", &VeriRejeicao}},
};

} // namespace
} // namespace orv::banco320

TgbBancoModulo TgbBanco320()
{
    return orv::irmaos400::modulo<orv::banco320::kBanco>();
}
