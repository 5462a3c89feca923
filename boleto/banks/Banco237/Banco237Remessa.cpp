// Bank 237 CNAB400 remittance: header, one detail per title, trailer.
#include "boleto/banks/Banco237/Banco237.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Inscricoes.h"
#include "boleto/banks/Comum/Sacado.h"
#include "boleto/banks/Comum/Trailer400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"

namespace orv::banco237 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// What a field's getter works from. It holds references, so it must not outlive the title and the
// batch it was built on.
struct Ctx
{
    TgbTitulo &t;
    const TgbLoteCobranca &lote;
    int numero;   // the record's line number
};

// One test decides the nosso número, its digit and the "1N" or "2N" emission code of the detail,
// so the three columns agree.
bool bancoEmite(const TgbTitulo &t)
{
    return t.EmissaoBoleto == ebBancoEmite;
}

// A protest date of 0 means no protest, and so does one on or before the due date. The instruction
// code and the day count of the detail both ask here, so "06" and a count go together, as do "00"
// and zero.
bool protesta(const TgbTitulo &t)
{
    return t.DataProtesto != 0 && t.DataVencimento < t.DataProtesto;
}

V numero(const Ctx &c)
{
    return c.numero;
}

// Each entry gives a 1-based start column and, unless it is a literal, a width. The entries must
// meet without gap or overlap up to column 400: the blanks at 118 run for 277 columns, and the
// sequence number starts at 395. The payee and the bank come from the title in the context, not
// from the batch.
const Record<Ctx> &header()
{
    static const Record<Ctx> r("237 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::lit<Ctx>(12, "COBRANCA"),
        rec::blank<Ctx>(20, 7),
        rec::field<Ctx>(27, 20, Number, "CodigoCedente", [](const Ctx &c) -> V {
            const TgbCedente &cedente = c.t.Cedente();
            // Code and digit share the field's 20 columns, 19 for the code and 1 for the digit. A
            // blank code is refused rather than written as zeros.
            return cnab::numeroEmPartes({{cedente.CodigoCedente, "CodigoCedente", 19, cnab::Branco::Recusado},
                                         {cedente.DigitoCodigoCedente, "DigitoCodigoCedente", 1}});
        }),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", [](const Ctx &c) -> V { return c.t.Cedente().Nome; }),
        rec::field<Ctx>(77, 3, Number, "Banco.Codigo", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().Banco.Codigo(); }),
        rec::field<Ctx>(80, 15, Text, "Banco.Nome", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().Banco.Nome(); }),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::blank<Ctx>(101, 8),
        rec::lit<Ctx>(109, "MX"),
        rec::field<Ctx>(111, 7, Number, "NumeroRemessa", [](const Ctx &c) -> V { return c.lote.NumeroRemessa; }),
        rec::blank<Ctx>(118, 277),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

