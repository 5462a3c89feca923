// Bank 001 CNAB400 remittance: header, one detail per title, trailer.
#include "boleto/banks/Banco001/Banco001.h"

#include "boleto/banks/Comum/Detalhe400.h"
#include "boleto/banks/Comum/Sacado.h"
#include "boleto/banks/Comum/Trailer400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco001 {
namespace {

using enum CnabFormat;
using V = FieldValue;

using Ctx = cnab::LinhaSimples;

// Command codes for columns 109 and 110 of the detail. An occurrence missing from this table is
// written as 00, whereas the CNAB240 writer stops on one it has no command for. A new occurrence
// therefore needs its row here as well as in the shared CNAB240 table.
constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaDebitarEmConta, u"03"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaAlterarNumeroControle, u"07"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"10"},
    {toRemessaDispensarJuros, u"11"},
    {toRemessaAlterarNomeEnderecoSacado, u"12"},
};

// Document kinds for columns 148 and 149. A kind not listed goes out as 00, which differs from
// edOutros with its 99. An insurance policy has its own code 15 in this format, while segment P of
// CNAB240 gives it 99.
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edDuplicataMercantil, u"01"}, {edNotaPromissoria, u"02"},     {edNotaSeguro, u"03"},
    {edRecibo, u"05"},             {edLetraCambio, u"08"},         {edWarrant, u"09"},
    {edCheque, u"10"},             {edDuplicataServico, u"12"},    {edNotaDebito, u"13"},
    {edApoliceSeguro, u"15"},      {edDividaAtivaUniao, u"25"},    {edDividaAtivaEstado, u"26"},
    {edDividaAtivaMunicipio, u"27"}, {edOutros, u"99"},
};

// Two-digit values, as the detail gives the type two columns; the CNAB240 headers use a single
// column and a different function.
constexpr CodePair<TTipoInscricao, const char16_t *> kInscricoes[] = {
    {tiPessoaFisica, u"01"}, {tiPessoaJuridica, u"02"}, {tiOutro, u"03"}};

// Serves both the payee at column 2 and the payer at column 219, so the two follow one rule. A
// type outside the table becomes 03, the same as tiOutro.
V inscricao(TTipoInscricao tipo)
{
    return lookup(kInscricoes, tipo, u"03");
}

// The first line of the file, 400 columns wide and numbered by the constant 000001. A literal
// takes as many columns as it has characters: the 11 of the first one lead to column 12, and the
// 15 of the bank name at 80 lead to the date at 95. Changing a text's length shifts what must
// follow.
const Record<Ctx> &header()
{
    // The date is the title's DataProcessamento, not the batch's DataArquivo that the CNAB240
    // headers use; the sequence number does come from the batch.
    static const Record<Ctx> r("001 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::lit<Ctx>(12, "COBRANCA"),
        rec::blank<Ctx>(20, 7),
        rec::field<Ctx>(27, 4, RightSpace, "CodigoAgencia", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().CodigoAgencia; }),
        rec::field<Ctx>(31, 1, RightSpace, "DigitoAgencia", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().DigitoAgencia; }),
        rec::field<Ctx>(32, 15, Text, "CodigoCedente", [](const Ctx &c) -> V { return c.t.Cedente().CodigoCedente; }),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", [](const Ctx &c) -> V { return c.t.Cedente().Nome; }),
        rec::field<Ctx>(77, 3, Number, "Banco.Codigo", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().Banco.Codigo(); }),
        rec::lit<Ctx>(80, "BANCO DO BRASIL"),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataProcessamento", [](const Ctx &c) -> V { return c.t.DataProcessamento; }),
        rec::field<Ctx>(101, 7, Number, "SequenciaArquivo", [](const Ctx &c) -> V { return c.lote.SequenciaArquivo; }),
        rec::blank<Ctx>(108, 287),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

