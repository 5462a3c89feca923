// Bank 336 CNAB400 remittance: header, one detail per title, trailer.
#include "boleto/banks/Banco336/Banco336.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Inscricoes.h"
#include "boleto/banks/Comum/Sacado.h"
#include "boleto/banks/Comum/Trailer400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"

namespace orv::banco336 {
namespace {

using enum CnabFormat;
using V = FieldValue;

using Ctx = cnab::LinhaSimples;

// The commands this remittance can send. A type missing here has no default code: comando fails
// for it, so a new command must be added to this table before a title can use it.
constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"10"},
};

// Unlike the commands, a kind missing here does not fail: the detail writes "99" for it.
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edDuplicataMercantil, u"01"}, {edDuplicataServico, u"02"}, {edNotaPromissoria, u"03"},
    {edNotaSeguro, u"04"},         {edRecibo, u"05"},           {edLetraCambio, u"06"},
    {edCheque, u"10"},             {edMensalidadeEscolar, u"12"}, {edNotaDebito, u"13"},
};

// A protest date of 0, or one on or before the due date, means no protest. The answer affects just
// the day count at column 392, because the instruction columns 157 to 160 are fixed at "0000".
bool protesta(const TgbTitulo &t)
{
    return t.DataProtesto != 0 && t.DataVencimento < t.DataProtesto;
}

// The null fallback tells a missing command apart from a real code. It must be caught before the
// return, or the field would receive a null text instead of a command; the message names the title
// by nosso número and SeuNumero.
V comando(const Ctx &c)
{
    const char16_t *codigo = lookup(kComandos, c.t.TipoOcorrencia, static_cast<const char16_t *>(nullptr));
    if (!codigo)
        cnab::falhar(cnab::kOcorrenciaInvalida.toString().arg(c.t.NossoNumero, c.t.SeuNumero));
    return codigo;
}

// Adapts the digit rule to a field getter. The call needs its namespace in front: inside this
// unnamed namespace the plain name finds this very function, which takes a Ctx, and hides the one
// that takes a title. For the same reason the plain name in detalhe() refers to this one.
V digitoNossoNumero(const Ctx &c)
{
    return V(comum::textoDigito(banco336::digitoNossoNumero(c.t)));
}

// Code and digit fill the header field's 12 columns, 11 for the code and 1 for the digit, and a
// blank code is refused. The barcode's free field starts with the same code and digit in twelve
// digits.
V codigoCedente(const Ctx &c)
{
    const TgbCedente &cedente = c.t.Cedente();
    return cnab::numeroEmPartes({{cedente.CodigoCedente, "CodigoCedente", 11, cnab::Branco::Recusado},
                                 {cedente.DigitoCodigoCedente, "DigitoCodigoCedente", 1}});
}

