// Bank 070 remittance: the bank's own header of 39 characters, then one CNAB400 detail per
// title; no trailer.
#include "boleto/banks/Banco070/Banco070.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Inscricoes.h"
#include "boleto/banks/Comum/Sacado.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"
#include "boleto/core/Relogio.h"

namespace orv::banco070 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// What the field functions read while one line is written. It holds references to the title and
// the batch, so it must not outlive the call of write it is built for: the header gets one around
// the first title, each detail one around its own.
struct Ctx
{
    TgbTitulo &t;
    const TgbLoteCobranca &lote;
    DateTime agora;   // the moment the file is written
};

// An espécie outside these four pairs is written "39", the fallback passed to lookup, so a new one
// raises no error until it has a row here.
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edDuplicataMercantil, u"21"}, {edNotaPromissoria, u"22"}, {edRecibo, u"25"}, {edDuplicataServico, u"31"}};

// The account with its digit as one number, for the header and the detail alike: account 12345
// with digit 6 fills the seven columns as 0123456.
V contaComDigito(const Ctx &c)
{
    const TgbContaBancaria &conta = c.t.Cedente().ContaBancaria();
    // Has to come before the parts are joined: with an empty digit the account would move one
    // place to the right and its own last digit would stand where the check digit belongs.
    exigirDigitoConta(c.t);
    return cnab::numeroEmPartes({{conta.NumeroConta, "NumeroConta"}, {conta.DigitoConta, "DigitoConta"}});
}

// Feeds two fields of the detail, six columns at 17 and twenty-five at 28, so both carry the same
// number: 1234 stands as 001234 in the first.
V nossoNumero(const Ctx &c)
{
    return c.t.NossoNumero;
}

