// Bank 748 CNAB400 remittance: header, one detail per title followed by its PIX record when
// the title is charged through PIX, trailer.
#include "boleto/banks/Banco748/Banco748.h"

#include "boleto/banks/Comum/Sacado.h"


#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"

namespace orv::banco748 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// What the field functions of the four records read. It is filled by position, so the order of the
// members matters to GerarRemessaCNAB400. It refers to the title and the batch without owning
// them, and both must outlive the write.
struct Ctx
{
    const TgbTitulo &t;
    const TgbLoteCobranca &lote;
    int numero;                // the record's line number
    // Left empty for the header and the trailer, whose records do not use it.
    QString nossoNumero = {};   // details and PIX records
    bool pix = false;
};

// The kind letter of a title when the account asks for the bank's table of kinds.
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edDuplicataMercantil, u"A"}, {edDuplicataMercantialIndicacao, u"A"},
    {edDuplicataRural, u"B"},     {edNotaPromissoria, u"C"},
    {edNotaPromissoriaRural, u"D"}, {edNotaSeguro, u"E"},
    {edRecibo, u"G"},             {edLetraCambio, u"H"},
    {edNotaDebito, u"I"},         {edDuplicataServico, u"J"},
    {edDuplicataServicoIndicacao, u"J"},
};

// A type of inscription missing here is written as "3", the same as tiOutro.
constexpr CodePair<TTipoInscricao, const char16_t *> kInscricoes[] = {
    {tiPessoaFisica, u"1"}, {tiPessoaJuridica, u"2"}, {tiOutro, u"3"}};

// The one test behind three fields of the detail: the protest code at 157, the days at 159 and,
// through especie, the kind at 149. It is strict: a protest date equal to the due date means no
// protest.
bool protesta(const TgbTitulo &t)
{
    return t.DataProtesto > t.DataVencimento;
}

// The parameter's value does not matter, only that there is one: it switches to the table, with
// "K" for a kind not listed. Without it a title with protest is "A" whatever its kind, and the
// others are "J" for edDuplicataServico or "I". So an edDuplicataMercantil without protest gives
// "A" with the parameter and "I" without it.
V especie(const Ctx &c)
{
    if (!c.t.LerParametroView(u"ESPECIE_DOCUMENTO").isEmpty())
        return lookup(kEspecies, c.t.EspecieDocumento, u"K");
    if (protesta(c.t))
        return u"A";
    return c.t.EspecieDocumento == edDuplicataServico ? u"J" : u"I";
}

// Characters 3 to 6 of the payee code and its digit: the header's and the trailer's. The
// characters are counted in the code as FormatarCampo would take it on its own, trimmed.
V codigoCedente(const Ctx &c)
{
    const TgbCedente &cedente = c.t.Cedente();
    // mid counts from 0, so (2, 4) takes characters 3 to 6: "012345" gives "2345", and with the
    // digit "6" the field reads 23456. Trimming comes first because a leading space would shift
    // the count. A code of two characters or fewer leaves nothing here.
    const QStringView codigo = aparadoCampo(cedente.CodigoCedente).mid(2, 4);
    return cnab::numeroEmPartes({{codigo, "CodigoCedente", 4, cnab::Branco::Recusado},
                                 {cedente.DigitoCodigoCedente, "DigitoCodigoCedente", 1}});
}

V numero(const Ctx &c)
{
    return c.numero;
}

V nossoNumero(const Ctx &c)
{
    return c.nossoNumero;
}

