// Bank 001 CNAB240 remittance: one batch with segments P, Q and R per title.
#include "boleto/banks/Banco001/Banco001.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Codigos240.h"
#include "boleto/banks/Comum/Segmentos240.h"

#include "boleto/core/BoletoError.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"

namespace orv::banco001 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// What the field functions of every record read. It is filled by position in GerarRemessaCNAB240,
// so the member order matters, and because it holds references the title, batch and strings must
// outlive the write call.
struct Ctx
{
    TgbTitulo &t;   // a bank rule a field asks for may rewrite the title
    const TgbLoteCobranca &lote;
    int numero;          // segment number within the batch, or the line count of a trailer
    const QString &variacao;   // three characters, from the first title
    const QString &comando;    // the title's command code
};

// Values for columns 61 and 62 of segment P, which falls back to 22 for a kind not listed.
constexpr CodePair<TEmissaoBoleto, const char16_t *> kEmissoes[] = {
    {ebBancoEmite, u"11"}, {ebClienteEmite, u"22"}, {ebBancoReemite, u"41"}, {ebBancoNaoReemite, u"52"}};

// Builds the number for the 20 columns of segment P, choosing the form as FormatarBoleto does but
// without dashes. ANEXO 3 gives 6+5+1 = 12 characters, with the check digit; the other two forms
// give 17 digits and no check digit, even for carteira 11.
QString nossoNumeroTexto(const TgbTitulo &t)
{
    const QString &codigo = t.Cedente().CodigoCedente;
    if (t.LerParametro(QStringLiteral("ANEXO")) == QLatin1String("3"))
        return right0(codigo, 6) + right0(t.NossoNumero, 5) + t.CalcularDigitoNossoNumero();
    if (codigo.size() == 6)
        return right0(t.NossoNumero, 17);
    if (codigo.size() == 7)
        return right0(codigo, 7) + right0(t.NossoNumero, 10);
    // A code of any other length yields empty text rather than an error.
    return {};
}

// Accepts 1 to 4 and 7, and turns everything else into 1: "7" stays 7, while "5" or a missing
// parameter, read as 0, becomes 1.
QString codigoCarteira(const TgbTitulo &t)
{
    const std::int64_t v = cnab::parseIntegerOr(t.LerParametro(QStringLiteral("CODIGO_CARTEIRA")), 0);
    return (v >= 1 && v <= 4) || v == 7 ? QString::number(v) : QStringLiteral("1");
}

// Zero means no protest date, and a date equal to the due date does not count either. Segment P
// asks this for both the protest code and its days, which keeps the two columns in agreement.
bool protesta(const TgbTitulo &t)
{
    return t.DataProtesto != 0 && t.DataProtesto > t.DataVencimento;
}

// Same rule as protesta, applied to the write-off date and shared by the code in column 224 and
// the days from column 225.
bool baixa(const TgbTitulo &t)
{
    return t.DataBaixa != 0 && t.DataBaixa > t.DataVencimento;
}

