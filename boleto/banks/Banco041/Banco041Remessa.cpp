// Bank 041 CNAB400 remittance: header, one detail per title, trailer with the batch's total.
#include "boleto/banks/Banco041/Banco041.h"

#include "boleto/banks/Comum/Sacado.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"
#include "boleto/core/Relogio.h"

namespace orv::banco041 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// What the field functions of the three records read while a line is written. It holds references,
// so it must not outlive the batch and the title it was made from.
struct Ctx
{
    // The header reads the agency, the payee's code and the name through this title, so it needs
    // one as much as a detail does.
    TgbTitulo &t;
    // Read by the trailer alone, for the sum of the titles.
    const TgbLoteCobranca &lote;
    int numero;   // the record's line number
};

// An inscription type without a row is written as "99" too, since the lookup in the detail uses
// that as its default.
constexpr CodePair<TTipoInscricao, const char16_t *> kInscricoes[] = {
    {tiPessoaFisica, u"01"}, {tiPessoaJuridica, u"02"}, {tiOutro, u"99"}};

// True when a protest date is set and falls strictly after the due date; a date equal to the due
// date does not count. It governs both the instruction at 157 and the days at 370, so the two
// agree.
bool protesta(const TgbTitulo &t)
{
    return t.DataProtesto != 0 && t.DataProtesto > t.DataVencimento;
}

// A rate of zero or less means no fine. The instruction at 157 and the two fine fields at 322 and
// 325 share this test.
bool multa(const TgbTitulo &t)
{
    return t.ValorMoraMulta > 0;
}

V agencia(const Ctx &c)
{
    return c.t.Cedente().ContaBancaria().CodigoAgencia;
}

// The payee's code and its digit.
V codigoCedente(const Ctx &c)
{
    const TgbCedente &cedente = c.t.Cedente();
    // Eight places for the code and one for its digit fill the nine of the field, at 31 in the
    // header and 22 in the detail. A blank code is refused.
    return cnab::numeroEmPartes({{cedente.CodigoCedente, "CodigoCedente", 8, cnab::Branco::Recusado},
                                 {cedente.DigitoCodigoCedente, "DigitoCodigoCedente", 1}});
}

// The nosso número followed by its two digits, of which the field keeps the last ten
// characters: the digits are computed over the number's last eight, as the boleto prints it.
V nossoNumero(const Ctx &c)
{
    return cnab::numeroEmPartes({{c.t.NossoNumero, "NossoNumero"},
                                 {CalcularDigitoNossoNumero(c.t), "DigitoNossoNumero"}});
}

