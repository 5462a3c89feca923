// Bank 394: its boleto rules, its remittance records (the payee's code in the header and every
// detail; a trailer with the number of titles and their total, the only one of the five) and
// where its return holds what (the bank has no texts for its motives: they are given as read).
#include "boleto/banks/Irmaos400/Irmao.h"
#include "boleto/banks/Irmaos400/Irmaos400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabValues.h"

namespace orv::banco394 {
namespace {

using irmaos400::Ctx;
using enum CnabFormat;
using V = FieldValue;

constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},          {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"}, {toRemessaCancelarAbatimento, u"05"},
    {toRemessaConcederDesconto, u"18"},   {toRemessaCancelarDesconto, u"19"},
    {toRemessaAlterarVencimento, u"06"},  {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"10"},
};

V comando(const Ctx &c) { return comum::comandoRemessa(kComandos, c.t); }
V especie(const Ctx &c) { return irmaos400::especie(irmaos400::kEspeciesDuplicataOutros, c.t); }

V quantidade(const Ctx &c)
{
    return static_cast<std::int64_t>(c.lote.Titulos.size());
}

// The batch's total in whole currency units (the bank's layout asks for no cents here): the
// cents its details write, added, then rounded as a printed amount, half away from zero.
V totalUnidades(const Ctx &c)
{
    const cnab::Int128 centavos = cnab::toCents(cnab::somaValores(c.lote.Titulos));
    return (centavos + (centavos < 0 ? -50 : 50)) / 100;
}

const Record<Ctx> &header()
{
    static const Record<Ctx> r("394 CNAB400 header", {
        ORV_IRMAOS400_HEADER_1_26,
        rec::field<Ctx>(27, 20, Text, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        ORV_IRMAOS400_HEADER_47_79,
        rec::lit<Ctx>(80, "BMC"),
        rec::blank<Ctx>(83, 12),
        ORV_IRMAOS400_HEADER_95_108,
        rec::field<Ctx>(109, 6, NumberLastDigits, "SequenciaArquivo", &irmaos400::sequencia),
        rec::blank<Ctx>(115, 280),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("394 CNAB400 detalhe", {
        ORV_IRMAOS400_DETALHE_1_17,
        rec::payee<Ctx>(18, 20, Text, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        ORV_IRMAOS400_DETALHE_38_62,
        rec::field<Ctx>(63, 14, Number, "NossoNumero", &irmaos400::nossoNumero),
        rec::blank<Ctx>(77, 31),
        ORV_IRMAOS400_DETALHE_108_351(&comando, &especie),
        rec::blank<Ctx>(352, 42),
        rec::lit<Ctx>(394, "9"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

const Record<Ctx> &trailer()
{
    static const Record<Ctx> r("394 CNAB400 trailer", {
        rec::lit<Ctx>(1, "91"),
        rec::field<Ctx>(3, 8, Number, "QuantidadeTitulos", &quantidade),
        rec::field<Ctx>(11, 13, Number, "ValorTotal", &totalUnidades),
        rec::blank<Ctx>(24, 368),
        rec::field<Ctx>(392, 3, NumberLastDigits, "SequenciaArquivo", &irmaos400::sequencia),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

const irmaos400::Irmao kBanco{
    .codigo = QStringLiteral("394"),
    .nome = QStringLiteral("BMC"),
    .header = &header,
    .detalhe = &detalhe,
    .trailer = &trailer,
    .retorno = {.sequencia = {109, 114},
                .nossoNumero = {63, 76},
                .conta = {{169, 172}, {0, 0}, 173},
                .motivo = {302, 351},
                .textoOcorrencia = &textoOcorrencia},
};

} // namespace
} // namespace orv::banco394

TgbBancoModulo TgbBanco394()
{
    return orv::irmaos400::modulo<orv::banco394::kBanco>();
}
