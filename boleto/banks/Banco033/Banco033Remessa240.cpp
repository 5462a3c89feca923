// Bank 033 CNAB240 remittance: one batch with segments P, Q and R per title, and Y for a
// title with a PIX key.
#include "boleto/banks/Banco033/Banco033.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Segmentos240.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"

namespace orv::banco033 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// Turns a batch of titles into the lines of a 240-position file: file header, batch header, the
// segments of each title, batch trailer, file trailer. GerarRemessaCNAB240 drives it: it fills one
// Ctx per line or title and hands it to a Record, whose field functions read their values from
// that Ctx. The first title supplies the payee for headers and trailers, so it is checked before
// any line is written. Segment numbers run through the whole batch, while the trailers take their
// counts from the lines already in the output. A title whose command has no code, or whose PIX key
// has no valid type, stops the file.
struct Ctx
{
    TgbTitulo &t;   // a bank rule a field asks for may rewrite the title
    const TgbLoteCobranca &lote;
    int numero;                 // segment number within the batch, or the line count of a trailer
    const QString &transmissao; // the headers' transmission code
    // Set once per title and kept for its segments; headers and trailers leave it empty.
    QString comando = {};       // the title's movement code
    // Stays 0 unless the title has a PIX key; segment Y is written only with a value from 1 to 5.
    int tipoChavePix = 0;       // segment Y
    QString chavePix = {};
};

// A command absent from this table stops the whole file, so adding a pair is what enables a
// command. The codes are not those of the CNAB400 table: toRemessaAlterarNumeroControle is 08 here
// and 07 there.
constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaAlterarNumeroControle, u"08"},
    {toRemessaProtestar, u"09"},
    {toRemessaConcederDesconto, u"10"},
    {toRemessaCancelarDesconto, u"11"},
    {toRemessaCancelarInstrucaoProtesto, u"18"},
};

// A kind absent from this table is written as 99 by segment P. The CNAB400 table has codes of its
// own: edDuplicataMercantil is 02 here and 01 there.
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edApoliceSeguro, u"20"},    {edCheque, u"97"},           {edDuplicataMercantil, u"02"},
    {edDuplicataServico, u"04"}, {edLetraCambio, u"07"},      {edNotaPromissoria, u"12"},
    {edNotaPromissoriaRural, u"13"}, {edRecibo, u"17"},
};

// A protest date of 0 means none, and a date on or before the due date does not count either: due
// on the 10th, a protest on the 10th is ignored and one on the 11th is taken. The fields at
// 221-227 that depend on a protest ask this same question, which keeps them consistent.
bool protesta(const TgbTitulo &t)
{
    return t.DataProtesto != 0 && t.DataVencimento < t.DataProtesto;
}

V transmissao(const Ctx &c)
{
    return c.transmissao;
}