// The record is built on first use and then kept. Its functions capture nothing and take their
// data from Ctx, so one object serves every batch. Each entry gives a start position counted from
// 1, and the widths must join without a gap up to 400: the last starts at 395 and takes six.
const Record<Ctx> &header()
{
    static const Record<Ctx> r("041 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA"),
        rec::blank<Ctx>(10, 17),
        rec::field<Ctx>(27, 4, Text, "CodigoAgencia", &agencia),
        rec::field<Ctx>(31, 9, Number, "CodigoCedente", &codigoCedente),
        rec::blank<Ctx>(40, 7),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", [](const Ctx &c) -> V { return c.t.Cedente().Nome; }),
        rec::lit<Ctx>(77, "041BANRISUL"),
        rec::blank<Ctx>(88, 7),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataArquivo", [](const Ctx &) -> V { return cnab::Relogio::hoje(); }),
        rec::blank<Ctx>(101, 294),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

// One title's line. The widths follow on from each other as in the header, so changing one means
// moving every later position.
const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("041 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::blank<Ctx>(2, 16),
        rec::payee<Ctx>(18, 4, Text, "CodigoAgencia", &agencia),
        rec::payee<Ctx>(22, 9, Number, "CodigoCedente", &codigoCedente),
        rec::blank<Ctx>(31, 7),
        rec::field<Ctx>(38, 25, Number, "NumeroDocumento", [](const Ctx &c) -> V { return c.t.NumeroDocumento; }),
        rec::field<Ctx>(63, 10, Number, "NossoNumero", &nossoNumero),
        // The lines as one text: each line break (CR LF) becomes two blanks.
        rec::field<Ctx>(73, 32, Text, "Instrucoes", [](const Ctx &c) -> V { return c.t.Instrucoes().join(u"\r\n"); }),
        rec::blank<Ctx>(105, 3),
        rec::lit<Ctx>(108, "1"),
        // The file registers titles: another command (a write-off, say) written as "01" would
        // register the title instead.
        rec::field<Ctx>(109, 2, Text, "TipoOcorrencia", [](const Ctx &c) -> V {
            // Past this test the field is "01" whatever the title asked for, so the refusal has to
            // happen here. The message names the title by both its numbers.
            if (c.t.TipoOcorrencia != toRemessaRegistrar)
                cnab::falhar(cnab::kOcorrenciaInvalida.toString().arg(c.t.NossoNumero, c.t.SeuNumero));
            return u"01";
        }),
        rec::field<Ctx>(111, 10, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        // The title has passed the bank check: its bank's code is this one.
        rec::lit<Ctx>(140, "041"),
        rec::blank<Ctx>(143, 5),
        rec::field<Ctx>(148, 2, Text, "EmissaoBoleto", [](const Ctx &c) -> V { return c.t.EmissaoBoleto == ebBancoEmite ? u"06" : u"08"; }),
        rec::lit<Ctx>(150, "N"),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::field<Ctx>(157, 2, Text, "Instrucao1", [](const Ctx &c) -> V {
            // There is room for one instruction, and protest comes before the fine. A title with
            // both gets "09", and its fine still goes out in the field at 322; one with neither
            // gets "23".
            return protesta(c.t) ? u"09" : multa(c.t) ? u"18" : u"23";
        }),
        rec::blank<Ctx>(159, 2),
        rec::lit<Ctx>(161, "0"),
        // The interest of a day in cents when ValorMoraJuros is a percentage a day.
        rec::field<Ctx>(162, 12, Number, "ValorMoraJuros", [](const Ctx &c) -> V {
            // Dividing by 100 for the per cent and multiplying by 100 for the cents cancel out, so
            // the plain product is already in cents: 0.5 a day on 200.00 gives 100, which is 1.00.
            return cnab::productRounded(c.t.ValorMoraJuros, c.t.ValorDocumento);
        }),
        rec::field<Ctx>(174, 6, DdmmyyOrZeros, "DataDesconto", [](const Ctx &c) -> V { return c.t.DataDesconto; }),
        rec::field<Ctx>(180, 13, Cents, "ValorDesconto", [](const Ctx &c) -> V { return c.t.ValorDesconto; }),
        rec::zeros<Ctx>(193, 26),
        rec::field<Ctx>(219, 2, Text, "Sacado.TipoInscricao", [](const Ctx &c) -> V { return lookup(kInscricoes, c.t.Sacado.TipoInscricao, u"99"); }),
        rec::field<Ctx>(221, 14, Number, "Sacado.NumeroCPFCGC", &comum::sacado::documento<Ctx>),
        rec::field<Ctx>(235, 35, Text, "Sacado.Nome", &comum::sacado::nome<Ctx>),
        rec::blank<Ctx>(270, 5),
        rec::field<Ctx>(275, 40, Text, "Sacado.Endereco", &comum::sacado::enderecoAteBairro<Ctx>),
        rec::blank<Ctx>(315, 7),
        // The fine in tenths of a per cent, blank without one; a rate of 100 % has no room.
        rec::field<Ctx>(322, 3, NumberOrBlank, "ValorMoraMulta", [](const Ctx &c) -> V {
            // The 10 is put at the currency's scale like the rate it multiplies. A fine of 2 %
            // gives 20 and one of 99.9 % gives 999, the most that three places hold.
            return multa(c.t) ? V(cnab::productRounded(c.t.ValorMoraMulta, 10 * kCurrencyScale)) : V();
        }),
        rec::field<Ctx>(325, 2, Text, "ValorMoraMulta", [](const Ctx &c) -> V { return multa(c.t) ? u"00" : u""; }),
        rec::field<Ctx>(327, 8, LeftZero, "Sacado.Endereco.CEP", &comum::sacado::cep<Ctx>),
        rec::field<Ctx>(335, 15, Text, "Sacado.Endereco.Cidade", &comum::sacado::cidade<Ctx>),
        rec::field<Ctx>(350, 2, Text, "Sacado.Endereco.Estado", &comum::sacado::estado<Ctx>),
        rec::blank<Ctx>(352, 18),
        rec::field<Ctx>(370, 2, NumberOrBlank, "DiasProtesto", [](const Ctx &c) -> V {
            // Days are counted only when the instruction at 157 is "09"; otherwise the field stays
            // blank.
            return protesta(c.t) ? V(cnab::diasAteProtesto(c.t)) : V();
        }),
        rec::blank<Ctx>(372, 23),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", [](const Ctx &c) -> V { return c.numero; }),
    });
    return r;
}

// The total is taken over the batch's whole list, not from the title in Ctx.
const Record<Ctx> &trailer()
{
    static const Record<Ctx> r("041 CNAB400 trailer", {
        rec::lit<Ctx>(1, "9"),
        rec::blank<Ctx>(2, 26),
        rec::field<Ctx>(28, 13, Cents, "ValorTotal", [](const Ctx &c) -> V { return cnab::somaValores(c.lote.Titulos); }),
        rec::blank<Ctx>(41, 354),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", [](const Ctx &c) -> V { return c.numero; }),
    });
    return r;
}

} // namespace

// The pointers are to the static records above, which last as long as the program, so the receiver
// must not delete them.
QList<const RecordLayout *> layouts()
{
    return {&header(), &detalhe(), &trailer()};
}

// Writes with the same three records that layouts() lists, so a change to a record shows in both.
bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    return cnab::gerarRemessaSimples400<Ctx>(lote, remessa, header(), detalhe(), trailer(), kCodigo, GetNomeBanco());
}

} // namespace orv::banco041