// Agency, account, SeuNumero and nosso número stand in the columns where the return's lerDetalhe
// and kConta look for them, so a change of position here does not carry over to the reader by
// itself. SeuNumero goes out twice: 25 columns at 38, which the return reads back, and 10 columns
// at 111.
const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("237 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::zeros<Ctx>(2, 19),
        rec::lit<Ctx>(21, "0"),
        rec::field<Ctx>(22, 3, Number, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),
        rec::payee<Ctx>(25, 5, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::payee<Ctx>(30, 7, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::payee<Ctx>(37, 1, RightSpace, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::field<Ctx>(38, 25, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::zeros<Ctx>(63, 3),
        // The fine: "2" and the rate in hundredths of a per cent; a rate of 100 % has no room.
        rec::field<Ctx>(66, 1, AsStored, "ValorMoraMulta", [](const Ctx &c) -> V { return c.t.ValorMoraMulta > 0 ? u"2" : u"0"; }),
        rec::field<Ctx>(67, 4, Number, "ValorMoraMulta", [](const Ctx &c) -> V {
            // toCents serves here to scale a rate, not money: 2.5 % gives 250, written as 0250. A
            // rate of 100 % would give 10000, five digits for four columns. Column 66 makes the
            // same test for a rate above zero, so a "0" there goes with 0000 here.
            return c.t.ValorMoraMulta > 0 ? cnab::toCents(c.t.ValorMoraMulta) : 0;
        }),
        rec::field<Ctx>(71, 11, Number, "NossoNumero", [](const Ctx &c) -> V {
            // A slip issued by the bank goes out with number zero, even if the title already holds
            // one. The next field must make the same test, or a real digit would stand beside a
            // zero number.
            if (bancoEmite(c.t))
                return 0;
            return c.t.NossoNumero;
        }),
        rec::field<Ctx>(82, 1, AsStored, "DigitoNossoNumero", [](const Ctx &c) -> V {
            if (bancoEmite(c.t))
                return u"0";
            // The digit may be "P", so the column is written as stored and not as a number.
            return V(comum::textoDigito(digitoNossoNumero(c.t)));
        }),
        rec::zeros<Ctx>(83, 10),
        rec::field<Ctx>(93, 2, AsStored, "EmissaoBoleto", [](const Ctx &c) -> V { return bancoEmite(c.t) ? u"1N" : u"2N"; }),
        rec::blank<Ctx>(95, 11),
        rec::lit<Ctx>(106, "2"),
        rec::blank<Ctx>(107, 2),
        // The file registers titles: another command (a write-off, say) written as "01" would
        // register the title instead.
        rec::field<Ctx>(109, 2, AsStored, "TipoOcorrencia", [](const Ctx &c) -> V {
            // The message carries both the nosso número and SeuNumero, so the title at fault can
            // be found in the batch.
            if (c.t.TipoOcorrencia != toRemessaRegistrar)
                cnab::falhar(cnab::kOcorrenciaInvalida.toString().arg(c.t.NossoNumero, c.t.SeuNumero));
            return u"01";
        }),
        rec::field<Ctx>(111, 10, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::zeros<Ctx>(140, 8),
        rec::field<Ctx>(148, 2, AsStored, "EspecieDocumento", [](const Ctx &c) -> V {
            // Service duplicates have their own code; any other kind, listed in the type or added
            // later, goes out as "05".
            return c.t.EspecieDocumento == edDuplicataServico ? u"12" : u"05";
        }),
        rec::lit<Ctx>(150, "N"),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::field<Ctx>(157, 2, AsStored, "Instrucao1", [](const Ctx &c) -> V { return protesta(c.t) ? u"06" : u"00"; }),
        rec::field<Ctx>(159, 2, Number, "DiasProtesto", [](const Ctx &c) -> V {
            // The days are counted only once protesta has found a protest date after the due date,
            // so a date of 0 never enters the count.
            return protesta(c.t) ? cnab::diasAteProtesto(c.t) : 0;
        }),
        rec::field<Ctx>(161, 13, Number, "ValorMoraJuros", [](const Ctx &c) -> V {
            // The product is written as a plain number, not through Cents. With the rate in per
            // cent, the division by 100 and the change to cents cancel out: 1000.00 times 0.03 is
            // 30, that is, 0.30 of interest.
            return cnab::productRounded(c.t.ValorDocumento, c.t.ValorMoraJuros);
        }),
        rec::field<Ctx>(174, 6, DdmmyyOrZeros, "DataDesconto", [](const Ctx &c) -> V { return c.t.DataDesconto; }),
        rec::field<Ctx>(180, 13, Cents, "ValorDesconto", [](const Ctx &c) -> V { return c.t.ValorDesconto; }),
        rec::zeros<Ctx>(193, 26),
        rec::field<Ctx>(219, 2, AsStored, "Sacado.TipoInscricao", [](const Ctx &c) -> V { return comum::inscricao400(c.t.Sacado.TipoInscricao); }),
        rec::field<Ctx>(221, 14, Number, "Sacado.NumeroCPFCGC", [](const Ctx &c) -> V { return V::digitsOf(c.t.Sacado.NumeroCPFCGC); }),
        rec::field<Ctx>(235, 40, Text, "Sacado.Nome", [](const Ctx &c) -> V { return c.t.Sacado.Nome; }),
        rec::field<Ctx>(275, 40, Text, "Sacado.Endereco", &comum::sacado::enderecoCompleto<Ctx>),
        rec::blank<Ctx>(315, 12),
        rec::field<Ctx>(327, 8, LeftZero, "Sacado.Endereco.CEP", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.CEP(); }),
        // The lines as one text: each line break (CR LF) becomes two blanks.
        rec::field<Ctx>(335, 60, Text, "Instrucoes", [](const Ctx &c) -> V { return c.t.Instrucoes().join(u"\r\n"); }),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &numero),
    });
    return r;
}

} // namespace

// The pointers lead to records held in function statics, built on first use and kept until the
// program ends, so the caller must not delete them.
QList<const RecordLayout *> layouts()
{
    return {&header(), &detalhe(), &comum::trailer400<Ctx>()};
}

// The shared frame receives the same three records that layouts() lists, so a change to a record
// shows both in the file and in the listed layout.
bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    return cnab::gerarRemessaSimples400<Ctx>(lote, remessa, header(), detalhe(), comum::trailer400<Ctx>(), kCodigo,
                                             GetNomeBanco());
}

} // namespace orv::banco237
