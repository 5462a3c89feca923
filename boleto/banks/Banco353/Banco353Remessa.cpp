// Bank 353 CNAB400 remittance: header, one detail per title, trailer with the count of titles
// and their total. The detail and the trailer keep the positions of bank 033's records.
#include "boleto/banks/Banco353/Banco353.h"

#include "boleto/banks/Banco033/Banco033.h"
#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Detalhe400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco353 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// Turns a batch into CNAB400 lines through three field tables, in which a field has a start
// position, a width and, unless it is constant, a getter that reads a Ctx. GerarRemessaCNAB400
// fills a Ctx for each line with a title, the batch and the line number, and appends header,
// details and trailer in that order. Line numbers come from the length of the list being built, so
// lines must be appended as they are written. layouts() exposes the same tables the writer uses.
struct Ctx
{
    TgbTitulo &t;
    const TgbLoteCobranca &lote;
    int numero;          // the record's line number
};

const Record<Ctx> &header()
{
    // Built on the first call and reused afterwards. Positions count from 1 and a field starts
    // where the one before it ends: "01REMESSA01" takes 1 to 11, "COBRANCA" 12 to 19, the blanks
    // 20 to 26. The closing six characters at 395 bring the line to 400, so a changed width means
    // moving its neighbours too.
    static const Record<Ctx> r("353 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::lit<Ctx>(12, "COBRANCA"),
        rec::blank<Ctx>(20, 7),
        rec::field<Ctx>(27, 3, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(30, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(31, 7, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::field<Ctx>(38, 1, Text, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::field<Ctx>(39, 8, Text, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::field<Ctx>(77, 3, Number, "Banco.Codigo", &comum::cedente::banco<Ctx>),
        rec::lit<Ctx>(80, "SANTANDER"),
        rec::blank<Ctx>(89, 6),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataProcessamento", [](const Ctx &c) -> V { return c.t.DataProcessamento; }),
        rec::zeros<Ctx>(101, 16),
        rec::blank<Ctx>(117, 275),
        rec::field<Ctx>(392, 3, Number, "SequenciaArquivo", [](const Ctx &c) -> V { return c.lote.SequenciaArquivo; }),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

// The inscriptions, CPF and CNPJ as digits: a number typed with its dots and dashes would
// lose its first digits to them.
const Record<Ctx> &detalhe()
{
    // Fields about the payee are declared with rec::payee, those of the title with rec::field.
    // NumeroRegistro is a rec::field although its getter sits among the payee's, because it
    // changes on each line. The two ORV_ macros have to fill 174 to 351: ValorMoraJuros ends at
    // 173 (161 + 13 - 1) and the next blanks start at 352.
    static const Record<Ctx> r("353 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::payee<Ctx>(2, 2, Number, "Cedente.TipoInscricao", &comum::cedente::inscricao400<Ctx>),
        rec::payee<Ctx>(4, 14, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::payee<Ctx>(18, 3, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::payee<Ctx>(21, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::payee<Ctx>(22, 7, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::payee<Ctx>(29, 1, Text, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::payee<Ctx>(30, 8, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::field<Ctx>(38, 25, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(63, 8, Number, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),
        rec::zeros<Ctx>(71, 6),
        rec::blank<Ctx>(77, 1),
        rec::lit<Ctx>(78, "0"),
        rec::lit<Ctx>(79, "0000"),
        rec::lit<Ctx>(83, "00"),
        rec::zeros<Ctx>(85, 13),
        rec::blank<Ctx>(98, 4),
        rec::zeros<Ctx>(102, 6),
        rec::field<Ctx>(108, 1, Text, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),
        rec::field<Ctx>(109, 2, AsStored, "TipoOcorrencia", [](const Ctx &c) -> V { return banco033::comando400(c.t.TipoOcorrencia); }),
        rec::field<Ctx>(111, 10, Text, "NumeroDocumento", [](const Ctx &c) -> V { return c.t.NumeroDocumento; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::payee<Ctx>(140, 3, Number, "Banco.Codigo", &comum::cedente::banco<Ctx>),
        rec::lit<Ctx>(143, "00000"),
        rec::field<Ctx>(148, 2, AsStored, "EspecieDocumento", [](const Ctx &c) -> V { return banco033::especie400(c.t.EspecieDocumento); }),
        rec::field<Ctx>(150, 1, AsStored, "AceiteDocumento", [](const Ctx &c) -> V { return c.t.AceiteDocumento == adSim ? u"A" : u"N"; }),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::lit<Ctx>(157, "00"),
        rec::lit<Ctx>(159, "00"),
        rec::field<Ctx>(161, 13, Cents, "ValorMoraJuros", [](const Ctx &c) -> V { return c.t.ValorMoraJuros; }),
        ORV_DESCONTO_DETALHE_400(Ctx),
        ORV_SACADO_DETALHE_400(Ctx),
        rec::blank<Ctx>(352, 40),
        rec::lit<Ctx>(392, "00"),
        rec::blank<Ctx>(394, 1),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

// The count of titles (the line count is the record number) and their total in cents.
const Record<Ctx> &trailer()
{
    // Both totals are computed from the whole batch when the line is written, not gathered in the
    // writer's loop. With three titles the count is 3 while the record number is 5, since header
    // and trailer are lines as well.
    static const Record<Ctx> r("353 CNAB400 trailer", {
        rec::lit<Ctx>(1, "9"),
        rec::field<Ctx>(2, 6, Number, "QuantidadeTitulos", [](const Ctx &c) -> V { return static_cast<std::int64_t>(c.lote.Titulos.size()); }),
        rec::field<Ctx>(8, 13, Cents, "ValorTotal", [](const Ctx &c) -> V { return cnab::somaValores(c.lote.Titulos); }),
        rec::zeros<Ctx>(21, 374),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

} // namespace

QList<const RecordLayout *> layouts()
{
    // Given in the order the records take in the file. Asking for the list builds any table not
    // yet built.
    return {&header(), &detalhe(), &trailer()};
}

bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa)
{
    // Old lines must go first: the numbers below are taken from remessa.size(), and leftovers
    // would shift them.
    remessa.clear();
    // The header takes its payee and processing date from the first title; payees of later titles
    // show only in their own details. The trailer reads just the batch and the line number, but
    // its Ctx still needs a title to refer to.
    TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    remessa.reserve(lote.Titulos.size() + 2);
    remessa.append(header().write({primeiro, lote, 1}));
    // Lives outside the loop so that the same PayeeLine is passed for each detail, along with the
    // address of that title's payee.
    Record<Ctx>::PayeeLine doCedente;
    for (TgbTitulo &t : lote.Titulos) {
        // Checked title by title, since each one is asked for its own payee and the first cannot
        // answer for the rest.
        cnab::verificarBanco(t, kCodigo, GetNomeBanco());
        // The size is read before the append, so size + 1 is the number of the line being made: 2
        // for the first title, 3 for the second. The cast is needed because braces do not allow
        // the 64-bit size to narrow to int.
        remessa.append(detalhe().write({t, lote, static_cast<int>(remessa.size() + 1)}, &t.Cedente(), doCedente));
    }
    remessa.append(trailer().write({primeiro, lote, static_cast<int>(remessa.size() + 1)}));
    return true;
}

} // namespace orv::banco353
