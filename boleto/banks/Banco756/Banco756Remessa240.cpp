// Bank 756 CNAB240 remittance: one batch with segments P, Q, R and S per title.
#include "boleto/banks/Banco756/Banco756.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Codigos240.h"
#include "boleto/banks/Comum/Segmentos240.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"

namespace orv::banco756 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// What the field functions of a record read. It holds references, so the title and the batch must
// outlive it. Headers and trailers get the first title and leave comando and emissao empty; those
// two are filled only for the segments.
struct Ctx
{
    TgbTitulo &t;
    const TgbLoteCobranca &lote;
    int numero;            // segment number within the batch, or the line count of a trailer
    QString comando = {};  // the title's movement code
    QString emissao = {};  // the title's issue code
};

// An occurrence that is not listed stops the remittance in GerarRemessaCNAB240. Two occurrences
// share 31, so the code alone does not tell them apart.
constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"10"},
    {toRemessaDispensarJuros, u"31"},
    {toRemessaAlterarNomeEnderecoSacado, u"31"},
};

// An issue type outside these two also stops the remittance.
constexpr CodePair<TEmissaoBoleto, const char16_t *> kEmissoes[] = {{ebBancoEmite, u"11"}, {ebClienteEmite, u"22"}};

// A zero protest date means none is set, and the date must fall after the due date: due on day 10,
// a protest on day 10 gives false and one on day 15 gives true.
bool protesta(const TgbTitulo &t)
{
    return t.DataProtesto != 0 && t.DataVencimento < t.DataProtesto;
}

bool bancoEmite(const TgbTitulo &t)
{
    return t.EmissaoBoleto == ebBancoEmite;
}