const Record<Ctx> &header()
{
    // The payee's fields come from the first title of the batch, whose context GerarRemessaCNAB400
    // passes in. The line number is the literal 000001, so the numero of that context is not read.
    static const Record<Ctx> r("748 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::lit<Ctx>(12, "COBRANCA"),
        rec::blank<Ctx>(20, 7),
        rec::field<Ctx>(27, 5, Number, "CodigoCedente", &codigoCedente),
        rec::field<Ctx>(32, 14, Number, "Cedente.NumeroCPFCGC", [](const Ctx &c) -> V { return V::digitsOf(c.t.Cedente().NumeroCPFCGC); }),
        rec::blank<Ctx>(46, 31),
        rec::field<Ctx>(77, 3, Number, "Banco.Codigo", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().Banco.Codigo(); }),
        rec::lit<Ctx>(80, "SICREDI"),
        rec::blank<Ctx>(87, 8),
        rec::field<Ctx>(95, 8, Yyyymmdd, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::blank<Ctx>(103, 8),
        rec::field<Ctx>(111, 7, Number, "NumeroRemessa", [](const Ctx &c) -> V { return c.lote.NumeroRemessa; }),
        rec::blank<Ctx>(118, 273),
        rec::lit<Ctx>(391, "2.00"),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

const Record<Ctx> &detalhe()
{
    // The fields meet without gaps up to column 400, so a changed width moves all that follow.
    // EmissaoBoleto decides two columns together: "S" at 72 with "A" at 74 when the bank issues
    // the boleto, otherwise "N" with "B". The command at 109 is the fixed "01", whatever the
    // title's TipoOcorrencia.
    static const Record<Ctx> r("748 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::lit<Ctx>(2, "AAA"),
        rec::blank<Ctx>(5, 1),
        rec::field<Ctx>(6, 1, Text, "CHAVE_PIX", [](const Ctx &c) -> V { return c.pix ? u"H" : u""; }),
        rec::blank<Ctx>(7, 10),
        rec::lit<Ctx>(17, "AAB"),
        rec::blank<Ctx>(20, 28),
        rec::field<Ctx>(48, 9, Text, "NossoNumero", &nossoNumero),
        rec::blank<Ctx>(57, 6),
        rec::field<Ctx>(63, 8, Yyyymmdd, "DataProcessamento", [](const Ctx &c) -> V { return c.t.DataProcessamento; }),
        rec::blank<Ctx>(71, 1),
        rec::field<Ctx>(72, 1, Text, "EmissaoBoleto", [](const Ctx &c) -> V { return c.t.EmissaoBoleto == ebBancoEmite ? u"S" : u"N"; }),
        rec::blank<Ctx>(73, 1),
        rec::field<Ctx>(74, 1, Text, "EmissaoBoleto", [](const Ctx &c) -> V { return c.t.EmissaoBoleto == ebBancoEmite ? u"A" : u"B"; }),
        rec::lit<Ctx>(75, "0000"),
        rec::blank<Ctx>(79, 4),
        rec::zeros<Ctx>(83, 10),
        // The fine in hundredths of a per cent: a rate of 100 % or more has no room.
        rec::field<Ctx>(93, 4, Number, "ValorMoraMulta", [](const Ctx &c) -> V {
            // toCents serves here to turn a rate into hundredths: 2 % becomes 200 and is written
            // 0200, and 99.99 % becomes 9999, the last that fits. Zero or a negative rate gives 0.
            return c.t.ValorMoraMulta > 0 ? cnab::toCents(c.t.ValorMoraMulta) : 0;
        }),
        rec::blank<Ctx>(97, 12),
        rec::lit<Ctx>(109, "01"),
        rec::field<Ctx>(111, 10, Number, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::blank<Ctx>(140, 9),
        rec::field<Ctx>(149, 1, Text, "EspecieDocumento", &especie),
        rec::field<Ctx>(150, 1, Text, "AceiteDocumento", [](const Ctx &c) -> V { return c.t.AceiteDocumento == adSim ? u"S" : u"N"; }),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::field<Ctx>(157, 2, Text, "Protesto", [](const Ctx &c) -> V { return protesta(c.t) ? u"06" : u"00"; }),
        rec::field<Ctx>(159, 2, Number, "DiasProtesto", [](const Ctx &c) -> V {
            // The days are asked for only when protesta holds, so "00" at 157 goes with 00 here.
            // Two columns leave room for 99 days.
            return protesta(c.t) ? cnab::diasAteProtesto(c.t) : 0;
        }),
        rec::field<Ctx>(161, 13, Cents, "ValorMoraJuros", [](const Ctx &c) -> V { return c.t.ValorMoraJuros; }),
        rec::field<Ctx>(174, 6, DdmmyyOrZeros, "DataDesconto", [](const Ctx &c) -> V { return c.t.DataDesconto; }),
        rec::field<Ctx>(180, 13, Cents, "ValorDesconto", [](const Ctx &c) -> V { return c.t.ValorDesconto; }),
        rec::zeros<Ctx>(193, 13),
        rec::field<Ctx>(206, 13, Cents, "ValorAbatimento", [](const Ctx &c) -> V { return c.t.ValorAbatimento; }),
        rec::field<Ctx>(219, 1, Text, "Sacado.TipoInscricao", [](const Ctx &c) -> V { return lookup(kInscricoes, c.t.Sacado.TipoInscricao, u"3"); }),
        rec::lit<Ctx>(220, "0"),
        rec::field<Ctx>(221, 14, Number, "Sacado.NumeroCPFCGC", [](const Ctx &c) -> V { return V::digitsOf(c.t.Sacado.NumeroCPFCGC); }),
        rec::field<Ctx>(235, 40, Text, "Sacado.Nome", [](const Ctx &c) -> V { return c.t.Sacado.Nome; }),
        rec::field<Ctx>(275, 40, Text, "Sacado.Endereco", &comum::sacado::enderecoCompleto<Ctx>),
        rec::zeros<Ctx>(315, 11),
        rec::blank<Ctx>(326, 1),
        rec::field<Ctx>(327, 8, LeftZero, "Sacado.Endereco.CEP", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.CEP(); }),
        rec::zeros<Ctx>(335, 5),
        rec::blank<Ctx>(340, 55),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &numero),
    });
    return r;
}