const Record<Ctx> &header()
{
    // Static, so it is built at the first call and its address stays valid for layouts(). The
    // length 39 is given here because the record is not the 400 columns of the detail.
    static const Record<Ctx> r("070 header", 39, {
        rec::lit<Ctx>(1, "DCB001077"),
        rec::field<Ctx>(10, 3, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(13, 7, Number, "NumeroConta", &contaComDigito),
        rec::field<Ctx>(20, 8, Yyyymmdd, "DataGeracao", [](const Ctx &c) -> V { return c.agora; }),
        rec::field<Ctx>(28, 6, Hhmmss, "HoraGeracao", [](const Ctx &c) -> V { return c.agora; }),
        rec::field<Ctx>(34, 6, Number, "QuantidadeRegistros", [](const Ctx &c) -> V {
            // Counts the lines of the file, the header among them: three titles give 000004. A
            // line added to the file has to be added here too.
            return static_cast<std::int64_t>(c.lote.Titulos.size() + 1);
        }),
    });
    return r;
}

// Columns 3 to 27 repeat the 25 characters of the boleto's free field: "000", agency, account and
// digit, carteira, nosso número, "070" and the two control digits. digitosNossoNumero computes
// those two from the title, not from this line, so a change to these columns must go together with
// one to the boleto's key.
const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("070 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "01"),
        rec::lit<Ctx>(3, "000"),
        rec::payee<Ctx>(6, 3, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::payee<Ctx>(9, 7, Number, "NumeroConta", &contaComDigito),
        rec::field<Ctx>(16, 1, Text, "Carteira", [](const Ctx &c) -> V { return digitoCarteira(c.t) == u'1' ? u"1" : u"2"; }),
        rec::field<Ctx>(17, 6, Number, "NossoNumero", &nossoNumero),
        rec::lit<Ctx>(23, "070"),
        rec::field<Ctx>(26, 2, Number, "DigitoNossoNumero", [](const Ctx &c) -> V { return digitosNossoNumero(c.t); }),
        rec::field<Ctx>(28, 25, Number, "NossoNumero", &nossoNumero),
        rec::field<Ctx>(53, 45, Text, "Sacado.Nome", &comum::sacado::nome<Ctx>),
        rec::field<Ctx>(98, 60, Text, "Sacado.Endereco", &comum::sacado::endereco<Ctx>),
        rec::field<Ctx>(158, 15, Text, "Sacado.Endereco.Bairro", &comum::sacado::bairro<Ctx>),
        rec::field<Ctx>(173, 22, Text, "Sacado.Endereco.Cidade", &comum::sacado::cidade<Ctx>),
        rec::field<Ctx>(195, 2, Text, "Sacado.Endereco.Estado", &comum::sacado::estado<Ctx>),
        rec::field<Ctx>(197, 8, LeftZero, "Sacado.Endereco.CEP", &comum::sacado::cep<Ctx>),
        rec::field<Ctx>(205, 1, Text, "Sacado.TipoInscricao", [](const Ctx &c) -> V { return comum::inscricaoSacado240(c.t.Sacado.TipoInscricao); }),
        rec::field<Ctx>(206, 14, Text, "Sacado.NumeroCPFCGC", &comum::sacado::documento<Ctx>),
        rec::lit<Ctx>(220, "0000"),
        rec::lit<Ctx>(224, "0"),
        rec::field<Ctx>(225, 2, Text, "EspecieDocumento", [](const Ctx &c) -> V { return lookup(kEspecies, c.t.EspecieDocumento, u"39"); }),
        rec::lit<Ctx>(227, "02"),
        rec::field<Ctx>(229, 1, Text, "EmissaoBoleto", [](const Ctx &c) -> V { return c.t.EmissaoBoleto == ebBancoEmite ? u"1" : u"2"; }),
        rec::payee<Ctx>(230, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(234, 8, Ddmmyyyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::lit<Ctx>(242, "0"),
        rec::field<Ctx>(243, 8, Ddmmyyyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(251, 15, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::zeros<Ctx>(266, 30),
        rec::field<Ctx>(296, 2, Text, "CodigoJuros", [](const Ctx &c) -> V { return c.t.ValorMoraJuros > 0 ? u"22" : u"00"; }),
        rec::field<Ctx>(298, 10, Cents, "ValorMoraJuros", [](const Ctx &c) -> V { return c.t.ValorMoraJuros; }),
        rec::lit<Ctx>(308, "0"),
        rec::field<Ctx>(309, 10, Cents, "ValorDesconto", [](const Ctx &c) -> V { return c.t.ValorDesconto; }),
        rec::field<Ctx>(319, 8, DdmmyyyyOrZeros, "DataDesconto", [](const Ctx &c) -> V { return c.t.DataDesconto; }),
        rec::field<Ctx>(327, 10, Cents, "ValorDesconto2", [](const Ctx &c) -> V { return c.t.ValorDesconto2; }),
        rec::field<Ctx>(337, 8, DdmmyyyyOrZeros, "DataDesconto2", [](const Ctx &c) -> V { return c.t.DataDesconto2; }),
        rec::zeros<Ctx>(345, 18),
        rec::field<Ctx>(363, 2, Text, "CodigoMulta", [](const Ctx &c) -> V { return c.t.ValorMoraMulta > 0 ? u"03" : u"00"; }),
        rec::lit<Ctx>(365, "000"),
        rec::lit<Ctx>(368, "94"),
        rec::lit<Ctx>(370, "060"),
        rec::lit<Ctx>(373, "00"),
        rec::lit<Ctx>(375, "000"),
        rec::field<Ctx>(378, 8, Cents, "ValorMoraMulta", [](const Ctx &c) -> V { return c.t.ValorMoraMulta; }),
        rec::field<Ctx>(386, 3, Number, "DiasProtesto", [](const Ctx &c) -> V {
            // A protest date of 0 means none, and one on or before the due date counts as none
            // too: both write 000. The days are worked out just for a date after the due date.
            const bool protesta = c.t.DataProtesto != 0 && c.t.DataProtesto > c.t.DataVencimento;
            return protesta ? cnab::diasAteProtesto(c.t) : 0;
        }),
        rec::lit<Ctx>(389, "01"),
        rec::lit<Ctx>(391, "0"),
        rec::blank<Ctx>(392, 9),
    });
    return r;
}

} // namespace

QList<const RecordLayout *> layouts()
{
    // The same objects the remittance is written with, so a reader of the layouts sees the columns
    // as they are written.
    return {&header(), &detalhe()};
}

bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa)
{
    // The caller's list may hold an earlier file; without this the new lines would follow the old
    // ones.
    remessa.clear();
    // Read once for the whole file: the header's date and time come from one moment, and cannot
    // fall on either side of midnight.
    const DateTime agora = cnab::Relogio::agora();
    remessa.reserve(lote.Titulos.size() + 1);
    // The header has no payee of its own: its agency and account are those of the first title's
    // cedente.
    TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    remessa.append(header().write({primeiro, lote, agora}));
    // Declared outside the loop so that the one object goes through the writing of all the
    // details, each time with the address of that title's cedente.
    Record<Ctx>::PayeeLine doCedente;
    for (TgbTitulo &t : lote.Titulos) {
        // Checked before the title's line is built. The header and the earlier details are in the
        // list by then, so the list is a whole file only once the function has returned.
        cnab::verificarBanco(t, kCodigo, GetNomeBanco());
        remessa.append(detalhe().write({t, lote, agora}, &t.Cedente(), doCedente));
    }
    return true;
}

} // namespace orv::banco070