// The record is a local static: it is built on the first call and then shared, so layouts240 can
// hand out its address. Each field gives its start column and width, and the next one must start
// where it ends; the date at 144 takes 8, so the time starts at 152. The last field ends at column
// 240.
const Record<Ctx> &headerArquivo()
{
    // The title here is the first of the batch, so its payee, account and carteira stand for the
    // whole file.
    static const Record<Ctx> r("001 CNAB240 header de arquivo", {
        rec::lit<Ctx>(1, "001"),
        rec::lit<Ctx>(4, "0000"),
        rec::lit<Ctx>(8, "0"),
        rec::blank<Ctx>(9, 9),
        rec::field<Ctx>(18, 1, Text, "Cedente.TipoInscricao", &comum::cedente::inscricao240<Ctx>),
        rec::field<Ctx>(19, 14, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::field<Ctx>(33, 9, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::lit<Ctx>(42, "0014"),
        rec::field<Ctx>(46, 2, Number, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),
        rec::field<Ctx>(48, 3, Number, "VARIACAO", [](const Ctx &c) -> V { return c.variacao; }),
        rec::blank<Ctx>(51, 2),
        rec::field<Ctx>(53, 5, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(58, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(59, 12, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::field<Ctx>(71, 1, Number, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::blank<Ctx>(72, 1),
        rec::field<Ctx>(73, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::field<Ctx>(103, 30, Text, "NomeBanco", [](const Ctx &) -> V { return u"BANCO DO BRASIL"; }),
        rec::blank<Ctx>(133, 10),
        rec::lit<Ctx>(143, "1"),
        rec::field<Ctx>(144, 8, Ddmmyyyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::field<Ctx>(152, 6, Hhmmss, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::field<Ctx>(158, 6, Number, "SequenciaArquivo", [](const Ctx &c) -> V { return c.lote.SequenciaArquivo; }),
        rec::lit<Ctx>(164, "030"),
        rec::zeros<Ctx>(167, 5),
        rec::blank<Ctx>(172, 51),
        rec::lit<Ctx>(223, "CSP"),
        rec::zeros<Ctx>(226, 3),
        rec::blank<Ctx>(229, 12),
    });
    return r;
}

// The payee document takes 15 columns here against 14 in the file header, so the fields from
// CodigoCedente to Cedente.Nome each sit one column further right: 34 instead of 33, 74 instead of
// 73.
const Record<Ctx> &headerLote()
{
    static const Record<Ctx> r("001 CNAB240 header de lote", {
        rec::lit<Ctx>(1, "001"),
        rec::lit<Ctx>(4, "0001"),
        rec::lit<Ctx>(8, "1"),
        rec::lit<Ctx>(9, "R"),
        rec::lit<Ctx>(10, "01"),
        rec::lit<Ctx>(12, "00"),
        rec::lit<Ctx>(14, "020"),
        rec::blank<Ctx>(17, 1),
        rec::field<Ctx>(18, 1, Text, "Cedente.TipoInscricao", &comum::cedente::inscricao240<Ctx>),
        rec::field<Ctx>(19, 15, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::field<Ctx>(34, 9, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::lit<Ctx>(43, "0014"),
        rec::field<Ctx>(47, 2, Number, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),
        rec::field<Ctx>(49, 3, Number, "VARIACAO", [](const Ctx &c) -> V { return c.variacao; }),
        rec::blank<Ctx>(52, 2),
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

// Carries the title's own data. The shared groups for document, interest and discount have to fill
// columns 78 to 195 between them, as the fields written out here stop at 77 and resume at 196.
const Record<Ctx> &segmentoP()
{
    // SeuNumero goes out twice: in ten numeric columns from 63 and in 25 text columns from 196.
    static const Record<Ctx> r("001 CNAB240 segmento P", {
        ORV_INICIO_SEGMENTO_240(Ctx, "001", "P"),
        rec::field<Ctx>(18, 5, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(23, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(24, 12, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::field<Ctx>(36, 1, Number, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::blank<Ctx>(37, 1),
        rec::field<Ctx>(38, 20, Text, "NossoNumero", [](const Ctx &c) -> V { return nossoNumeroTexto(c.t); }),
        rec::field<Ctx>(58, 1, Text, "CODIGO_CARTEIRA", [](const Ctx &c) -> V { return codigoCarteira(c.t); }),
        rec::lit<Ctx>(59, "1"),
        rec::lit<Ctx>(60, "2"),
        rec::field<Ctx>(61, 2, Text, "EmissaoBoleto", [](const Ctx &c) -> V { return lookup(kEmissoes, c.t.EmissaoBoleto, u"22"); }),
        rec::field<Ctx>(63, 10, Number, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::blank<Ctx>(73, 5),
        // An insurance policy has no code of its own here.
        ORV_DOCUMENTO_SEGMENTO_P_240(Ctx, " ", [](const Ctx &c) -> V {
            return c.t.EspecieDocumento == edApoliceSeguro ? u"99" : comum::especieRemessa240(c.t.EspecieDocumento);
        }),
        ORV_JUROS_SEGMENTO_P_240(Ctx, u"3"),
        ORV_DESCONTO_SEGMENTO_P_240(Ctx, &comum::segmento240::dataDesconto<Ctx>),
        rec::field<Ctx>(196, 25, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(221, 1, Text, "CodigoProtesto", [](const Ctx &c) -> V {
            // Without a valid protest date the code is 3 and PROTESTO is not consulted. Otherwise
            // "DU" gives 2, and any other value, an empty one included, gives 1.
            if (!protesta(c.t))
                return u"3";
            return c.t.LerParametro(QStringLiteral("PROTESTO")) == QLatin1String("DU") ? u"2" : u"1";
        }),
        rec::field<Ctx>(222, 2, Number, "DiasProtesto", [](const Ctx &c) -> V {
            // The days are worked out only when protesta holds, so a missing or early date gives 0
            // to go with code 3.
            return protesta(c.t) ? cnab::diasAteProtesto(c.t) : 0;
        }),
        rec::field<Ctx>(224, 1, Text, "CodigoBaixa", [](const Ctx &c) -> V { return baixa(c.t) ? u"1" : u"2"; }),
        rec::field<Ctx>(225, 3, Number, "DiasBaixa", [](const Ctx &c) -> V {
            // Days are counted only alongside code 1; code 2 goes with 0.
            return baixa(c.t) ? cnab::diasAteBaixa(c.t) : 0;
        }),
        rec::lit<Ctx>(228, "09"),
        rec::zeros<Ctx>(230, 10),
        rec::blank<Ctx>(240, 1),
    });
    return r;
}

// Made up entirely of shared field groups, with only the bank code and segment letter supplied
// here. A change to those groups therefore changes this record too.
const Record<Ctx> &segmentoQ()
{
    static const Record<Ctx> r("001 CNAB240 segmento Q", {
        ORV_INICIO_SEGMENTO_240(Ctx, "001", "Q"),
        ORV_SACADO_SEGMENTO_Q_240(Ctx),
        ORV_SEM_AVALISTA_SEGMENTO_Q_240(Ctx),
    });
    return r;
}

// Written for every title, even one without a second discount or fine. The shared groups must fit
// columns 18 to 41 and 66 to 89, because the fixed fields begin again at 42 and 90.
const Record<Ctx> &segmentoR()
{
    static const Record<Ctx> r("001 CNAB240 segmento R", {
        ORV_INICIO_SEGMENTO_240(Ctx, "001", "R"),
        ORV_DESCONTO2_SEGMENTO_R_240(Ctx),
        rec::zeros<Ctx>(42, 24),
        ORV_MULTA_SEGMENTO_R_240(Ctx),
        rec::blank<Ctx>(90, 90),
        rec::zeros<Ctx>(180, 3),
        rec::zeros<Ctx>(183, 4),
        rec::zeros<Ctx>(187, 13),
        rec::zeros<Ctx>(200, 8),
        rec::blank<Ctx>(208, 33),
    });
    return r;
}

// The count covers the batch only, with its header and this trailer; the caller works it out and
// passes it in numero.
const Record<Ctx> &trailerLote()
{
    static const Record<Ctx> r("001 CNAB240 trailer de lote", {
        rec::lit<Ctx>(1, "001"),
        rec::lit<Ctx>(4, "0001"),
        rec::lit<Ctx>(8, "5"),
        rec::blank<Ctx>(9, 9),
        rec::field<Ctx>(18, 6, Number, "QuantidadeRegistros", [](const Ctx &c) -> V { return c.numero; }),
        rec::zeros<Ctx>(24, 100),
        rec::blank<Ctx>(124, 117),
    });
    return r;
}

// The batch count is the constant 000001 because the writer puts all titles in a single batch.
// Here numero is the line count of the whole file.
const Record<Ctx> &trailerArquivo()
{
    static const Record<Ctx> r("001 CNAB240 trailer de arquivo", {
        rec::lit<Ctx>(1, "001"),
        rec::lit<Ctx>(4, "9999"),
        rec::lit<Ctx>(8, "9"),
        rec::blank<Ctx>(9, 9),
        rec::lit<Ctx>(18, "000001"),
        rec::field<Ctx>(24, 6, Number, "QuantidadeRegistros", [](const Ctx &c) -> V { return c.numero; }),
        rec::blank<Ctx>(30, 211),
    });
    return r;
}

} // namespace

// Lists the records in the order they first appear in the file. The pointers stay valid because
// they refer to static objects; a new record must be added here to be covered by the layout check.
QList<const RecordLayout *> layouts240()
{
    return {&headerArquivo(), &headerLote(), &segmentoP(), &segmentoQ(), &segmentoR(),
            &trailerLote(), &trailerArquivo()};
}

// Writes file header, batch header, three segments per title and two trailers. Failures leave
// through cnab::falhar, so the only value returned is true.
bool GerarRemessaCNAB240(TgbLoteCobranca &lote, QStringList &remessa)
{
    remessa.clear();
    // This must stop the function: first() below needs a list with at least one title.
    if (lote.Titulos.isEmpty())
        cnab::falhar(cnab::kSemTitulos);
    TgbTitulo &primeiro = lote.Titulos.first();
    // Checked before anything is written, since both headers take their data from this title. The
    // loop checks every title again, as each has its own payee.
    cnab::verificarBanco240(primeiro, kCodigo, GetNomeBanco());

    // The variation's first three characters, "019" when there is none.
    QString variacao = primeiro.LerParametro(QStringLiteral("VARIACAO")).left(3);
    // Only an empty value gets the default. A longer one has already been cut, so "0271" gives
    // "027".
    if (variacao.isEmpty())
        variacao = QStringLiteral("019");

    // Headers and trailers belong to no single title, so they carry an empty command.
    const QString semComando;
    // Three segments per title plus two headers and two trailers: 10 titles need 34 lines.
    remessa.reserve(lote.Titulos.size() * 3 + 4);
    remessa.append(headerArquivo().write({primeiro, lote, 0, variacao, semComando}));
    remessa.append(headerLote().write({primeiro, lote, 0, variacao, semComando}));
    // Runs on through the batch without restarting: the first title gets 1, 2 and 3, the second 4,
    // 5 and 6.
    int segmento = 0;
    for (TgbTitulo &t : lote.Titulos) {
        cnab::verificarBanco240(t, kCodigo, GetNomeBanco());
        const QString comando = tableText(comum::comandoRemessa240(t.TipoOcorrencia));
        // An occurrence without a command stops the file before any segment of this title is
        // added. The headers and earlier titles are still in remessa then, so a failure on the
        // third title leaves 8 lines.
        if (comando.isEmpty())
            cnab::falhar(cnab::kOcorrenciaInvalida.toString().arg(t.NossoNumero, t.SeuNumero));
        remessa.append(segmentoP().write({t, lote, ++segmento, variacao, comando}));
        remessa.append(segmentoQ().write({t, lote, ++segmento, variacao, comando}));
        remessa.append(segmentoR().write({t, lote, ++segmento, variacao, comando}));
    }
    // The size is read before this line is added. It includes the file header, which is outside
    // the batch, and lacks this trailer, so the two cancel out: with 2 titles it is 8, equal to
    // batch header, 6 segments and trailer.
    remessa.append(trailerLote().write({primeiro, lote, static_cast<int>(remessa.size()), variacao, semComando}));
    // The batch trailer is now counted, and the 1 adds this line itself: 9 + 1 = 10 for 2 titles.
    remessa.append(trailerArquivo().write({primeiro, lote, static_cast<int>(remessa.size() + 1), variacao, semComando}));
    return true;
}

} // namespace orv::banco001
