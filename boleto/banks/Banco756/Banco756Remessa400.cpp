// Bank 756 CNAB400 remittance: header, one detail per title, trailer.
#include "boleto/banks/Banco756/Banco756.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Detalhe400.h"
#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Trailer400.h"

#include "boleto/core/CnabFrames.h"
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

// Unlike its CNAB240 counterpart it carries no codes: the command and the document kind are looked
// up inside the field functions. The references must stay valid while write runs.
struct Ctx
{
    TgbTitulo &t;
    const TgbLoteCobranca &lote;
    int numero;   // the record's line number
};

// An occurrence not listed, toRemessaRegistrar among them, is written as 01, the default given in
// detalhe. The codes differ from those of CNAB240: cancelling a protest is 19 here and 10 there,
// so the two tables cannot be merged.
constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaAlterarNumeroControle, u"08"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"19"},
    {toRemessaOutrasOcorrencias, u"31"},
};

// Kinds not listed fall back to 01 in detalhe. Several kinds share a code, as the five under 13
// do, so the kind cannot be read back from it.
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edAluguel, u"20"},
    {edApoliceSeguro, u"20"},
    {edCheque, u"10"},
    {edDuplicataMercantialIndicacao, u"06"},
    {edDuplicataRural, u"06"},
    {edDuplicataServico, u"12"},
    {edDuplicataServicoIndicacao, u"18"},
    {edFatura, u"18"},
    {edLetraCambio, u"08"},
    {edMensalidadeEscolar, u"21"},
    {edNotaCreditoComercial, u"13"},
    {edNotaCreditoExportacao, u"13"},
    {edNotaCreditoIndustrial, u"13"},
    {edNotaCreditoRural, u"13"},
    {edNotaDebito, u"13"},
    {edNotaPromissoria, u"02"},
    {edNotaPromissoriaRural, u"03"},
    {edNotaSeguro, u"03"},
    {edOutros, u"22"},
    {edParcelaConsorcio, u"22"},
    {edRecibo, u"05"},
    {edTriplicataMercantil, u"14"},
    {edTriplicataServico, u"15"},
    {edWarrant, u"09"},
};

// The payee "other" is written as a company; the payer "other" as "99".
constexpr CodePair<TTipoInscricao, const char16_t *> kInscricoesCedente[] = {
    {tiPessoaFisica, u"01"}, {tiPessoaJuridica, u"02"}, {tiOutro, u"02"}};
// A type outside the table gives 99 as well, since detalhe passes that as the default; for the
// payee the default is 02.
constexpr CodePair<TTipoInscricao, const char16_t *> kInscricoesSacado[] = {
    {tiPessoaFisica, u"01"}, {tiPessoaJuridica, u"02"}, {tiOutro, u"99"}};

// Decides whether DiasProtesto carries a count or 0. The protest date must be later than the due
// date; the same day does not count, nor does an unset date, which is 0.
bool protesta(const TgbTitulo &t)
{
    return t.DataProtesto != 0 && t.DataVencimento < t.DataProtesto;
}

// The agency's digits and its check digit.
V agenciaComDigito(const Ctx &c)
{
    const TgbContaBancaria &b = c.t.Cedente().ContaBancaria();
    // Four places for the agency and one for its digit make up the five of the field: agency 0001
    // with digit 9 gives 00019. Other characters are taken out of the agency first, so that they
    // use up none of its four places.
    return cnab::numeroEmPartes({{ExtrairDigitos(b.CodigoAgencia), "CodigoAgencia", 4},
                                 {b.DigitoAgencia, "DigitoAgencia", 1}});
}

// Fills both place 106 and place 173, so the two agree. A type other than ebBancoEmite gives 2,
// where the CNAB240 writer refuses a type it does not list.
V emissao(const Ctx &c)
{
    return c.t.EmissaoBoleto == ebBancoEmite ? u"1" : u"2";
}

