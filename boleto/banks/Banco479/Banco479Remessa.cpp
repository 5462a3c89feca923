// Bank 479 CNAB400 remittance: header, one detail per title, trailer. The bank's detail lists
// 384 characters; the usual CNAB400 positions place the other 16: the carteira's "3" at 108
// right before the command, the interest of a day at 161-173, a 40-character address and 41
// blanks before "07" at 393-394.
#include "boleto/banks/Banco479/Banco479.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Detalhe400.h"
#include "boleto/banks/Comum/Trailer400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco479 {
namespace {

using enum CnabFormat;
using V = FieldValue;

using Ctx = cnab::LinhaSimples;

// The commands this bank takes. There is no catch-all entry: a command missing here makes comando
// fail, so a new one needs its line in this table first.
constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarNumeroControle, u"08"},
    {toRemessaProtestar, u"09"},
    {toRemessaDispensarJuros, u"14"},
    {toRemessaCancelarInstrucaoProtesto, u"18"},
    {toRemessaConcederDesconto, u"71"},
    {toRemessaCancelarDesconto, u"72"},
    {toRemessaAlterarVencimento, u"74"},
};

// School fees and receipts share "RE". A kind missing here is written as "OT" by the detail, so
// unlike a command it does not stop the remittance.
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edDuplicataMercantil, u"DM"}, {edDuplicataServico, u"DS"}, {edMensalidadeEscolar, u"RE"},
    {edRecibo, u"RE"},             {edNotaDebito, u"ND"},       {edNotaSeguro, u"NS"},
};

// The null pointer marks a command the table lacks, which no real code can be mistaken for. The
// code after the test uses the pointer as it is, so falhar must not return.
V comando(const Ctx &c)
{
    const char16_t *codigo = lookup(kComandos, c.t.TipoOcorrencia, static_cast<const char16_t *>(nullptr));
    if (!codigo)
        cnab::falhar(QStringLiteral("Ocorrência não disponível para %1").arg(GetNomeBanco()));
    return codigo;
}

// Street, number, complement and, after a dash, the district.
V endereco(const Ctx &c)
{
    // The outer QString makes one finished string of the joined parts before it becomes a
    // FieldValue; with Qt's string builder the + alone would give an unfinished expression.
    return QString(comum::enderecoSacado(c.t) + QStringLiteral(" - ") + c.t.Sacado.Endereco.Bairro);
}

// The record is built on the first call and kept until the program ends, so layouts() and
// GerarRemessa share the same object. Positions count from 1 and each field begins where the one
// before it ends: 30 + 8 = 38, 38 + 9 = 47, 47 + 30 = 77. The last field, six columns from 395,
// closes the line at 400. A changed width moves everything after it.
const Record<Ctx> &header()
{
    static const Record<Ctx> r("479 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::lit<Ctx>(12, "COBRANCA       "),
        rec::lit<Ctx>(27, "001"),
        rec::field<Ctx>(30, 8, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::blank<Ctx>(38, 9),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::lit<Ctx>(77, "479"),
        rec::lit<Ctx>(80, "BANKBOSTON     "),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::lit<Ctx>(101, "01600BPI"),
        rec::blank<Ctx>(109, 91),
        rec::zeros<Ctx>(200, 8),
        rec::blank<Ctx>(208, 187),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

// The inscriptions as their digits: typed with dots and dashes, a CNPJ would lose its first
// digits to them.
const Record<Ctx> &detalhe()
{
    // SeuNumero goes out twice, in 25 columns at 38 and in 10 at 111. The discount at 72 has nine
    // columns of cents, room for 9999999.99 at most. ORV_DESCONTO_DETALHE_400 has to fill the 45
    // columns from 174 to 218, between the end of the daily interest (161 + 13 = 174) and the
    // payer's inscription at 219.
    static const Record<Ctx> r("479 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::payee<Ctx>(2, 2, Number, "Cedente.TipoInscricao", &comum::cedente::inscricao400<Ctx>),
        rec::payee<Ctx>(4, 14, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::blank<Ctx>(18, 20),
        rec::field<Ctx>(38, 25, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(63, 9, Number, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),
        rec::field<Ctx>(72, 9, Cents, "ValorDesconto", &comum::detalhe400::valorDesconto<Ctx>),
        rec::blank<Ctx>(81, 1),
        rec::lit<Ctx>(82, "R$  "),
        rec::blank<Ctx>(86, 22),
        rec::lit<Ctx>(108, "3"),
        rec::field<Ctx>(109, 2, Text, "TipoOcorrencia", &comando),
        rec::field<Ctx>(111, 10, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::payee<Ctx>(140, 3, Number, "Banco.Codigo", &comum::cedente::banco<Ctx>),
        rec::zeros<Ctx>(143, 5),
        rec::field<Ctx>(148, 2, Text, "EspecieDocumento", [](const Ctx &c) -> V { return lookup(kEspecies, c.t.EspecieDocumento, u"OT"); }),
        rec::lit<Ctx>(150, "N"),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::lit<Ctx>(157, "00"),
        rec::blank<Ctx>(159, 2),
        rec::field<Ctx>(161, 13, Cents, "ValorMoraJuros", [](const Ctx &c) -> V { return c.t.ValorMoraJuros; }),
        // A title without a discount date has zeros there, not a made-up date.
        ORV_DESCONTO_DETALHE_400(Ctx),
        rec::field<Ctx>(219, 2, Number, "Sacado.TipoInscricao", &comum::detalhe400::sacadoInscricao<Ctx>),
        rec::field<Ctx>(221, 14, Number, "Sacado.NumeroCPFCGC", &comum::sacado::documento<Ctx>),
        rec::field<Ctx>(235, 40, Text, "Sacado.Nome", &comum::sacado::nome<Ctx>),
        rec::field<Ctx>(275, 40, Text, "Sacado.Endereco", &endereco),
        rec::blank<Ctx>(315, 12),
        rec::field<Ctx>(327, 8, LeftZero, "Sacado.Endereco.CEP", &comum::sacado::cep<Ctx>),
        rec::field<Ctx>(335, 15, Text, "Sacado.Endereco.Cidade", &comum::sacado::cidade<Ctx>),
        rec::field<Ctx>(350, 2, RightSpace, "Sacado.Endereco.Estado", &comum::sacado::estado<Ctx>),
        rec::blank<Ctx>(352, 41),
        rec::lit<Ctx>(393, "07"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

} // namespace

// The pointers lead to the static records above: they stay valid after the call, and the caller
// must not delete them.
QList<const RecordLayout *> layouts()
{
    return {&header(), &detalhe(), &comum::trailer400<Ctx>()};
}

// The list is emptied before the layout is tested, so a refused batch leaves no lines of an
// earlier remittance behind. Another layout is an error here, while Bank 748 just returns false
// for it.
bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    remessa.clear();
    if (lote.LayoutArquivo != laCNAB400)
        cnab::falhar(u"CNAB400 é o único layout de cobrança disponível para o banco 479 - Bank Boston");
    // The frame receives the same three records that layouts() publishes, so the published layout
    // and the written file cannot drift apart.
    return cnab::gerarRemessaSimples<Ctx>(lote, remessa, header(), detalhe(), comum::trailer400<Ctx>(), kCodigo, GetNomeBanco());
}

} // namespace orv::banco479
