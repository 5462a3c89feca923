// Bank 104 CNAB240 remittance of the SICOB system: segments P and Q per title.
#include "boleto/banks/Banco104/Banco104Remessa.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Segmentos240.h"

#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"

namespace orv::banco104 {
namespace {

using namespace remessa;
using enum CnabFormat;
using V = FieldValue;

// Issue (61) and distribution (62) of the boleto.
constexpr CodePair<TEmissaoBoleto, const char16_t *> kEmissoes[] = {
    {ebBancoEmite, u"11"}, {ebClienteEmite, u"22"}, {ebBancoReemite, u"41"}, {ebBancoNaoReemite, u"52"}};

// This and the next three sources return what remessa::contexto worked out once per title. They
// are empty in a context built with sicob false, so these records need the flag that
// GerarRemessaSicob passes.
V operacao(const Ctx &c)
{
    return c.operacao;
}

// Has 8 digits already, as contaSicob gives them; the 12-position fields add zeros on the left, so
// "00000123" becomes "000000000123".
V conta(const Ctx &c)
{
    return c.conta;
}

// Calculated from the account's digits, not read from the payee's data.
V digitoConta(const Ctx &c)
{
    return c.digitoConta;
}

V digitoAgenciaConta(const Ctx &c)
{
    return c.digitoAgenciaConta;
}

// Read from the payee as stored, unlike the two digits above, which are calculated.
V digitoCedente(const Ctx &c)
{
    return c.t.Cedente().DigitoCodigoCedente;
}

// The payee appears twice: at 33-48 as agency, operation, account and the payee's own digit, and
// at 53-72 as agency and account with the calculated digits.
const Record<Ctx> &headerArquivo()
{
    // The two AsStored fields need values of exactly 3 and 8 characters, which operacaoSicob and
    // contaSicob give. Each field starts where the one before it ends: the 16 characters of the
    // literal at 192 lead to 208, and 33 blanks from there end at 240.
    static const Record<Ctx> r("104 SICOB CNAB240 header de arquivo", {
        ORV_INICIO_HEADER_ARQUIVO_104,
        rec::field<Ctx>(33, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(37, 3, AsStored, "Operacao", &operacao),
        rec::field<Ctx>(40, 8, AsStored, "CodigoCedente", &conta),
        rec::field<Ctx>(48, 1, Number, "DigitoCodigoCedente", &digitoCedente),
        rec::blank<Ctx>(49, 4),
        rec::field<Ctx>(53, 5, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(58, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(59, 12, Number, "CodigoCedente", &conta),
        rec::field<Ctx>(71, 1, Number, "DigitoConta", &digitoConta),
        rec::field<Ctx>(72, 1, Number, "DigitoAgenciaConta", &digitoAgenciaConta),
        ORV_EMPRESA_HEADER_ARQUIVO_104,
        rec::lit<Ctx>(164, "030"),
        rec::zeros<Ctx>(167, 5),
        rec::blank<Ctx>(172, 20),
        rec::lit<Ctx>(192, "REMESSA-PRODUCAO"),
        rec::blank<Ctx>(208, 33),
    });
    return r;
}

// Repeats the payee's data of the file header one position further on, because the inscription
// takes 15 digits here and 14 there. A change to one block usually concerns the other.
const Record<Ctx> &headerLote()
{
    static const Record<Ctx> r("104 SICOB CNAB240 header de lote", {
        ORV_INICIO_HEADER_LOTE_104("020"),
        rec::field<Ctx>(34, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(38, 3, Number, "Operacao", &operacao),
        rec::field<Ctx>(41, 8, Number, "CodigoCedente", &conta),
        rec::field<Ctx>(49, 1, Number, "DigitoCodigoCedente", &digitoCedente),
        rec::blank<Ctx>(50, 4),
        rec::field<Ctx>(54, 5, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(59, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(60, 12, Number, "CodigoCedente", &conta),
        rec::field<Ctx>(72, 1, Number, "DigitoConta", &digitoConta),
        rec::field<Ctx>(73, 1, Number, "DigitoAgenciaConta", &digitoAgenciaConta),
        ORV_EMPRESA_HEADER_LOTE_104,
        rec::field<Ctx>(200, 8, Ddmmyyyy, "DataArquivo", &dataArquivo),
        rec::blank<Ctx>(208, 33),
    });
    return r;
}

// A write-off needs a DataBaixa after the due date; the same day, or no date, gives none. Both
// write-off fields ask this function, so the code "2" goes with zero days.
bool baixa(const TgbTitulo &t)
{
    return t.DataVencimento < t.DataBaixa;
}

// The nosso número fills 47-56 with its 10 digits, carteira included, and its check digit follows
// at 57. An issue mode missing from kEmissoes is sent as "22", the code of ebClienteEmite. Without
// interest the code at 118 is "4" and its date is zeros. The shared macros cover 63-117 and
// 127-223, so the fields written between them must fill exactly 118-126.
const Record<Ctx> &segmentoP()
{
    static const Record<Ctx> r("104 SICOB CNAB240 segmento P", {
        ORV_INICIO_SEGMENTO_240(Ctx, "104", "P"),
        rec::field<Ctx>(18, 5, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(23, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(24, 12, Number, "CodigoCedente", &conta),
        rec::field<Ctx>(36, 1, Number, "DigitoConta", &digitoConta),
        rec::field<Ctx>(37, 1, Number, "DigitoAgenciaConta", &digitoAgenciaConta),
        rec::blank<Ctx>(38, 9),
        rec::field<Ctx>(47, 10, Number, "NossoNumero", [](const Ctx &c) -> V { return nossoNumeroSicob(c.t); }),
        rec::field<Ctx>(57, 1, Number, "DigitoNossoNumero", [](const Ctx &c) -> V { return CalcularDigitoNossoNumero(c.t); }),
        rec::lit<Ctx>(58, "112"),
        rec::field<Ctx>(61, 2, Text, "EmissaoBoleto", [](const Ctx &c) -> V { return lookup(kEmissoes, c.t.EmissaoBoleto, u"22"); }),
        ORV_TITULO_SEGMENTO_P_104,
        rec::field<Ctx>(118, 1, Text, "CodigoJuros", [](const Ctx &c) -> V { return comJuros(c.t) ? u"1" : u"4"; }),
        rec::field<Ctx>(119, 8, DdmmyyyyOrZeros, "DataMoraJuros", [](const Ctx &c) -> V { return comJuros(c.t) ? c.t.DataMoraJuros : 0.0; }),
        ORV_VALORES_SEGMENTO_P_104,
        rec::field<Ctx>(224, 1, Text, "CodigoBaixa", [](const Ctx &c) -> V { return baixa(c.t) ? u"1" : u"2"; }),
        rec::field<Ctx>(225, 3, Number, "DiasBaixa", [](const Ctx &c) -> V {
            // The days are asked for only once the date is known to come after the due date.
            return baixa(c.t) ? cnab::diasAteBaixa(c.t) : 0;
        }),
        rec::lit<Ctx>(228, "09"),
        rec::blank<Ctx>(230, 11),
    });
    return r;
}

// After the payer's data, 154-169 are sent as zeros and the rest of the line as blanks, the same
// for every title.
const Record<Ctx> &segmentoQ()
{
    static const Record<Ctx> r("104 SICOB CNAB240 segmento Q", {
        ORV_INICIO_SEGMENTO_240(Ctx, "104", "Q"),
        ORV_SACADO_SEGMENTO_Q_240(Ctx),
        rec::lit<Ctx>(154, "0"),
        rec::zeros<Ctx>(155, 15),
        rec::blank<Ctx>(170, 71),
    });
    return r;
}

// The record count is the number gerar puts in the context just before this line is written. The
// other positions are fixed: zeros at 24-46 and 70-92, blanks between and after them.
const Record<Ctx> &trailerLote()
{
    static const Record<Ctx> r("104 SICOB CNAB240 trailer de lote", {
        rec::lit<Ctx>(1, "104"),
        rec::lit<Ctx>(4, "0001"),
        rec::lit<Ctx>(8, "5"),
        rec::blank<Ctx>(9, 9),
        rec::field<Ctx>(18, 6, Number, "QuantidadeRegistros", &comum::cedente::numero<Ctx>),
        rec::zeros<Ctx>(24, 23),
        rec::blank<Ctx>(47, 23),
        rec::zeros<Ctx>(70, 23),
        rec::blank<Ctx>(93, 148),
    });
    return r;
}

} // namespace

// The records are static inside their functions, so these pointers stay valid after the return.
// They are listed in the order the lines take in a file.
QList<const RecordLayout *> layoutsSicob()
{
    return {&headerArquivo(), &headerLote(), &segmentoP(), &segmentoQ(), &trailerLote()};
}

bool GerarRemessaSicob(TgbLoteCobranca &lote, QStringList &remessa)
{
    // Registros holds references and an initializer_list, so it is built inside the call and must
    // not be kept beyond it. The true makes contexto check and split the payee's code; the
    // segments are written for each title in the order listed.
    return gerar(lote, remessa, {true, headerArquivo(), headerLote(), {&segmentoP(), &segmentoQ()}, trailerLote()});
}

} // namespace orv::banco104