// The opening literal must fill exactly 19 places, with Ç counted as one, because the blanks begin
// at 20; 756BANCOOBCED likewise fills 77 to 89. The line number is the fixed 000001, so the header
// has no field for the numero of its context.
const Record<Ctx> &header()
{
    static const Record<Ctx> r("756 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01COBRANÇA"),
        rec::blank<Ctx>(20, 7),
        rec::field<Ctx>(27, 5, Number, "CodigoAgencia", [](const Ctx &c) -> V {
            const TgbContaBancaria &conta = c.t.Cedente().ContaBancaria();
            return cnab::numeroEmPartes({{conta.CodigoAgencia, "CodigoAgencia", 4},
                                         {conta.DigitoAgencia, "DigitoAgencia", 1}});
        }),
        rec::field<Ctx>(32, 9, Number, "CodigoCedente", [](const Ctx &c) -> V {
            const TgbCedente &cedente = c.t.Cedente();
            const QString codigo = ExtrairDigitos(cedente.CodigoCedente);
            // Eight places of code and one of check digit fill the nine: code 1234567 with digit 8
            // gives 12345678. Only the code is marked Recusado for a blank; its digit is not.
            return cnab::numeroEmPartes({{codigo, "CodigoCedente", 8, cnab::Branco::Recusado},
                                         {cedente.DigitoCodigoCedente, "DigitoCodigoCedente", 1}});
        }),
        rec::blank<Ctx>(41, 6),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::lit<Ctx>(77, "756BANCOOBCED"),
        rec::blank<Ctx>(90, 5),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::field<Ctx>(101, 7, Number, "NumeroRemessa", [](const Ctx &c) -> V { return c.lote.NumeroRemessa; }),
        rec::blank<Ctx>(108, 287),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

// Fields made with rec::payee read the title's payee alone; what depends on the title, the batch
// or the line number goes in rec::field. Keep that split, because write is also given the payee
// and a PayeeLine that lasts from one title to the next.
const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("756 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::payee<Ctx>(2, 2, Number, "Cedente.TipoInscricao", [](const Ctx &c) -> V {
            // The default repeats the code of tiOutro, so a type outside the table is written as a
            // company too.
            return lookup(kInscricoesCedente, c.t.Cedente().TipoInscricao, u"02");
        }),
        rec::payee<Ctx>(4, 14, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::payee<Ctx>(18, 5, Number, "CodigoAgencia", &agenciaComDigito),
        rec::payee<Ctx>(23, 9, Number, "NumeroConta", [](const Ctx &c) -> V {
            const TgbContaBancaria &b = c.t.Cedente().ContaBancaria();
            // Eight places of account and one of check digit make up places 23 to 31.
            return cnab::numeroEmPartes({{ExtrairDigitos(b.NumeroConta), "NumeroConta", 8},
                                         {b.DigitoConta, "DigitoConta", 1}});
        }),
        rec::lit<Ctx>(32, "000000"),
        rec::blank<Ctx>(38, 25),
        // The number's digits and its check digit: the last eleven digits, then the digit.
        rec::field<Ctx>(63, 11, Number, "NossoNumero", [](const Ctx &c) -> V { return V::digitsOf(c.t.NossoNumero); }),
        rec::field<Ctx>(74, 1, Number, "DigitoNossoNumero", [](const Ctx &c) -> V {
            // Computed from the title, not read from it. With agency 0001, payee code 12345 and
            // its digit 6, and number 0000001, the weighted sum is 3 + 6 + 15 + 28 + 27 + 2 + 3 +
            // 7 = 91; the remainder by 11 is 3, so the digit is 8.
            return V(comum::textoDigito(digitoNossoNumero(c.t)));
        }),
        rec::lit<Ctx>(75, "01"),
        rec::lit<Ctx>(77, "00"),
        rec::blank<Ctx>(79, 7),
        rec::zeros<Ctx>(86, 16),
        rec::blank<Ctx>(102, 4),
        rec::field<Ctx>(106, 1, AsStored, "EmissaoBoleto", &emissao),
        rec::field<Ctx>(107, 2, Number, "Carteira", [](const Ctx &c) -> V { return ExtrairDigitos(c.t.Carteira); }),
        rec::field<Ctx>(109, 2, AsStored, "TipoOcorrencia", [](const Ctx &c) -> V { return lookup(kComandos, c.t.TipoOcorrencia, u"01"); }),
        rec::field<Ctx>(111, 10, Number, "NossoNumero", [](const Ctx &c) -> V { return V::digitsOf(c.t.NossoNumero); }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::payee<Ctx>(140, 3, Number, "Banco.Codigo", [](const Ctx &c) -> V {
            // GerarRemessaCNAB400 puts the title through verificarBanco with kCodigo before this
            // line is written.
            return V::digitsOf(c.t.Cedente().ContaBancaria().Banco.Codigo());
        }),
        rec::payee<Ctx>(143, 5, Number, "CodigoAgencia", &agenciaComDigito),
        rec::field<Ctx>(148, 2, AsStored, "EspecieDocumento", [](const Ctx &c) -> V { return lookup(kEspecies, c.t.EspecieDocumento, u"01"); }),
        rec::field<Ctx>(150, 1, AsStored, "AceiteDocumento", [](const Ctx &c) -> V { return c.t.AceiteDocumento == adSim ? u"1" : u"0"; }),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::lit<Ctx>(157, "00"),
        rec::field<Ctx>(159, 2, AsStored, "CodigoJuros", [](const Ctx &c) -> V { return c.t.ValorMoraJuros > 0 ? u"01" : u"00"; }),
        // Percentages with four decimals: the interest of a day times 30 (wide, so that a rate the
        // field cannot hold is named as it is), and the fine.
        rec::field<Ctx>(161, 6, Number, "ValorMoraJuros", [](const Ctx &c) -> V {
            // The cast comes before the product, so the multiplication itself is done in the wide
            // type. A stored 333 (0.0333% a day) gives 9990, or 0.9990% a month. The six places
            // hold up to 999999, so 33333 still fits as 999990 and 33334 does not.
            return static_cast<cnab::Int128>(c.t.ValorMoraJuros) * 30;
        }),
        rec::field<Ctx>(167, 6, Number, "ValorMoraMulta", [](const Ctx &c) -> V { return c.t.ValorMoraMulta; }),
        rec::field<Ctx>(173, 1, AsStored, "EmissaoBoleto", &emissao),
        rec::field<Ctx>(174, 6, DdmmyyOrZeros, "DataDesconto", [](const Ctx &c) -> V { return c.t.DataDesconto; }),
        rec::field<Ctx>(180, 13, Cents, "ValorDesconto", [](const Ctx &c) -> V { return c.t.ValorDesconto; }),
        rec::lit<Ctx>(193, "9"),
        rec::field<Ctx>(194, 12, Cents, "ValorIOF", [](const Ctx &c) -> V { return c.t.ValorIOF; }),
        rec::field<Ctx>(206, 13, Cents, "ValorAbatimento", [](const Ctx &c) -> V { return c.t.ValorAbatimento; }),
        rec::field<Ctx>(219, 2, AsStored, "Sacado.TipoInscricao", [](const Ctx &c) -> V { return lookup(kInscricoesSacado, c.t.Sacado.TipoInscricao, u"99"); }),
        rec::field<Ctx>(221, 14, Number, "Sacado.NumeroCPFCGC", &comum::sacado::documento<Ctx>),
        rec::field<Ctx>(235, 40, Text, "Sacado.Nome", &comum::sacado::nome<Ctx>),
        rec::field<Ctx>(275, 37, Text, "Sacado.Endereco", &comum::sacado::endereco<Ctx>),
        rec::field<Ctx>(312, 15, Text, "Sacado.Endereco.Bairro", &comum::sacado::bairro<Ctx>),
        rec::field<Ctx>(327, 8, Text, "Sacado.Endereco.CEP", &comum::sacado::cep<Ctx>),
        rec::field<Ctx>(335, 15, Text, "Sacado.Endereco.Cidade", &comum::sacado::cidade<Ctx>),
        rec::field<Ctx>(350, 2, Text, "Sacado.Endereco.Estado", &comum::sacado::estado<Ctx>),
        rec::blank<Ctx>(352, 40),
        rec::field<Ctx>(392, 2, Number, "DiasProtesto", [](const Ctx &c) -> V {
            // A protest date on or before the due date gives 0 here, the same as no date.
            return protesta(c.t) ? cnab::diasAteProtesto(c.t) : 0;
        }),
        rec::blank<Ctx>(394, 1),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

} // namespace

// The trailer is a template from Comum; the instance listed is the one for this file's Ctx, which
// GerarRemessaCNAB400 writes.
QList<const RecordLayout *> layouts400()
{
    return {&header(), &detalhe(), &comum::trailer400<Ctx>()};
}

// Line numbers are taken from the size of remessa, so the lines must be appended in file order,
// one at a time. A title can be refused halfway through, so the list is complete only after a
// return of true.
bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa)
{
    // A line left in the list would shift the number of each detail and of the trailer.
    remessa.clear();
    // The first title supplies the payee for the header, while each detail takes the payee of its
    // own title.
    TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    remessa.reserve(lote.Titulos.size() + 2);
    remessa.append(header().write({primeiro, lote, 1}));
    // Declared outside the loop so that it lasts across titles; write gets it together with the
    // payee of the current one.
    Record<Ctx>::PayeeLine doCedente;
    for (TgbTitulo &t : lote.Titulos) {
        // Both tests come before the append, so a refused title leaves no line of its own.
        cnab::verificarBanco(t, kCodigo, GetNomeBanco());
        // Trimmed, so that a document made only of spaces is refused like an empty one.
        if (QStringView(t.Sacado.NumeroCPFCGC).trimmed().isEmpty())
            cnab::falhar(QStringLiteral("Sacado não possui CNPJ ou CPF: ") + t.Sacado.Nome);
        remessa.append(detalhe().write({t, lote, static_cast<int>(remessa.size() + 1)}, &t.Cedente(), doCedente));
    }
    remessa.append(comum::trailer400<Ctx>().write({primeiro, lote, static_cast<int>(remessa.size() + 1)}));
    return true;
}

} // namespace orv::banco756