// Positions count from 1 and each entry starts where the one before ends, so a changed width moves
// those that follow; the last blanks, 69 from 172, end at 240. The record is built at the first
// call and kept, so whatever varies must come from Ctx.
const Record<Ctx> &headerArquivo()
{
    static const Record<Ctx> r("756 CNAB240 header de arquivo", {
        rec::lit<Ctx>(1, "756"),
        rec::lit<Ctx>(4, "0000"),
        rec::lit<Ctx>(8, "0"),
        rec::blank<Ctx>(9, 9),
        rec::field<Ctx>(18, 1, Text, "Cedente.TipoInscricao", &comum::cedente::inscricao240<Ctx>),
        rec::field<Ctx>(19, 14, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::blank<Ctx>(33, 20),
        rec::field<Ctx>(53, 5, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(58, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(59, 12, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::field<Ctx>(71, 1, Number, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::lit<Ctx>(72, "0"),
        rec::field<Ctx>(73, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::lit<Ctx>(103, "SICOOB"),
        rec::blank<Ctx>(109, 34),
        rec::lit<Ctx>(143, "1"),
        rec::field<Ctx>(144, 8, Ddmmyyyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::field<Ctx>(152, 6, Hhmmss, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::field<Ctx>(158, 6, Number, "SequenciaArquivo", [](const Ctx &c) -> V { return c.lote.SequenciaArquivo; }),
        rec::lit<Ctx>(164, "081"),
        rec::zeros<Ctx>(167, 5),
        rec::blank<Ctx>(172, 69),
    });
    return r;
}

// The document has 15 places here against 14 in the file header, which puts the account fields one
// place further right, and the sequence has 8 places against 6. The batch number is fixed at 0001,
// as the file holds a single batch, and the batch trailer repeats it.
const Record<Ctx> &headerLote()
{
    static const Record<Ctx> r("756 CNAB240 header de lote", {
        rec::lit<Ctx>(1, "756"),
        rec::lit<Ctx>(4, "0001"),
        rec::lit<Ctx>(8, "1"),
        rec::lit<Ctx>(9, "R"),
        rec::lit<Ctx>(10, "01"),
        rec::blank<Ctx>(12, 2),
        rec::lit<Ctx>(14, "040"),
        rec::blank<Ctx>(17, 1),
        rec::field<Ctx>(18, 1, Text, "Cedente.TipoInscricao", &comum::cedente::inscricao240<Ctx>),
        rec::field<Ctx>(19, 15, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::blank<Ctx>(34, 20),
        rec::field<Ctx>(54, 5, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(59, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(60, 12, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::field<Ctx>(72, 1, Number, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::blank<Ctx>(73, 1),
        rec::field<Ctx>(74, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::blank<Ctx>(104, 80),
        rec::field<Ctx>(184, 8, Number, "SequenciaArquivo", [](const Ctx &c) -> V { return c.lote.SequenciaArquivo; }),
        rec::field<Ctx>(192, 8, Ddmmyyyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::zeros<Ctx>(200, 8),
        rec::blank<Ctx>(208, 33),
    });
    return r;
}

// Shares the protesta test with DiasProtesto in segment P, so code 3 goes with 0 days.
V codigoProtesto(const Ctx &c)
{
    if (!protesta(c.t))
        return u"3";
    // Only the exact text DU gives 2; other text, empty included, gives 1.
    return c.t.LerParametro(QStringLiteral("PROTESTO")) == QLatin1StringView("DU") ? u"2" : u"1";
}

// Places 1 to 17 and 78 to 195 come from macros; the rest is set here. Who issues the boleto
// decides three fields together: if the bank does, the number is left empty, FormaCadastramento is
// 3 and TipoDocumento is 00000; otherwise the number is written, with 4 and blanks.
const Record<Ctx> &segmentoP()
{
    static const Record<Ctx> r("756 CNAB240 segmento P", {
        ORV_INICIO_SEGMENTO_240(Ctx, "756", "P"),
        rec::field<Ctx>(18, 5, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(23, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(24, 12, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::field<Ctx>(36, 1, Number, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::blank<Ctx>(37, 1),
        // The bank numbers the boletos it issues.
        rec::field<Ctx>(38, 10, Number, "NossoNumero", [](const Ctx &c) -> V {
            if (bancoEmite(c.t))
                return QString();
            // The check digit is computed afresh from agency, payee code and number, then set
            // behind the number: 0000001 with digit 8 becomes 00000018. The field has ten places,
            // which leaves nine for the number itself.
            return cnab::numeroEmPartes({{c.t.NossoNumero, "NossoNumero"},
                                         {CalcularDigitoNossoNumero(c.t), "DigitoNossoNumero"}});
        }),
        rec::lit<Ctx>(48, "01"),
        rec::field<Ctx>(50, 2, Number, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),
        rec::field<Ctx>(52, 1, Text, "FormaCadastramento", [](const Ctx &c) -> V { return bancoEmite(c.t) ? u"3" : u"4"; }),
        rec::field<Ctx>(53, 5, Text, "TipoDocumento", [](const Ctx &c) -> V { return bancoEmite(c.t) ? u"00000" : u""; }),
        rec::field<Ctx>(58, 1, Number, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),
        rec::lit<Ctx>(59, "0"),
        rec::blank<Ctx>(60, 1),
        rec::field<Ctx>(61, 2, Text, "EmissaoBoleto", [](const Ctx &c) -> V { return c.emissao; }),
        rec::field<Ctx>(63, 15, Number, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        ORV_DOCUMENTO_SEGMENTO_P_240(Ctx, " ", [](const Ctx &c) -> V { return comum::especieRemessa240(c.t.EspecieDocumento); }),
        ORV_JUROS_SEGMENTO_P_240(Ctx, u"0"),
        ORV_DESCONTO_SEGMENTO_P_240(Ctx, &comum::segmento240::dataDesconto<Ctx>),
        rec::field<Ctx>(196, 25, Number, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(221, 1, Text, "CodigoProtesto", &codigoProtesto),
        rec::field<Ctx>(222, 2, Number, "DiasProtesto", [](const Ctx &c) -> V {
            // The count of days is asked for only when the protest comes after the due date.
            return protesta(c.t) ? cnab::diasAteProtesto(c.t) : 0;
        }),
        rec::lit<Ctx>(224, "0"),
        // The account's days to write-off, blank for none.
        rec::field<Ctx>(225, 3, Text, "BAIXA", [](const Ctx &c) -> V {
            // A parameter that does not parse counts as 0 and so ends up blank. Going through a
            // number also drops leading zeros: 060 is written as 60.
            const std::int64_t dias = cnab::parseIntegerOr(c.t.LerParametro(QStringLiteral("BAIXA")), 0);
            return dias != 0 ? QString::number(dias) : QString();
        }),
        rec::lit<Ctx>(228, "09"),
        rec::zeros<Ctx>(230, 10),
        rec::blank<Ctx>(240, 1),
    });
    return r;
}

// The macros bring their own positions, so a change to this segment's fields is made in them and
// not here.
const Record<Ctx> &segmentoQ()
{
    static const Record<Ctx> r("756 CNAB240 segmento Q", {
        ORV_INICIO_SEGMENTO_240(Ctx, "756", "Q"),
        ORV_SACADO_SEGMENTO_Q_240(Ctx),
        ORV_SEM_AVALISTA_SEGMENTO_Q_240(Ctx),
    });
    return r;
}

// After the opening, only places 66 to 89, the fine, can vary with the title: the zeros before
// them end at 65, and fixed zeros and blanks take up 90 to 240.
const Record<Ctx> &segmentoR()
{
    static const Record<Ctx> r("756 CNAB240 segmento R", {
        ORV_INICIO_SEGMENTO_240(Ctx, "756", "R"),
        rec::zeros<Ctx>(18, 48),
        ORV_MULTA_SEGMENTO_R_240(Ctx),
        rec::blank<Ctx>(90, 110),
        rec::zeros<Ctx>(200, 16),
        rec::blank<Ctx>(216, 1),
        rec::zeros<Ctx>(217, 12),
        rec::blank<Ctx>(229, 2),
        rec::lit<Ctx>(231, "0"),
        rec::blank<Ctx>(232, 9),
    });
    return r;
}

// Carries nothing of the title after the opening, yet it takes a segment number and counts as a
// line in both trailers.
const Record<Ctx> &segmentoS()
{
    static const Record<Ctx> r("756 CNAB240 segmento S", {
        ORV_INICIO_SEGMENTO_240(Ctx, "756", "S"),
        rec::lit<Ctx>(18, "3"),
        rec::blank<Ctx>(19, 222),
    });
    return r;
}

// Title count and total come from the whole batch, not from the title in Ctx. The caller must pass
// as numero the batch's line count, with its header and this trailer included.
const Record<Ctx> &trailerLote()
{
    static const Record<Ctx> r("756 CNAB240 trailer de lote", {
        rec::lit<Ctx>(1, "756"),
        rec::lit<Ctx>(4, "0001"),
        rec::lit<Ctx>(8, "5"),
        rec::blank<Ctx>(9, 9),
        rec::field<Ctx>(18, 6, Number, "QuantidadeRegistros", &comum::cedente::numero<Ctx>),
        rec::field<Ctx>(24, 6, Number, "QuantidadeTitulos", [](const Ctx &c) -> V { return static_cast<std::int64_t>(c.lote.Titulos.size()); }),
        rec::field<Ctx>(30, 17, Cents, "ValorTotal", [](const Ctx &c) -> V { return cnab::somaValores(c.lote.Titulos); }),
        rec::zeros<Ctx>(47, 69),
        rec::blank<Ctx>(116, 125),
    });
    return r;
}

// The count of batches is the fixed 000001 at place 18. Here numero must be the line count of the
// whole file, this line included.
const Record<Ctx> &trailerArquivo()
{
    static const Record<Ctx> r("756 CNAB240 trailer de arquivo", {
        rec::lit<Ctx>(1, "756"),
        rec::lit<Ctx>(4, "9999"),
        rec::lit<Ctx>(8, "9"),
        rec::blank<Ctx>(9, 9),
        rec::lit<Ctx>(18, "000001"),
        rec::field<Ctx>(24, 6, Number, "QuantidadeRegistros", &comum::cedente::numero<Ctx>),
        rec::zeros<Ctx>(30, 6),
        rec::blank<Ctx>(36, 205),
    });
    return r;
}

} // namespace

// A new record has to be added here as well as to GerarRemessaCNAB240, or the check over the
// layouts does not see it.
QList<const RecordLayout *> layouts240()
{
    return {&headerArquivo(), &headerLote(), &segmentoP(), &segmentoQ(), &segmentoR(), &segmentoS(),
            &trailerLote(), &trailerArquivo()};
}

// Titles are checked one by one within the loop, so a bad one is found when the lines of earlier
// titles are already in remessa. Use the list only after a return of true.
bool GerarRemessaCNAB240(TgbLoteCobranca &lote, QStringList &remessa)
{
    // The trailers take their counts from the size of this list, so lines left in it would be
    // counted too.
    remessa.clear();
    if (lote.Titulos.isEmpty())
        cnab::falhar(cnab::kSemTitulos);
    // The module also offers this function by name, without the choice made in GerarRemessa, so it
    // tests the layout itself.
    if (lote.LayoutArquivo != laCNAB240)
        cnab::falhar(QStringLiteral("CNAB240 é o único layout disponível para o banco %1 - %2").arg(kCodigo, GetNomeBanco()));
    // first() needs a title in the list, which the test for an empty batch ensures. This title
    // supplies the payee for the headers.
    TgbTitulo &primeiro = lote.Titulos.first();
    cnab::verificarBanco240(primeiro, kCodigo, GetNomeBanco());

    // Four segments per title, two headers and two trailers: three titles make 16 lines.
    remessa.reserve(lote.Titulos.size() * 4 + 4);
    remessa.append(headerArquivo().write({primeiro, lote, 0}));
    remessa.append(headerLote().write({primeiro, lote, 0}));
    // Runs on through the batch without starting again for each title: the first title has 1 to 4,
    // the second 5 to 8.
    int segmento = 0;
    for (TgbTitulo &t : lote.Titulos) {
        cnab::verificarBanco240(t, kCodigo, GetNomeBanco());
        Ctx c{t, lote, 0};
        // A missing entry comes back from lookup as a null pointer and is then seen as an empty
        // text, which the next test refuses.
        c.comando = tableText(lookup(kComandos, t.TipoOcorrencia, static_cast<const char16_t *>(nullptr)));
        if (c.comando.isEmpty())
            cnab::falhar(cnab::kOcorrenciaInvalida.toString().arg(t.NossoNumero, t.SeuNumero));
        c.emissao = tableText(lookup(kEmissoes, t.EmissaoBoleto, static_cast<const char16_t *>(nullptr)));
        if (c.emissao.isEmpty())
            cnab::falhar(cnab::kEmissaoInvalida.toString().arg(t.NossoNumero, t.SeuNumero));
        // This is the order of the lines in the file. One context serves all four, with only
        // numero changed.
        for (const Record<Ctx> *registro : {&segmentoP(), &segmentoQ(), &segmentoR(), &segmentoS()}) {
            c.numero = ++segmento;
            remessa.append(registro->write(c));
        }
    }
    // The list now holds both headers and the segments. The file header counted in it makes up for
    // the batch trailer not yet added, so the size is the batch's line count: one title gives 2 +
    // 4 = 6, the same as batch header, four segments and trailer.
    remessa.append(trailerLote().write({primeiro, lote, static_cast<int>(remessa.size())}));
    // The batch trailer is in the list by now, so adding this line gives the whole file: 8 for one
    // title.
    remessa.append(trailerArquivo().write({primeiro, lote, static_cast<int>(remessa.size() + 1)}));
    return true;
}

} // namespace orv::banco756
