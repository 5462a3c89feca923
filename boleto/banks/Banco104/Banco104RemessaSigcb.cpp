// Bank 104 CNAB240 remittance of the SIGCB system: segments P, Q and R per title.
#include "boleto/banks/Banco104/Banco104Remessa.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Segmentos240.h"

#include "boleto/core/BoletoError.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"

namespace orv::banco104 {
namespace {

using namespace remessa;
using enum CnabFormat;
using V = FieldValue;

// Issue (61) and distribution (62) of the boleto.
constexpr CodePair<TEmissaoBoleto, const char16_t *> kEmissoes[] = {
    {ebBancoEmite, u"11"}, {ebClienteEmite, u"20"}, {ebBancoReemite, u"41"}, {ebBancoNaoReemite, u"50"}};

// A one-character field: a longer value would shift the rest of the line.
V umCaractere(const QString &valor, const char *campo)
{
    // Only the length is tested, so an empty value passes through as it is.
    if (valor.size() > 1)
        throw BoletoError(cnab::kValorNaoCabe.toString().arg(valor, QLatin1StringView(campo)).arg(1));
    return valor;
}

V digitoAgencia(const Ctx &c)
{
    return umCaractere(c.t.Cedente().ContaBancaria().DigitoAgencia, "DigitoAgencia");
}

// "ddmmyyyy", or blank for no date.
QString dataOuBrancos(DateTime data, const char *campo)
{
    // Both results suit a Text field of 8: the empty one is for blanks, and the other has day and
    // month padded to 2 digits and the year to 4, so 5 March 2024 is "05032024".
    if (data == 0)
        return {};
    const cnab::Ymd d = cnab::toYmd(data, campo);
    return QStringLiteral("%1%2%3").arg(d.day, 2, 10, QChar(u'0')).arg(d.month, 2, 10, QChar(u'0')).arg(d.year, 4, 10, QChar(u'0'));
}

// Positions 33-52, where SICOB puts the agency, operation and account, are zeros here; the payee
// is identified at 53-64 by the agency, its digit and a 6-digit code. The agency and the code are
// reduced to their digits first, so a code typed as "123.456" is written as 123456.
const Record<Ctx> &headerArquivo()
{
    static const Record<Ctx> r("104 SIGCB CNAB240 header de arquivo", {
        ORV_INICIO_HEADER_ARQUIVO_104,
        rec::zeros<Ctx>(33, 20),
        rec::field<Ctx>(53, 5, Number, "CodigoAgencia", [](const Ctx &c) -> V { return ExtrairDigitos(c.t.Cedente().ContaBancaria().CodigoAgencia); }),
        rec::field<Ctx>(58, 1, Number, "DigitoAgencia", &digitoAgencia),
        rec::field<Ctx>(59, 6, Number, "CodigoCedente", [](const Ctx &c) -> V { return ExtrairDigitos(c.t.Cedente().CodigoCedente); }),
        rec::zeros<Ctx>(65, 7),
        rec::lit<Ctx>(72, "0"),
        ORV_EMPRESA_HEADER_ARQUIVO_104,
        rec::lit<Ctx>(164, "050"),
        rec::zeros<Ctx>(167, 5),
        rec::blank<Ctx>(172, 20),
        rec::lit<Ctx>(192, "REMESSA-PRODUCAO"),
        rec::blank<Ctx>(208, 33),
    });
    return r;
}

// The payee's code is written twice, at 34-39 and again after the agency at 60-65. Positions
// 200-207 are zeros, where the SICOB batch header repeats the file's date.
const Record<Ctx> &headerLote()
{
    static const Record<Ctx> r("104 SIGCB CNAB240 header de lote", {
        ORV_INICIO_HEADER_LOTE_104("030"),
        rec::field<Ctx>(34, 6, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::zeros<Ctx>(40, 14),
        rec::field<Ctx>(54, 5, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(59, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(60, 6, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::zeros<Ctx>(66, 7),
        rec::lit<Ctx>(73, "0"),
        ORV_EMPRESA_HEADER_LOTE_104,
        rec::zeros<Ctx>(200, 8),
        rec::blank<Ctx>(208, 33),
    });
    return r;
}

// Write-off: without protest the account's BAIXA days (120 for none); with it, the days to
// DataBaixa when that comes after the due date.
bool protesta(const TgbTitulo &t)
{
    // The comparison is the one remessa::codigoProtesto makes, so the write-off fields and the
    // protest fields see the same titles as protested. A protest date on the due date counts as
    // none.
    return t.DataVencimento < t.DataProtesto;
}

bool baixaDepoisDoVencimento(const TgbTitulo &t)
{
    return t.DataVencimento < t.DataBaixa;
}

V codigoBaixa(const Ctx &c)
{
    // The condition joins both tests before the choice: no protest gives "1", protest with a later
    // DataBaixa gives "1", and only protest without one gives "2".
    return !protesta(c.t) || baixaDepoisDoVencimento(c.t) ? u"1" : u"2";
}

V diasBaixa(const Ctx &c)
{
    if (!protesta(c.t)) {
        // A missing, unreadable or zero BAIXA all become 0 and so 120 days; "45" gives 45.
        // DataBaixa is not looked at in this branch.
        const std::int64_t dias = cnab::parseIntegerOr(c.t.LerParametro(QStringLiteral("BAIXA")), 0);
        return dias != 0 ? dias : 120;
    }
    // The 0 belongs to the code "2" of codigoBaixa; the two functions have to branch alike.
    return baixaDepoisDoVencimento(c.t) ? cnab::diasAteBaixa(c.t) : 0;
}

// Positions 41-57 hold the 17 digits of the nosso número without its check digit, where SICOB has
// 10 digits and the check digit at 47-57. "SIG14" with the number 123 is written as "14" and
// "000000000000123". An issue mode missing from kEmissoes is sent as "20", the code of
// ebClienteEmite.
const Record<Ctx> &segmentoP()
{
    static const Record<Ctx> r("104 SIGCB CNAB240 segmento P", {
        ORV_INICIO_SEGMENTO_240(Ctx, "104", "P"),
        rec::field<Ctx>(18, 5, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(23, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(24, 6, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::zeros<Ctx>(30, 11),
        // The carteira's number: "SIG140" would not fit and is refused.
        rec::field<Ctx>(41, 2, Number, "Carteira", [](const Ctx &c) -> V { return cnab::parseIntegerOr(numeroCarteira(c.t.Carteira), 0); }),
        // The bank numbers the boletos it issues.
        rec::field<Ctx>(43, 15, Number, "NossoNumero", [](const Ctx &c) -> V {
            // Only the number is withheld; the carteira at 41-42 is still sent for these titles.
            return c.t.EmissaoBoleto == ebBancoEmite ? QString() : c.t.NossoNumero;
        }),
        rec::lit<Ctx>(58, "112"),
        rec::field<Ctx>(61, 2, Text, "EmissaoBoleto", [](const Ctx &c) -> V { return lookup(kEmissoes, c.t.EmissaoBoleto, u"20"); }),
        ORV_TITULO_SEGMENTO_P_104,
        rec::field<Ctx>(118, 1, Text, "CodigoJuros", [](const Ctx &c) -> V { return comJuros(c.t) ? u"1" : u"3"; }),
        // Interest without a date leaves the date blank.
        rec::field<Ctx>(119, 8, Text, "DataMoraJuros", [](const Ctx &c) -> V {
            // The field is Text because it takes three forms: a date, blanks, or eight zeros for a
            // title without interest. Here the code at 118 for no interest is "3", where SICOB
            // sends "4".
            return comJuros(c.t) ? dataOuBrancos(c.t.DataMoraJuros, "DataMoraJuros") : QStringLiteral("00000000");
        }),
        ORV_VALORES_SEGMENTO_P_104,
        rec::field<Ctx>(224, 1, Text, "CodigoBaixa", &codigoBaixa),
        rec::field<Ctx>(225, 3, Number, "DiasBaixa", &diasBaixa),
        rec::lit<Ctx>(228, "09"),
        rec::zeros<Ctx>(230, 10),
        rec::blank<Ctx>(240, 1),
    });
    return r;
}

// The positions come from shared macros, and the payer's block is the one the SICOB segment Q
// uses: a change to that macro reaches both systems.
const Record<Ctx> &segmentoQ()
{
    static const Record<Ctx> r("104 SIGCB CNAB240 segmento Q", {
        ORV_INICIO_SEGMENTO_240(Ctx, "104", "Q"),
        ORV_SACADO_SEGMENTO_Q_240(Ctx),
        ORV_SEM_AVALISTA_SEGMENTO_Q_240(Ctx),
    });
    return r;
}

// Written for every title, even one without a second discount, since gerar gives all titles the
// same segments; in that case the date at 19-26 is zeros. The fine's macro has to fill 66-89,
// between the zeros that end at 65 and the blanks that start at 90.
const Record<Ctx> &segmentoR()
{
    static const Record<Ctx> r("104 SIGCB CNAB240 segmento R", {
        ORV_INICIO_SEGMENTO_240(Ctx, "104", "R"),
        rec::field<Ctx>(18, 1, Text, "CodigoDesconto2", &comum::segmento240::codigoDesconto2<Ctx>),
        rec::field<Ctx>(19, 8, DdmmyyyyOrZeros, "DataDesconto2", &dataDesconto2),
        rec::field<Ctx>(27, 15, Cents, "ValorDesconto2", &comum::segmento240::valorDesconto2<Ctx>),
        rec::zeros<Ctx>(42, 24),
        ORV_MULTA_SEGMENTO_R_240(Ctx),
        rec::blank<Ctx>(90, 151),
    });
    return r;
}

// With one title the count is 5: the batch header, the segments P, Q and R, and this trailer.
// Positions 24-92 are one run of zeros, where SICOB has blanks at 47-69.
const Record<Ctx> &trailerLote()
{
    static const Record<Ctx> r("104 SIGCB CNAB240 trailer de lote", {
        rec::lit<Ctx>(1, "104"),
        rec::lit<Ctx>(4, "0001"),
        rec::lit<Ctx>(8, "5"),
        rec::blank<Ctx>(9, 9),
        rec::field<Ctx>(18, 6, Number, "QuantidadeRegistros", &comum::cedente::numero<Ctx>),
        rec::zeros<Ctx>(24, 69),
        rec::blank<Ctx>(93, 148),
    });
    return r;
}

} // namespace

// The last entry closes SICOB files as well, and layoutsSicob does not list it: taken out here, it
// would be gone from the module's layouts.
QList<const RecordLayout *> layoutsSigcb()
{
    return {&headerArquivo(), &headerLote(), &segmentoP(), &segmentoQ(), &segmentoR(), &trailerLote(),
            &trailerArquivo()};
}

bool GerarRemessaSigcb(TgbLoteCobranca &lote, QStringList &remessa)
{
    // The false keeps contexto from applying the SICOB rules for the payee's code, which would
    // refuse codes on grounds that do not concern these records.
    return gerar(lote, remessa, {false, headerArquivo(), headerLote(), {&segmentoP(), &segmentoQ(), &segmentoR()}, trailerLote()});
}

} // namespace orv::banco104
