// Bank 422 CNAB400 remittance: header, one detail per title, trailer with the number of titles
// and their total. Every record carries the file's sequence, which this bank's files always
// give as 1. A title with a fine writes its due date and fine where the others write the rebate.
#include "boleto/banks/Banco422/Banco422.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/ComandoRemessa.h"
#include "boleto/banks/Comum/Detalhe400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"

namespace orv::banco422 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// Holds references, so it is built afresh for each write and must not outlive the batch. The
// header and the trailer have no title of their own and get the first one here.
struct Ctx
{
    TgbTitulo &t;
    const TgbLoteCobranca &lote;
    int numero;   // the record's line number
};

constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"}, {toRemessaConcederAbatimento, u"04"}, {toRemessaProtestar, u"09"}};

// A kind missing here is written "00" by the detail's lookup, which is not the same as edOutros,
// written "99".
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edDuplicataMercantil, u"01"}, {edNotaPromissoria, u"02"}, {edNotaSeguro, u"03"},
    {edRecibo, u"05"},             {edDuplicataServico, u"09"}, {edOutros, u"99"}};

// The payee's code and its digit, where the return reads agency, digit, account and digit.
V codigoCedente(const Ctx &c)
{
    const TgbCedente &cedente = c.t.Cedente();
    // 13 + 1 fill the 14 positions this value has at 27 in the header and at 18 in the detail. A
    // blank code is refused; the digit has no such demand.
    return cnab::numeroEmPartes({{cedente.CodigoCedente, "CodigoCedente", 13, cnab::Branco::Recusado},
                                 {cedente.DigitoCodigoCedente, "DigitoCodigoCedente", 1}});
}

// Read by the header and the trailer only; the details write a literal "001" at 392. Another
// sequence would have to change in both places, or the records would disagree.
V sequencia(const Ctx &c)
{
    return c.lote.SequenciaArquivo;
}

// The protest date must be set and fall after the due date: due on the 10th with protest on the
// 10th counts as none. The days at 106 and the instruction at 159 both ask here, so they agree.
bool protesta(const TgbTitulo &t)
{
    return t.DataProtesto != 0 && t.DataVencimento < t.DataProtesto;
}

// Days from the due date to the protest; over 99 they do not fit their two digits.
V diasProtesto(const Ctx &c)
{
    // The days are counted only once protesta has accepted the dates, so a title without a protest
    // date never reaches the subtraction.
    return protesta(c.t) ? cnab::diasAteProtesto(c.t) : 0;
}

V primeiraInstrucao(const Ctx &c)
{
    return c.t.ValorMoraJuros > 0 ? u"01" : u"00";
}

// Protest and fine compete for one code and protest wins: a title with both gets "10", not "16".
// Its fine is still written at 206-218, because GerarRemessa picks the record by the fine alone.
V segundaInstrucao(const Ctx &c)
{
    return protesta(c.t) ? u"10" : c.t.ValorMoraMulta > 0 ? u"16" : u"00";
}

// The rate of interest times the amount, as a whole number.
V juros(const Ctx &c)
{
    // With the rate as a percentage the product is already in cents: 0.03 % of 1000.00 gives 30,
    // that is 0.30. The row at 161 is therefore Number; Cents would scale it a second time.
    return cnab::productRounded(c.t.ValorMoraJuros, c.t.ValorDocumento);
}

V quantidade(const Ctx &c)
{
    return static_cast<std::int64_t>(c.lote.Titulos.size());
}

V total(const Ctx &c)
{
    return cnab::somaValores(c.lote.Titulos);
}