// Each entry must start where the one before it ends: the blanks at 121 run for 266 columns, up to
// the remittance number at 387, whose 8 columns lead to the sequence number at 395. The bank's
// code is a literal here, not read from the payee's account.
const Record<Ctx> &header()
{
    static const Record<Ctx> r("336 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::lit<Ctx>(12, "COBRANCA"),
        rec::blank<Ctx>(20, 7),
        rec::field<Ctx>(27, 12, Number, "CodigoCedente", &codigoCedente),
        rec::blank<Ctx>(39, 8),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", [](const Ctx &c) -> V { return c.t.Cedente().Nome; }),
        rec::lit<Ctx>(77, "336"),
        rec::blank<Ctx>(80, 15),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::blank<Ctx>(101, 8),
        rec::zeros<Ctx>(109, 12),
        rec::blank<Ctx>(121, 266),
        rec::field<Ctx>(387, 8, Number, "NumeroRemessa", [](const Ctx &c) -> V { return c.lote.NumeroRemessa; }),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

// The payee's registration and account stand in columns 2 to 29, where the return's lerCedente
// reads them back; SeuNumero at 38 is read back too. DataMulta is the day after the due date and
// is written even when the title has no fine, in which case column 382 holds "0". Unlike bank 237,
// the nosso número and its digit go out whoever issues the slip.
const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("336 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::payee<Ctx>(2, 2, Number, "Cedente.TipoInscricao", [](const Ctx &c) -> V { return comum::inscricao400(c.t.Cedente().TipoInscricao); }),
        rec::payee<Ctx>(4, 14, Number, "Cedente.NumeroCPFCGC", [](const Ctx &c) -> V { return V::digitsOf(c.t.Cedente().NumeroCPFCGC); }),
        rec::payee<Ctx>(18, 12, Text, "NumeroConta", [](const Ctx &c) -> V {
            const TgbContaBancaria &conta = c.t.Cedente().ContaBancaria();
            // The account is stripped to its digits first, so "12.345" counts as 12345, and the
            // check digit follows it. On the way back lerCedente takes the last character of this
            // field as the digit, so the digit must stay last.
            return cnab::numeroEmPartes({{ExtrairDigitos(conta.NumeroConta), "NumeroConta", 11},
                                         {conta.DigitoConta, "DigitoConta", 1}});
        }),
        rec::blank<Ctx>(30, 8),
        rec::field<Ctx>(38, 25, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(63, 11, Number, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),
        rec::field<Ctx>(74, 1, Text, "DigitoNossoNumero", &digitoNossoNumero),
        rec::blank<Ctx>(75, 8),
        rec::lit<Ctx>(83, "336"),
        rec::blank<Ctx>(86, 21),
        rec::field<Ctx>(107, 2, Number, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),
        rec::field<Ctx>(109, 2, AsStored, "TipoOcorrencia", &comando),
        rec::field<Ctx>(111, 10, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::blank<Ctx>(140, 8),
        rec::field<Ctx>(148, 2, AsStored, "EspecieDocumento", [](const Ctx &c) -> V { return lookup(kEspecies, c.t.EspecieDocumento, u"99"); }),
        rec::field<Ctx>(150, 1, AsStored, "AceiteDocumento", [](const Ctx &c) -> V { return c.t.AceiteDocumento == adSim ? u"A" : u"N"; }),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::lit<Ctx>(157, "0000"),
        rec::field<Ctx>(161, 13, Number, "ValorMoraJuros", [](const Ctx &c) -> V {
            // Written as a plain number because the product is already in cents when the rate is a
            // per cent: 500.00 times 0.02 is 10, that is, 0.10 of interest.
            return cnab::productRounded(c.t.ValorDocumento, c.t.ValorMoraJuros);
        }),
        rec::field<Ctx>(174, 6, DdmmyyOrZeros, "DataDesconto", [](const Ctx &c) -> V { return c.t.DataDesconto; }),
        rec::field<Ctx>(180, 13, Cents, "ValorDesconto", [](const Ctx &c) -> V { return c.t.ValorDesconto; }),
        rec::field<Ctx>(193, 6, Ddmmyy, "DataMulta", [](const Ctx &c) -> V { return c.t.DataVencimento + 1; }),
        rec::blank<Ctx>(199, 7),
        rec::field<Ctx>(206, 13, Cents, "ValorAbatimento", [](const Ctx &c) -> V { return c.t.ValorAbatimento; }),
        rec::field<Ctx>(219, 2, AsStored, "Sacado.TipoInscricao", [](const Ctx &c) -> V { return comum::inscricao400(c.t.Sacado.TipoInscricao); }),
        rec::field<Ctx>(221, 14, Number, "Sacado.NumeroCPFCGC", [](const Ctx &c) -> V { return V::digitsOf(c.t.Sacado.NumeroCPFCGC); }),
        rec::field<Ctx>(235, 40, Text, "Sacado.Nome", [](const Ctx &c) -> V { return c.t.Sacado.Nome; }),
        rec::field<Ctx>(275, 40, Text, "Sacado.Endereco", &comum::sacado::endereco<Ctx>),
        rec::field<Ctx>(315, 12, Text, "Sacado.Endereco.Bairro", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.Bairro; }),
        rec::field<Ctx>(327, 8, LeftZero, "Sacado.Endereco.CEP", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.CEP(); }),
        rec::field<Ctx>(335, 15, Text, "Sacado.Endereco.Cidade", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.Cidade; }),
        rec::field<Ctx>(350, 2, Text, "Sacado.Endereco.Estado", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.Estado(); }),
        rec::blank<Ctx>(352, 30),
        // The fine: "2" and the rate in whole per cent; a rate of 100 % has no room.
        rec::field<Ctx>(382, 1, AsStored, "ValorMoraMulta", [](const Ctx &c) -> V { return c.t.ValorMoraMulta > 0 ? u"2" : u"0"; }),
        rec::field<Ctx>(383, 2, Number, "ValorMoraMulta", [](const Ctx &c) -> V {
            // Multiplying by the currency scale, which stands for 1, leaves the rate as it is and
            // rounds it to a whole number: 2 % gives 2, written as 02, and 2.3 % gives 02 as well.
            // This differs from bank 237, which keeps two decimals of the rate.
            return c.t.ValorMoraMulta > 0 ? cnab::productRounded(c.t.ValorMoraMulta, kCurrencyScale) : 0;
        }),
        rec::blank<Ctx>(385, 1),
        rec::field<Ctx>(386, 6, DdmmyyOrZeros, "DataMoraJuros", [](const Ctx &c) -> V { return c.t.DataMoraJuros; }),
        rec::field<Ctx>(392, 2, Number, "DiasProtesto", [](const Ctx &c) -> V {
            // The test comes first so that a title without a protest date gives 0 instead of a
            // count of days from an empty date.
            return protesta(c.t) ? cnab::diasAteProtesto(c.t) : 0;
        }),
        rec::blank<Ctx>(394, 1),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", [](const Ctx &c) -> V { return c.numero; }),
    });
    return r;
}

} // namespace

// The pointers lead to function statics that last until the program ends; the caller must not
// delete them.
QList<const RecordLayout *> layouts()
{
    return {&header(), &detalhe(), &comum::trailer400<Ctx>()};
}

// The frame writes the file from the same three records that layouts() lists, so the two cannot
// drift apart.
bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    return cnab::gerarRemessaSimples400<Ctx>(lote, remessa, header(), detalhe(), comum::trailer400<Ctx>(), kCodigo,
                                             GetNomeBanco());
}

} // namespace orv::banco336