// Repeats the nosso número and SeuNumero of the detail it follows, written from the same context,
// so the two lines agree.
const Record<Ctx> &pix()
{
    static const Record<Ctx> r("748 CNAB400 PIX", {
        rec::lit<Ctx>(1, "8"),
        rec::field<Ctx>(2, 9, Text, "NossoNumero", &nossoNumero),
        rec::blank<Ctx>(11, 7),
        rec::lit<Ctx>(18, "H"),
        rec::blank<Ctx>(19, 12),
        rec::field<Ctx>(31, 10, Number, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::blank<Ctx>(41, 354),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &numero),
    });
    return r;
}

// The payee field as the header writes it: a short payee code still gives a line of 400.
const Record<Ctx> &trailer()
{
    static const Record<Ctx> r("748 CNAB400 trailer", {
        rec::lit<Ctx>(1, "91748"),
        rec::field<Ctx>(6, 5, Number, "CodigoCedente", &codigoCedente),
        rec::blank<Ctx>(11, 384),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &numero),
    });
    return r;
}

// The number of the line about to be added, counted from 1: with only the header in the list it is
// 2. It must be taken before the append.
int proximo(const QStringList &remessa)
{
    return static_cast<int>(remessa.size() + 1);
}

} // namespace

QList<const RecordLayout *> layouts()
{
    return {&header(), &detalhe(), &pix(), &trailer()};
}

bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa)
{
    remessa.clear();
    // The header and the trailer both take their payee from this title. It is a reference into
    // lote.Titulos, so that list must not change before the trailer is written.
    const TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    // Room for the details, the header and the trailer; PIX records may make the list grow beyond
    // it.
    remessa.reserve(lote.Titulos.size() + 2);
    remessa.append(header().write(Ctx{primeiro, lote, 1}));
    for (const TgbTitulo &t : lote.Titulos) {
        cnab::verificarBanco(t, kCodigo, GetNomeBanco());
        // The payer's document is tested before the detail is written. A failure here leaves the
        // lines of earlier titles in remessa.
        if (QStringView(t.Sacado.NumeroCPFCGC).trimmed().isEmpty())
            cnab::falhar(QStringLiteral("Sacado não possui CNPJ ou CPF: ") + t.Sacado.Nome);
        // The nosso número is worked out once for both records; one of more than five digits fails
        // here, before its detail is added.
        Ctx c{t, lote, proximo(remessa), nossoNumeroCompleto(t), temChavePix(t)};
        remessa.append(detalhe().write(c));
        if (c.pix) {
            // Without a new number the PIX record would repeat its detail's. A first title with
            // PIX and a second without give header 1, detail 2, PIX 3, detail 4 and trailer 5.
            c.numero = proximo(remessa);
            remessa.append(pix().write(c));
        }
    }
    remessa.append(trailer().write(Ctx{primeiro, lote, proximo(remessa)}));
    return true;
}

} // namespace orv::banco748