const Record<Ctx> &header()
{
    // Built on the first call and kept for the whole run, which is why layouts() can hand out its
    // address. Each row gives its first position, counted from 1, and its width, so a row starts
    // where the one before ends: 27 + 14 = 41. The last, six characters at 395, closes the 400.
    static const Record<Ctx> r("422 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::lit<Ctx>(12, "COBRANCA"),
        rec::blank<Ctx>(20, 7),
        rec::field<Ctx>(27, 14, Text, "CodigoCedente", &codigoCedente),
        rec::blank<Ctx>(41, 6),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::field<Ctx>(77, 3, Number, "Banco.Codigo", &comum::cedente::banco<Ctx>),
        rec::lit<Ctx>(80, "BANCO SAFRA"),
        rec::blank<Ctx>(91, 4),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataProcessamento", [](const Ctx &c) -> V { return c.t.DataProcessamento; }),
        rec::blank<Ctx>(101, 291),
        rec::field<Ctx>(392, 3, Number, "SequenciaArquivo", &sequencia),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

// The detail's rows up to 205 and from 219; 206-218 hold the rebate, or the fine. A detail's
// title is the bank's (verificarBanco) and the file's sequence is 1: both are written as such.
#define ORV_422_DETALHE_1_205                                                                                        \
    rec::lit<Ctx>(1, "1"),                                                                                           \
        rec::payee<Ctx>(2, 2, Number, "Cedente.TipoInscricao", &comum::cedente::inscricao400<Ctx>),                  \
        rec::payee<Ctx>(4, 14, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),                     \
        rec::payee<Ctx>(18, 14, Text, "CodigoCedente", &codigoCedente), rec::blank<Ctx>(32, 6),                      \
        rec::field<Ctx>(38, 25, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),                 \
        rec::field<Ctx>(63, 9, Number, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),            \
        rec::blank<Ctx>(72, 30), rec::lit<Ctx>(102, "0"), rec::lit<Ctx>(103, "00"), rec::blank<Ctx>(105, 1),         \
        rec::field<Ctx>(106, 2, Number, "DiasProtesto", &diasProtesto),                                              \
        rec::field<Ctx>(108, 1, Text, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),                   \
        rec::field<Ctx>(109, 2, Number, "TipoOcorrencia",                                                            \
                        [](const Ctx &c) -> V { return comum::comandoRemessa(kComandos, c.t); }),                   \
        rec::field<Ctx>(111, 10, Text, "NumeroDocumento", [](const Ctx &c) -> V { return c.t.NumeroDocumento; }),    \
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),     \
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),     \
        rec::lit<Ctx>(140, "422"),                                                                                   \
        rec::payee<Ctx>(143, 4, Text, "CodigoAgencia", &comum::cedente::agencia<Ctx>),                               \
        rec::payee<Ctx>(147, 1, RightSpace, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),                   \
        rec::field<Ctx>(148, 2, Number, "EspecieDocumento",                                                          \
                        [](const Ctx &c) -> V { return lookup(kEspecies, c.t.EspecieDocumento, u"00"); }),           \
        rec::field<Ctx>(150, 1, Text, "AceiteDocumento",                                                             \
                        [](const Ctx &c) -> V { return c.t.AceiteDocumento == adSim ? u"A" : u"N"; }),               \
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),       \
        rec::field<Ctx>(157, 2, Text, "PrimeiraInstrucao", &primeiraInstrucao),                                      \
        rec::field<Ctx>(159, 2, Text, "SegundaInstrucao", &segundaInstrucao),                                        \
        rec::field<Ctx>(161, 13, Number, "ValorMoraJuros", &juros),                                                  \
        rec::field<Ctx>(174, 6, DdmmyyOrZeros, "DataDesconto", &comum::detalhe400::dataDesconto<Ctx>),               \
        rec::field<Ctx>(180, 13, Cents, "ValorDesconto", &comum::detalhe400::valorDesconto<Ctx>),                    \
        rec::field<Ctx>(193, 13, Cents, "ValorIOF", &comum::detalhe400::valorIOF<Ctx>)

// The two macros without visible positions must fill the gaps around them: the payer's inscription
// 219-234, up to the name at 235, and the CEP one 327-351, between the blanks at 325 and at 352.
#define ORV_422_DETALHE_219_400                                                                                      \
    ORV_SACADO_INSCRICAO_DETALHE_400(Ctx),                                                                           \
        rec::field<Ctx>(235, 40, Text, "Sacado.Nome", &comum::sacado::nome<Ctx>),                                    \
        rec::field<Ctx>(275, 40, Text, "Sacado.Endereco", &comum::sacado::endereco<Ctx>),                            \
        rec::field<Ctx>(315, 10, Text, "Sacado.Endereco.Bairro", &comum::sacado::bairro<Ctx>),                       \
        rec::blank<Ctx>(325, 2), ORV_SACADO_CEP_DETALHE_400(Ctx), rec::blank<Ctx>(352, 37),                          \
        rec::lit<Ctx>(389, "422"), rec::lit<Ctx>(392, "001"),                                                        \
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>)

