// Bank 021 CNAB400 remittance: header, one detail per title, trailer; written whatever the
// batch's layout.
#include "boleto/banks/Banco021/Banco021.h"

#include "boleto/banks/Comum/Detalhe400.h"
#include "boleto/banks/Comum/Trailer400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco021 {
namespace {

using enum CnabFormat;
using V = FieldValue;

using Ctx = cnab::LinhaSimples;

// The record's number within the file, taken from the line context. Only the detail uses it here;
// the header carries its own number as the literal 000001.
V numero(const Ctx &c)
{
    return c.numero;
}

// The file header takes the payee from the title in the context, so that title's payee stands for
// the whole file. Positions count from 1 and each field starts where the one before it ends: 95 +
// 6 = 101, 101 + 294 = 395, and the last six reach 400. Changing a width means moving all that
// follows.
const Record<Ctx> &header()
{
    // Built on the first call and kept until the program ends, which is why a reference to it can
    // be returned.
    static const Record<Ctx> r("021 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::lit<Ctx>(12, "COBRANCA"),
        rec::blank<Ctx>(20, 7),
        rec::field<Ctx>(27, 10, Number, "NumeroConta", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().NumeroConta; }),
        rec::field<Ctx>(37, 1, Text, "DigitoConta", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().DigitoConta; }),
        rec::blank<Ctx>(38, 9),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", [](const Ctx &c) -> V { return c.t.Cedente().Nome; }),
        rec::field<Ctx>(77, 3, Number, "Banco.Codigo", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().Banco.Codigo(); }),
        rec::field<Ctx>(80, 8, Text, "Banco.Nome", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().Banco.Nome(); }),
        rec::blank<Ctx>(88, 7),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::blank<Ctx>(101, 294),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

// One title's line. SeuNumero goes in twice, in 25 positions at 38 and again in 10 at 111; the
// return reads back the longer one, and NossoNumero from the same 63-70. The check digits are
// passed as one number, so 0 and 5 arrive as 5 and depend on the two-place field for their zero.
// The payer macro has to cover 219-351, between the zeros at 180 and the instructions at 352.
const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("021 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::field<Ctx>(2, 2, Number, "Cedente.TipoInscricao", [](const Ctx &c) -> V { return comum::inscricao400(c.t.Cedente().TipoInscricao); }),
        rec::field<Ctx>(4, 14, Number, "Cedente.NumeroCPFCGC", [](const Ctx &c) -> V { return V::digitsOf(c.t.Cedente().NumeroCPFCGC); }),
        rec::field<Ctx>(18, 10, Number, "NumeroConta", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().NumeroConta; }),
        rec::field<Ctx>(28, 1, Text, "DigitoConta", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().DigitoConta; }),
        rec::blank<Ctx>(29, 9),
        rec::field<Ctx>(38, 25, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(63, 8, Number, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),
        rec::field<Ctx>(71, 2, Number, "DigitoNossoNumero", [](const Ctx &c) -> V { return digitosNossoNumero(c.t); }),
        rec::blank<Ctx>(73, 16),
        rec::zeros<Ctx>(89, 4),
        rec::blank<Ctx>(93, 15),
        rec::field<Ctx>(108, 1, Number, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),
        rec::lit<Ctx>(109, "01"),
        rec::field<Ctx>(111, 10, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::lit<Ctx>(127, "000"),
        rec::field<Ctx>(130, 10, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        // The title has passed the bank check: its bank's code is this one.
        rec::lit<Ctx>(140, "021"),
        rec::zeros<Ctx>(143, 5),
        rec::lit<Ctx>(148, "05"),
        rec::lit<Ctx>(150, "N"),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::lit<Ctx>(157, "00009"),
        rec::zeros<Ctx>(162, 12),
        rec::blank<Ctx>(174, 6),
        rec::zeros<Ctx>(180, 39),
        ORV_SACADO_DETALHE_400(Ctx),
        // The lines as one text: each line break (CR LF) becomes two blanks.
        rec::field<Ctx>(352, 40, Text, "Instrucoes", [](const Ctx &c) -> V { return c.t.Instrucoes().join(u"\r\n"); }),
        rec::lit<Ctx>(392, "000"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &numero),
    });
    return r;
}

} // namespace

// The pointers stay valid because each record is a static object. header() and detalhe() are the
// very records GerarRemessa writes with, so a change to a layout shows in both places.
QList<const RecordLayout *> layouts()
{
    return {&header(), &detalhe(), &comum::trailer400<Ctx>()};
}

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    // The bank code passed here is the one that the detail's literal "021" relies on having been
    // checked.
    return cnab::gerarRemessaSimples<Ctx>(lote, remessa, header(), detalhe(), comum::trailer400<Ctx>(), kCodigo, GetNomeBanco());
}

} // namespace orv::banco021
