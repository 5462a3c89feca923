// Bank 291: its boleto rules, its remittance records (the payee's agency, its last two digits,
// and account in the header and every detail; the file's sequence ending the header) and where
// its return holds what.
#include "boleto/banks/Irmaos400/Irmao.h"
#include "boleto/banks/Irmaos400/Irmaos400.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco291 {
namespace {

using irmaos400::Ctx;
using enum CnabFormat;
using V = FieldValue;

// Describes bank 291 to the code shared by the Irmaos400 banks through one constant, kBanco, from
// which TgbBanco291 makes the module. The constant points to the free-field and printing rules, to
// the header and detail layouts and to the text functions, and gives the places to read in a
// return. The layouts are lists of cells whose functions take their values from Ctx, so a cell
// holds no data of a title. The detail gets its command and species through the two functions
// passed to its shared block.
QString campoLivre(const TgbTitulo &t)
{
    // The widths 3 + 7 + 13 + 2 make the 25 digits of a boleto's free field, so one can change
    // only if another makes up for it.
    return comum::Numeros({{t.Cedente().ContaBancaria().CodigoAgencia, 3, "CodigoAgencia"},
                           {t.Cedente().CodigoCedente, 7, "CodigoCedente"},
                           {t.NossoNumero, 13, "NossoNumero"},
                           {u"17", 2}})
        .toString();
}

void formatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie)
{
    // Agency 123, code 456789 and digit 0 print as 123/456789-0.
    agenciaCodigoCedente = right0(t.Cedente().ContaBancaria().CodigoAgencia, 3) + u'/'
                           + right0(t.Cedente().CodigoCedente, 6) + u'-' + t.Cedente().DigitoCodigoCedente;
    // The 7 is the same width kBanco gives in larguraNossoNumero; the free field above uses 13 for
    // the same number.
    nossoNumero = irmaos400::nossoNumeroImpresso(t, 7);
    irmaos400::carteiraEspecie(t, carteira, especie);
}

constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},          {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"}, {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},  {toRemessaProtestar, u"09"},
};

V comando(const Ctx &c) { return comum::comandoRemessa(kComandos, c.t); }
V especie(const Ctx &c) { return irmaos400::especie(irmaos400::kEspeciesDuplicataOutros, c.t); }

const Record<Ctx> &header()
{
    // Built once, at the first call. A cell gives its start and width, and the next starts where
    // it ends: 37 + 2 = 39, 39 + 1 = 40, 40 + 6 = 46, 46 + 1 = 47, where the shared block takes
    // over.
    static const Record<Ctx> r("291 CNAB400 header", {
        ORV_IRMAOS400_HEADER_1_26,
        rec::blank<Ctx>(27, 10),
        rec::field<Ctx>(37, 2, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(39, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(40, 6, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::field<Ctx>(46, 1, Text, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        ORV_IRMAOS400_HEADER_47_79,
        rec::lit<Ctx>(80, "BCN"),
        rec::blank<Ctx>(83, 12),
        ORV_IRMAOS400_HEADER_95_108,
        rec::blank<Ctx>(109, 280),
        rec::field<Ctx>(389, 6, NumberLastDigits, "SequenciaArquivo", &irmaos400::sequencia),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

const Record<Ctx> &detalhe()
{
    // The payee's four cells keep the header's order and widths, nine places further left: the
    // agency goes from 37 to 28, the account from 40 to 31.
    static const Record<Ctx> r("291 CNAB400 detalhe", {
        ORV_IRMAOS400_DETALHE_1_17,
        rec::blank<Ctx>(18, 10),
        rec::payee<Ctx>(28, 2, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::payee<Ctx>(30, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::payee<Ctx>(31, 6, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::payee<Ctx>(37, 1, Text, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        ORV_IRMAOS400_DETALHE_38_62,
        rec::blank<Ctx>(63, 12),
        rec::field<Ctx>(75, 8, Number, "NossoNumero", &irmaos400::nossoNumero),
        rec::blank<Ctx>(83, 25),
        ORV_IRMAOS400_DETALHE_108_351(&comando, &especie),
        rec::blank<Ctx>(352, 43),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

// Ranges of the return count both ends: 389 to 394 is the six-place sequence, 299 to 308 ten
// places, so five motive codes. The return has NossoNumero at 139, not at the remittance's 75.
const irmaos400::Irmao kBanco{
    .codigo = QStringLiteral("291"),
    .nome = QStringLiteral("BCN"),
    .larguraNossoNumero = 7,
    .campoLivre = &campoLivre,
    .formatarBoleto = &formatarBoleto,
    .header = &header,
    .detalhe = &detalhe,
    .retorno = {.sequencia = {389, 394},
                .nossoNumero = {139, 146},
                .conta = {{169, 172}, {0, 0}, 173},
                .despesa = 202,
                .motivo = {299, 308},
                .textoOcorrencia = &textoOcorrencia,
                .textoMotivo = &textoMotivo},
};

} // namespace
} // namespace orv::banco291

TgbBancoModulo TgbBanco291()
{
    return orv::irmaos400::modulo<orv::banco291::kBanco>();
}