// One line per title, with payee, title and payer data in 400 columns. The shared discount group
// has to fill columns 174 to 218 exactly, since the interest value ends at 173 and the payer's
// type starts at 219. When a field is widened, a neighbour must give up the same number of
// columns, so that the line number stays at 395.
const Record<Ctx> &detalhe()
{
    // The 019 at column 86 is fixed and does not follow the VARIACAO parameter, which only the
    // CNAB240 writer reads. Acceptance is A for adSim and N for every other value. The line number
    // at the end comes from the context, not from the title.
    static const Record<Ctx> r("001 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::payee<Ctx>(2, 2, Number, "Cedente.TipoInscricao", [](const Ctx &c) -> V { return inscricao(c.t.Cedente().TipoInscricao); }),
        rec::payee<Ctx>(4, 14, Number, "Cedente.NumeroCPFCGC", [](const Ctx &c) -> V { return V::digitsOf(c.t.Cedente().NumeroCPFCGC); }),
        rec::payee<Ctx>(18, 4, Number, "CodigoAgencia", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().CodigoAgencia; }),
        rec::payee<Ctx>(22, 1, Number, "DigitoAgencia", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().DigitoAgencia; }),
        rec::payee<Ctx>(23, 15, Text, "CodigoCedente", [](const Ctx &c) -> V { return c.t.Cedente().CodigoCedente; }),
        rec::payee<Ctx>(38, 25, Text, "DigitoCodigoCedente", [](const Ctx &c) -> V { return c.t.Cedente().DigitoCodigoCedente; }),
        rec::field<Ctx>(63, 16, LeftZero, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),
        rec::blank<Ctx>(79, 4),
        rec::lit<Ctx>(83, "AI "),
        rec::lit<Ctx>(86, "019"),
        rec::lit<Ctx>(89, "0"),
        rec::lit<Ctx>(90, "00000"),
        rec::lit<Ctx>(95, "0"),
        rec::lit<Ctx>(96, "000000"),
        rec::blank<Ctx>(102, 5),
        rec::field<Ctx>(107, 2, Text, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),
        rec::field<Ctx>(109, 2, Number, "TipoOcorrencia", [](const Ctx &c) -> V { return lookup(kComandos, c.t.TipoOcorrencia, u"00"); }),
        rec::field<Ctx>(111, 10, Text, "NumeroDocumento", [](const Ctx &c) -> V { return c.t.NumeroDocumento; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::payee<Ctx>(140, 3, Number, "Banco.Codigo", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().Banco.Codigo(); }),
        rec::lit<Ctx>(143, "0000"),
        rec::lit<Ctx>(147, "0"),
        rec::field<Ctx>(148, 2, Number, "EspecieDocumento", [](const Ctx &c) -> V { return lookup(kEspecies, c.t.EspecieDocumento, u"00"); }),
        rec::field<Ctx>(150, 1, Text, "AceiteDocumento", [](const Ctx &c) -> V { return c.t.AceiteDocumento == adSim ? u"A" : u"N"; }),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::lit<Ctx>(157, "00"),
        rec::lit<Ctx>(159, "00"),
        rec::field<Ctx>(161, 13, Cents, "ValorMoraJuros", [](const Ctx &c) -> V { return c.t.ValorMoraJuros; }),
        ORV_DESCONTO_DETALHE_400(Ctx),
        rec::field<Ctx>(219, 2, Number, "Sacado.TipoInscricao", [](const Ctx &c) -> V { return inscricao(c.t.Sacado.TipoInscricao); }),
        rec::field<Ctx>(221, 14, Number, "Sacado.NumeroCPFCGC", [](const Ctx &c) -> V { return V::digitsOf(c.t.Sacado.NumeroCPFCGC); }),
        rec::field<Ctx>(235, 37, Text, "Sacado.Nome", [](const Ctx &c) -> V { return c.t.Sacado.Nome; }),
        rec::blank<Ctx>(272, 3),
        rec::field<Ctx>(275, 37, Text, "Sacado.Endereco", &comum::sacado::endereco<Ctx>),
        rec::blank<Ctx>(312, 15),
        rec::field<Ctx>(327, 8, LeftZero, "Sacado.Endereco.CEP", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.CEP(); }),
        rec::field<Ctx>(335, 15, Text, "Sacado.Endereco.Cidade", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.Cidade; }),
        rec::field<Ctx>(350, 2, RightSpace, "Sacado.Endereco.Estado", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.Estado(); }),
        rec::blank<Ctx>(352, 43),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", [](const Ctx &c) -> V { return c.numero; }),
    });
    return r;
}

} // namespace

// Returns the same static header and detail objects that GerarRemessaCNAB400 writes with, so a
// check over this list tests the layouts in real use. The trailer is a shared template,
// instantiated for this context type; the writer must use the same instantiation for that to hold.
QList<const RecordLayout *> layouts400()
{
    return {&header(), &detalhe(), &comum::trailer400<Ctx>()};
}

// Supplies the three layouts, the bank code and the name, and leaves the walk over the titles to
// the shared routine, whose result is returned unchanged. That fits a format with one line per
// title; the CNAB240 writer has its own loop because each title needs three numbered segments.
bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa)
{
    return cnab::gerarRemessaSimples<Ctx>(lote, remessa, header(), detalhe(), comum::trailer400<Ctx>(), kCodigo, GetNomeBanco());
}

} // namespace orv::banco001