// For titles without a fine. It shares all its rows but the one at 206 with detalheComMulta, so a
// change to a shared row reaches both records.
const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("422 CNAB400 detalhe", {
        ORV_422_DETALHE_1_205,
        rec::field<Ctx>(206, 13, Cents, "ValorAbatimento", &comum::detalhe400::valorAbatimento<Ctx>),
        ORV_422_DETALHE_219_400,
    });
    return r;
}

// A fine of 2.00 % is written 0200.
const Record<Ctx> &detalheComMulta()
{
    // Due date, fine and zeros take 6 + 4 + 3 = 13 positions, the same 206-218 as the rebate, so
    // the rows from 219 stay in place. Four digits in cents hold a fine up to 99.99.
    static const Record<Ctx> r("422 CNAB400 detalhe com multa", {
        ORV_422_DETALHE_1_205,
        rec::field<Ctx>(206, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(212, 4, Cents, "ValorMoraMulta", [](const Ctx &c) -> V { return c.t.ValorMoraMulta; }),
        rec::lit<Ctx>(216, "000"),
        ORV_422_DETALHE_219_400,
    });
    return r;
}

#undef ORV_422_DETALHE_1_205
#undef ORV_422_DETALHE_219_400

const Record<Ctx> &trailer()
{
    static const Record<Ctx> r("422 CNAB400 trailer", {
        rec::lit<Ctx>(1, "9"),
        rec::blank<Ctx>(2, 367),
        rec::field<Ctx>(369, 8, Number, "QuantidadeTitulos", &quantidade),
        rec::field<Ctx>(377, 15, Cents, "ValorTotal", &total),
        rec::field<Ctx>(392, 3, Number, "SequenciaArquivo", &sequencia),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

} // namespace

// Both details are listed, since one file can mix them. The pointers are to the functions' static
// records: the caller must not delete them.
QList<const RecordLayout *> layouts()
{
    return {&header(), &detalhe(), &detalheComMulta(), &trailer()};
}

// Another layout returns false before anything is touched, leaving the caller's lines and the
// batch's sequence as they were.
bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    if (lote.LayoutArquivo != laCNAB400)
        return false;
    remessa.clear();
    // Set before the header is written, since sequencia reads it from the batch; the caller's
    // batch keeps the 1 afterwards.
    lote.SequenciaArquivo = 1;
    // Its payee and processing date stand for the whole file in the header.
    TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    remessa.reserve(lote.Titulos.size() + 2);
    remessa.append(header().write(Ctx{primeiro, lote, 1}));
    // One kept line for each detail's record: titles with and without a fine come mixed.
    Record<Ctx>::PayeeLine doCedente, comMultaDoCedente;
    for (TgbTitulo &t : lote.Titulos) {
        // Comes before the write because the detail puts "422" at 140 and 389 as fixed text,
        // whatever bank the title belongs to.
        cnab::verificarBanco(t, kCodigo, GetNomeBanco());
        const bool comMulta = t.ValorMoraMulta > 0;
        const Record<Ctx> &registro = comMulta ? detalheComMulta() : detalhe();
        // The line number is the lines so far plus one, taken before the append: the first detail
        // is 2, after the header. The kept line must be the one of the chosen record, hence the
        // same comMulta test. Rows marked rec::payee may read only the payee, as their text can
        // serve its next title.
        remessa.append(registro.write(Ctx{t, lote, static_cast<int>(remessa.size() + 1)}, &t.Cedente(),
                                      comMulta ? comMultaDoCedente : doCedente));
    }
    // Must follow the loop for its number to be right: the titles plus two.
    remessa.append(trailer().write(Ctx{primeiro, lote, static_cast<int>(remessa.size() + 1)}));
    return true;
}

} // namespace orv::banco422
