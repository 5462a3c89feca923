// Bank 389 CNAB400 remittance: header, one registration per title, trailer; written whatever
// the batch's layout. A FAIXA rewrite of the nosso número is in place when the number is
// written.
#include "boleto/banks/Banco389/Banco389.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Detalhe400.h"
#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Trailer400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/Titulo.h"

namespace orv::banco389 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// Writes the batch as CNAB400 lines from field tables whose getters read a Ctx of title, batch and
// line number. The header and detail tables are this bank's own, while the trailer is a shared one
// instantiated for the same Ctx. GerarRemessa works on the batch's own titles, so a nosso número
// rewritten on the way stays rewritten in them afterwards. The detail computes its check digit
// from the title as it stands, which is why the rewrite has to precede the line.
struct Ctx
{
    TgbTitulo &t;
    const TgbLoteCobranca &lote;
    int numero;   // the record's line number
};

const Record<Ctx> &header()
{
    // The spaces inside the literals count as width: "COBRANCA" is padded to 15 characters to
    // reach 27, and "BANCANTIL" to 15 to reach 95. Trimming either would leave a hole before the
    // next field. The date is the batch's, so the first title supplies only payee data here.
    static const Record<Ctx> r("389 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::lit<Ctx>(12, "COBRANCA       "),
        rec::field<Ctx>(27, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(31, 15, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::blank<Ctx>(46, 1),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::field<Ctx>(77, 3, Number, "Banco.Codigo", &comum::cedente::banco<Ctx>),
        rec::lit<Ctx>(80, "BANCANTIL      "),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::blank<Ctx>(101, 281),
        rec::lit<Ctx>(382, "01600"),
        rec::blank<Ctx>(387, 3),
        // Left-aligned, a sequence of six digits would be cut into another number: refused.
        rec::field<Ctx>(390, 5, NumberLeftSpace, "SequenciaArquivo", [](const Ctx &c) -> V { return c.lote.SequenciaArquivo; }),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

const Record<Ctx> &detalhe()
{
    // The agency appears twice, at 18 among the account's fields and at 63 right before the nosso
    // número. Positions 63 to 76 thus hold the same agency and number, in the same order, that
    // digito() runs its modulo over for the digit at 77. The digit is worked out while the line is
    // written, not stored in the title. Constants at 108, 109, 148 and 150 are the same for every
    // title, whatever its own carteira, command, kind or acceptance.
    static const Record<Ctx> r("389 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::payee<Ctx>(2, 2, Number, "Cedente.TipoInscricao", &comum::cedente::inscricao400<Ctx>),
        rec::payee<Ctx>(4, 14, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::payee<Ctx>(18, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::payee<Ctx>(22, 7, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::payee<Ctx>(29, 9, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::field<Ctx>(38, 25, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::payee<Ctx>(63, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(67, 10, Number, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),
        rec::field<Ctx>(77, 1, AsStored, "DigitoNossoNumero", [](const Ctx &c) -> V { return V(comum::textoDigito(digito(c.t))); }),
        rec::blank<Ctx>(78, 5),
        rec::payee<Ctx>(83, 15, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::zeros<Ctx>(98, 10),
        rec::lit<Ctx>(108, "1"),
        rec::lit<Ctx>(109, "01"),
        rec::field<Ctx>(111, 10, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::payee<Ctx>(140, 3, Number, "Banco.Codigo", &comum::cedente::banco<Ctx>),
        rec::zeros<Ctx>(143, 5),
        rec::lit<Ctx>(148, "03"),
        rec::lit<Ctx>(150, "N"),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::lit<Ctx>(157, "0000"),
        rec::zeros<Ctx>(161, 13),
        rec::field<Ctx>(174, 6, DdmmyyOrZeros, "DataDesconto", [](const Ctx &c) -> V { return c.t.DataDesconto; }),
        // A discount without its date has no day to end on: none is written.
        rec::field<Ctx>(180, 13, Cents, "ValorDesconto", [](const Ctx &c) -> V {
            // The amount follows the date field at 174, which has zeros for a missing date: a
            // ValorDesconto of 50 with DataDesconto 0 goes out as 0.
            return c.t.DataDesconto != 0 ? c.t.ValorDesconto : 0;
        }),
        rec::zeros<Ctx>(193, 26),
        ORV_SACADO_DETALHE_400(Ctx),
        rec::blank<Ctx>(352, 42),
        rec::lit<Ctx>(394, "1"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

} // namespace

QList<const RecordLayout *> layouts()
{
    // The trailer comes from the same comum::trailer400<Ctx>() call GerarRemessa writes with, so a
    // change to Ctx must still suit that shared template.
    return {&header(), &detalhe(), &comum::trailer400<Ctx>()};
}

// The FAIXA rewrite of the nosso número comes before the line: the number and its digit are
// then the rewritten number's.
bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    // Fetched once, as the check in the loop needs the name for each title.
    const QString nome = GetNomeBanco();
    remessa.clear();
    // Its nosso número has not been through the FAIXA rule when the header is written, which does
    // no harm because the header does not carry that number.
    TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    remessa.reserve(lote.Titulos.size() + 2);
    remessa.append(header().write({primeiro, lote, 1}));
    Record<Ctx>::PayeeLine doCedente;
    for (TgbTitulo &t : lote.Titulos) {
        cnab::verificarBanco(t, kCodigo, nome);
        // With FAIXA 12, Carteira 06 and NossoNumero 123456 the title now holds 1206123456.
        // Writing the batch again gives the same number, since only the last six digits are taken
        // from it. A blank FAIXA leaves the number as it was.
        aplicarFaixa(t);
        remessa.append(detalhe().write({t, lote, static_cast<int>(remessa.size() + 1)}, &t.Cedente(), doCedente));
    }
    // Numbered like the details, from the lines already present: for two titles the list holds
    // three lines and the trailer is number 4.
    remessa.append(comum::trailer400<Ctx>().write({primeiro, lote, static_cast<int>(remessa.size() + 1)}));
    return true;
}

} // namespace orv::banco389