// Built on the first call and kept for the life of the program, because layouts240 hands out its
// address. The numbers are a 1-based start and a width, so each entry begins where the one before
// ends: 9 plus 8 gives 17, and the last, 167 plus 74, closes at 240.
const Record<Ctx> &headerArquivo()
{
    static const Record<Ctx> r("033 CNAB240 header de arquivo", {
        rec::lit<Ctx>(1, "033"),
        rec::lit<Ctx>(4, "0000"),
        rec::lit<Ctx>(8, "0"),
        rec::blank<Ctx>(9, 8),
        rec::field<Ctx>(17, 1, Text, "Cedente.TipoInscricao", &comum::cedente::inscricao240<Ctx>),
        rec::field<Ctx>(18, 15, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::field<Ctx>(33, 15, Text, "CT", &transmissao),
        rec::blank<Ctx>(48, 25),
        rec::field<Ctx>(73, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::lit<Ctx>(103, "BANCO SANTANDER"),
        rec::blank<Ctx>(118, 25),
        rec::lit<Ctx>(143, "1"),
        rec::field<Ctx>(144, 8, Ddmmyyyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::blank<Ctx>(152, 6),
        rec::field<Ctx>(158, 6, Number, "SequenciaArquivo", [](const Ctx &c) -> V { return c.lote.SequenciaArquivo; }),
        rec::lit<Ctx>(164, "040"),
        rec::blank<Ctx>(167, 74),
    });
    return r;
}

// The batch is always 0001, as this writer opens just one. The file sequence takes eight places
// here against six in the file header.
const Record<Ctx> &headerLote()
{
    static const Record<Ctx> r("033 CNAB240 header de lote", {
        rec::lit<Ctx>(1, "033"),
        rec::lit<Ctx>(4, "0001"),
        rec::lit<Ctx>(8, "1"),
        rec::lit<Ctx>(9, "R"),
        rec::lit<Ctx>(10, "01"),
        rec::blank<Ctx>(12, 2),
        rec::lit<Ctx>(14, "030"),
        rec::blank<Ctx>(17, 1),
        rec::field<Ctx>(18, 1, Text, "Cedente.TipoInscricao", &comum::cedente::inscricao240<Ctx>),
        rec::field<Ctx>(19, 15, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::blank<Ctx>(34, 20),
        rec::field<Ctx>(54, 15, Text, "CT", &transmissao),
        rec::blank<Ctx>(69, 5),
        rec::field<Ctx>(74, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::blank<Ctx>(104, 80),
        rec::field<Ctx>(184, 8, Number, "SequenciaArquivo", [](const Ctx &c) -> V { return c.lote.SequenciaArquivo; }),
        rec::field<Ctx>(192, 8, Ddmmyyyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::blank<Ctx>(200, 41),
    });
    return r;
}

// Protest and write-off, 221-227: a protest leaves no write-off; without one, the account's
// BAIXA days (none: code 3).
V codigoProtesto(const Ctx &c)
{
    if (!protesta(c.t))
        return u"0";
    // Only the exact text DU selects code 2; a missing or different parameter falls to code 1.
    return c.t.LerParametro(QStringLiteral("PROTESTO")) == QLatin1StringView("DU") ? u"2" : u"1";
}

// The days as a number: a text there would put letters, or lose digits, in a number field.
std::int64_t diasBaixa(const TgbTitulo &t)
{
    // Text that is not a number counts as 0 and a negative number is raised to 0, so both end as
    // code 3, no write-off.
    return std::max<std::int64_t>(0, cnab::parseIntegerOr(t.LerParametro(QStringLiteral("BAIXA")), 0));
}

// With no protest and BAIXA at 15, positions 221-227 read 0, 00, 1, 0, 15, that is 0001015.
V codigoBaixa(const Ctx &c)
{
    if (protesta(c.t))
        return u"2";
    return diasBaixa(c.t) < 1 ? u"3" : u"1";
}

const Record<Ctx> &segmentoP()
{
    static const Record<Ctx> r("033 CNAB240 segmento P", {
        ORV_INICIO_SEGMENTO_240(Ctx, "033", "P"),
        rec::field<Ctx>(18, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(22, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(23, 9, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::field<Ctx>(32, 1, Number, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::field<Ctx>(33, 9, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::field<Ctx>(42, 1, Number, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::blank<Ctx>(43, 2),
        rec::field<Ctx>(45, 13, Number, "NossoNumero", [](const Ctx &c) -> V {
            return cnab::numeroEmPartes({{c.t.NossoNumero, "NossoNumero"},
                                         {CalcularDigitoNossoNumero(c.t), "DigitoNossoNumero"}});
        }),
        rec::lit<Ctx>(58, "5"),
        rec::lit<Ctx>(59, "1"),
        rec::lit<Ctx>(60, "1"),
        rec::blank<Ctx>(61, 2),
        rec::field<Ctx>(63, 15, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        ORV_DOCUMENTO_SEGMENTO_P_240(Ctx, " ", [](const Ctx &c) -> V { return lookup(kEspecies, c.t.EspecieDocumento, u"99"); }),
        ORV_JUROS_SEGMENTO_P_240(Ctx, u"3"),
        ORV_DESCONTO_SEGMENTO_P_240(Ctx, &comum::segmento240::dataDesconto<Ctx>),
        rec::field<Ctx>(196, 25, Number, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(221, 1, Text, "CodigoProtesto", &codigoProtesto),
        rec::field<Ctx>(222, 2, Number, "DiasProtesto", [](const Ctx &c) -> V {
            // Zero days must go with protest code 0, so the test comes before the days are worked
            // out.
            return protesta(c.t) ? cnab::diasAteProtesto(c.t) : 0;
        }),
        rec::field<Ctx>(224, 1, Text, "CodigoBaixa", &codigoBaixa),
        rec::lit<Ctx>(225, "0"),
        rec::field<Ctx>(226, 2, Number, "BAIXA", [](const Ctx &c) -> V { return protesta(c.t) ? 0 : diasBaixa(c.t); }),
        rec::lit<Ctx>(228, "00"),
        rec::blank<Ctx>(230, 11),
    });
    return r;
}

const Record<Ctx> &segmentoQ()
{
    static const Record<Ctx> r("033 CNAB240 segmento Q", {
        ORV_INICIO_SEGMENTO_240(Ctx, "033", "Q"),
        ORV_SACADO_SEGMENTO_Q_240(Ctx),
        // The guarantor, when the title names one.
        rec::field<Ctx>(154, 1, Text, "Sacado.AvalistaTipoInscricao", [](const Ctx &c) -> V {
            // The document number decides whether there is a guarantor: without it the type is 0,
            // whatever type the title holds.
            return c.t.Sacado.AvalistaNumeroCPFCGC().isEmpty() ? u"0"
                                                               : comum::inscricaoSacado240(c.t.Sacado.AvalistaTipoInscricao());
        }),
        rec::field<Ctx>(155, 15, Number, "Sacado.AvalistaNumeroCPFCGC", [](const Ctx &c) -> V { return ExtrairDigitos(c.t.Sacado.AvalistaNumeroCPFCGC()); }),
        rec::field<Ctx>(170, 40, Text, "Sacado.AvalistaNome", [](const Ctx &c) -> V { return c.t.Sacado.AvalistaNome(); }),
        rec::zeros<Ctx>(210, 12),
        rec::blank<Ctx>(222, 19),
    });
    return r;
}

// Written for every title, even one without a second discount or a fine, so a title always has P,
// Q and R.
const Record<Ctx> &segmentoR()
{
    static const Record<Ctx> r("033 CNAB240 segmento R", {
        ORV_INICIO_SEGMENTO_240(Ctx, "033", "R"),
        ORV_DESCONTO2_SEGMENTO_R_240(Ctx),
        rec::blank<Ctx>(42, 24),
        ORV_MULTA_SEGMENTO_R_240(Ctx),
        rec::blank<Ctx>(90, 151),
    });
    return r;
}

// The one optional segment. The key type has a single position, which is why the caller checks its
// range before writing.
const Record<Ctx> &segmentoY()
{
    static const Record<Ctx> r("033 CNAB240 segmento Y", {
        ORV_INICIO_SEGMENTO_240(Ctx, "033", "Y"),
        rec::lit<Ctx>(18, "03"),
        rec::blank<Ctx>(20, 61),
        rec::field<Ctx>(81, 1, Number, "TIPO_CHAVE_PIX", [](const Ctx &c) -> V { return c.tipoChavePix; }),
        rec::field<Ctx>(82, 77, Padded, "CHAVE_PIX", [](const Ctx &c) -> V { return c.chavePix; }),
        rec::blank<Ctx>(159, 82),
    });
    return r;
}

const Record<Ctx> &trailerLote()
{
    static const Record<Ctx> r("033 CNAB240 trailer de lote", {
        rec::lit<Ctx>(1, "033"),
        rec::lit<Ctx>(4, "0001"),
        rec::lit<Ctx>(8, "5"),
        rec::blank<Ctx>(9, 9),
        rec::field<Ctx>(18, 6, Number, "QuantidadeRegistros", &comum::cedente::numero<Ctx>),
        rec::blank<Ctx>(24, 217),
    });
    return r;
}

const Record<Ctx> &trailerArquivo()
{
    static const Record<Ctx> r("033 CNAB240 trailer de arquivo", {
        rec::lit<Ctx>(1, "033"),
        rec::lit<Ctx>(4, "9999"),
        rec::lit<Ctx>(8, "9"),
        rec::blank<Ctx>(9, 9),
        rec::lit<Ctx>(18, "000001"),
        rec::field<Ctx>(24, 6, Number, "QuantidadeRegistros", &comum::cedente::numero<Ctx>),
        rec::blank<Ctx>(30, 211),
    });
    return r;
}

// The account's "CT", or the agency and the payee code.
QString codigoTransmissao(const TgbTitulo &t)
{
    const QString ct = t.LerParametro(QStringLiteral("CT"));
    // The account's own code wins as it stands; otherwise four places of agency and eleven of
    // payee code make up the fifteen of the header field.
    if (!ct.isEmpty())
        return ct;
    return right0(t.Cedente().ContaBancaria().CodigoAgencia, 4) + right0(t.Cedente().CodigoCedente, 11);
}

} // namespace

// Listed in the order the file uses them. A new record has to be added here too, or the layout
// check will not see it.
QList<const RecordLayout *> layouts240()
{
    return {&headerArquivo(), &headerLote(), &segmentoP(), &segmentoQ(), &segmentoR(), &segmentoY(),
            &trailerLote(), &trailerArquivo()};
}

// Lines are appended as titles are processed, so after a failure midway the output holds a partial
// file that must not be used. The code after each check relies on falhar not returning.
bool GerarRemessaCNAB240(TgbLoteCobranca &lote, QStringList &remessa)
{
    remessa.clear();
    // Must come before first() below, which needs a non-empty list.
    if (lote.Titulos.isEmpty())
        cnab::falhar(cnab::kSemTitulos);
    if (lote.LayoutArquivo != laCNAB240)
        cnab::falhar(QStringLiteral("CNAB240 é o único layout disponível para o banco %1 - %2").arg(kCodigo, GetNomeBanco()));
    TgbTitulo &primeiro = lote.Titulos.first();
    const QString transmissao = codigoTransmissao(primeiro);
    cnab::verificarBanco240(primeiro, kCodigo, GetNomeBanco());

    // Room for the largest case: four segments per title, plus two headers and two trailers.
    remessa.reserve(lote.Titulos.size() * 4 + 4);
    remessa.append(headerArquivo().write({primeiro, lote, 0, transmissao}));
    remessa.append(headerLote().write({primeiro, lote, 0, transmissao}));
    // Not reset between titles: if the first has a PIX key it takes 1 to 4, and the next starts at
    // 5.
    int segmento = 0;
    for (TgbTitulo &t : lote.Titulos) {
        cnab::verificarBanco240(t, kCodigo, GetNomeBanco());
        // A fresh context per title keeps one title's PIX key and type from reaching the next.
        Ctx c{t, lote, 0, transmissao};
        // The null default marks a command without a code, which arrives below as an empty text
        // and is refused.
        c.comando = tableText(lookup(kComandos, t.TipoOcorrencia, static_cast<const char16_t *>(nullptr)));
        if (c.comando.isEmpty())
            cnab::falhar(cnab::kOcorrenciaInvalida.toString().arg(t.NossoNumero, t.SeuNumero));
        for (const Record<Ctx> *segmentoPQR : {&segmentoP(), &segmentoQ(), &segmentoR()}) {
            c.numero = ++segmento;
            remessa.append(segmentoPQR->write(c));
        }
        // A key of blanks only counts as no key, and the title ends with its three segments.
        c.chavePix = t.LerParametro(QStringLiteral("CHAVE_PIX")).trimmed();
        if (c.chavePix.isEmpty())
            continue;
        // The key type is one digit; "01" is the type 1.
        c.tipoChavePix = static_cast<int>(cnab::parseIntegerOr(t.LerParametro(QStringLiteral("TIPO_CHAVE_PIX")).trimmed(), 0));
        // A key whose type is missing or not a number has type 0 and is refused here.
        if (c.tipoChavePix < 1 || c.tipoChavePix > 5)
            cnab::falhar(QStringLiteral("TIPO_CHAVE_PIX inválida em remessa - Nosso número: %1 / Seu número: %2")
                             .arg(t.NossoNumero, t.SeuNumero));
        c.numero = ++segmento;
        remessa.append(segmentoY().write(c));
    }
    // The file header already in the list stands in for this trailer, not yet added, so the size
    // is the batch's own count: one title without PIX gives 5 (header, P, Q, R, trailer).
    remessa.append(trailerLote().write({primeiro, lote, static_cast<int>(remessa.size()), transmissao}));
    // Counts every line of the file, this one included: 7 for that same single title.
    remessa.append(trailerArquivo().write({primeiro, lote, static_cast<int>(remessa.size() + 1), transmissao}));
    return true;
}

} // namespace orv::banco033
