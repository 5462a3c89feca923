// Bank 341 CNAB400 remittance: the default layout (detail "1" with fine "2", PIX key "3"
// and message records "7") and the Anexo A layout (records "61", "62", "63").
#include "boleto/banks/Banco341/Banco341.h"

#include "boleto/banks/Comum/Detalhe400.h"
#include "boleto/banks/Comum/Especies.h"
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

namespace orv::banco341 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// Records "7" take three lines each, so 24 lines fill at most eight of them.
constexpr int kMaxMensagens31 = 24;
// Nine is what the two records hold: five slots in "62" and four in "63".
constexpr int kMaxMensagensAnexoA = 9;

// Everything the field functions of a record may read. One Ctx serves all the records of a title:
// adicionar renews the line number before each write, and the generators fill the other members
// before the first record that needs them.
struct Ctx
{
    explicit Ctx(TgbTitulo &titulo) : t(titulo) {}

    TgbTitulo &t;   // a bank rule a field asks for may rewrite the title
    int numero = 0;           // the record's line number
    QString nomeBanco;        // header only
    DateTime dataArquivo = 0; // header only
    QString comando;          // detail "1"
    QString pix;              // the trimmed CHAVE_PIX parameter
    QString flash;            // records "7"
    // At 0 the context stands on no message line. The records "7" move it in steps of three, while
    // "62" and "63" ignore it because their slots are fixed.
    int linha = 0;            // first message line (1-based) of a message record
    // The layout's cap on message lines. Left at 0, temLinha is false for every line, so it must
    // be set before a message record is written.
    int maxLinhas = 0;

    bool temLinha(int n) const { return n >= 1 && n <= maxLinhas && n <= t.DemonstrativoItens().size(); }
    // A missing amount line reads blank.
    QString valor(int n) const { return t.DemonstrativoValores().value(n - 1); }
};

// The commands the default layout can send. An occurrence without an entry stops the remittance in
// GerarRemessaCNAB400_31, so a new one must be added here, and in the reverse table of the reader
// for the read-back to know it.
constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"18"},
    {toRemessaDispensarJuros, u"47"},
};

constexpr CodePair<TTipoInscricao, const char16_t *> kInscricoes[] = {
    {tiPessoaFisica, u"01"}, {tiPessoaJuridica, u"02"}, {tiOutro, u"03"}};

// A type outside the table gets the same "03" as tiOutro, so the field is never left without a
// code.
V inscricao(TTipoInscricao tipo)
{
    return lookup(kInscricoes, tipo, u"03");
}

QString chavePix(const TgbTitulo &t)
{
    // Most titles have no key: nothing to trim.
    const QStringView chave = t.LerParametroView(u"CHAVE_PIX");
    // A parameter of spaces alone trims to an empty text, so the title counts as having no key and
    // gets no record "3".
    return chave.isEmpty() ? QString() : chave.trimmed().toString();
}

// A protest date of 0 means none, and the date must fall after the due date: a protest set for the
// due date itself doesn't count. The instruction code and the day count in detail "1" both ask
// this, so the two fields agree.
bool protesta(const TgbTitulo &t)
{
    return t.DataProtesto != 0 && t.DataVencimento < t.DataProtesto;
}

// Shared by the numbered records for positions 395 to 400. The value is right only if the record
// goes through adicionar, which sets it just before writing.
V sequencia(const Ctx &c)
{
    return c.numero;
}

// Line n of the message records: the message and, when it has one, its amount.
QString mensagem(const Ctx &c, int n)
{
    // The caller must have checked temLinha(n), as the item is indexed directly. Line "Multa" with
    // amount "5,00" reads "Multa=R$ 5,00"; an amount of spaces alone leaves the line as it is.
    const QString valor = c.valor(n);
    const QString &linha = c.t.DemonstrativoItens()[n - 1];
    return valor.trimmed().isEmpty() ? linha : QString(linha + u"=R$ " + valor);
}

template <int Offset>
V numeroLinha7(const Ctx &c)
{
    const int n = c.linha + Offset;
    return c.temLinha(n) ? QString::number(n + 9) : QString();
}

// Uses the same line and the same test as numeroLinha7, so a number and its text are present or
// blank together.
template <int Offset>
V textoLinha7(const Ctx &c)
{
    const int n = c.linha + Offset;
    return c.temLinha(n) ? mensagem(c, n) : QString();
}

// N is the line itself and not an offset, because each slot of "62" and "63" belongs to one fixed
// line.
template <int N>
V slotTexto(const Ctx &c)
{
    return c.temLinha(N) ? c.t.DemonstrativoItens()[N - 1] : QString();
}

// The hyphen depends on the line being there, not on its amount: a line without an amount still
// shows "-".
template <int N>
V slotHifen(const Ctx &c)
{
    return c.temLinha(N) ? u"-" : u"";
}

// Amounts are a list of their own beside the items, so a line may have text and no amount.
template <int N>
V slotValor(const Ctx &c)
{
    return c.temLinha(N) ? c.valor(N) : QString();
}

// One message line of records "62" and "63": 54 text, "-", 14 amount; blank when missing.
#define ORV_SLOT(position, n)                                                                  \
    rec::field<Ctx>(position, 54, Text, "DemonstrativoItens", &slotTexto<n>),                  \
        rec::field<Ctx>(position + 54, 1, Text, "-", &slotHifen<n>),                           \
        rec::field<Ctx>(position + 55, 14, RightSpace, "DemonstrativoValores", &slotValor<n>)

// Only iniciar writes this record. The line number is a literal since the header is always the
// first line; the bank name and file date come from the context, which is filled with them for
// this record alone.
const Record<Ctx> &header()
{
    // A field is given by its first position, counted from 1, and its width, so each must begin
    // where the one before ends: the blank at 101 is 294 wide and leads to 395. Being static, the
    // record is built once and its address can be handed out by layouts().
    static const Record<Ctx> r("341 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::field<Ctx>(12, 15, Text, "COBRANCA", [](const Ctx &) -> V { return u"COBRANCA"; }),
        rec::field<Ctx>(27, 4, Number, "CodigoAgencia", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().CodigoAgencia; }),
        rec::lit<Ctx>(31, "00"),
        rec::field<Ctx>(33, 5, Number, "NumeroConta", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().NumeroConta; }),
        rec::field<Ctx>(38, 1, Text, "DigitoConta", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().DigitoConta; }),
        rec::blank<Ctx>(39, 8),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", [](const Ctx &c) -> V { return c.t.Cedente().Nome; }),
        rec::field<Ctx>(77, 3, Number, "Banco.Codigo", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().Banco.Codigo(); }),
        rec::field<Ctx>(80, 15, Text, "Banco.Nome", [](const Ctx &c) -> V { return c.nomeBanco; }),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataArquivo", [](const Ctx &c) -> V { return c.dataArquivo; }),
        rec::blank<Ctx>(101, 294),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

// Detail "1" of the default layout. Fields declared with payee are kept for the titles that share
// the cedente, so they may read only the cedente or constants: a title's own value there would be
// repeated in the next titles.
const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("341 CNAB400 detalhe 1", {
        rec::lit<Ctx>(1, "1"),
        rec::payee<Ctx>(2, 2, Number, "Cedente.TipoInscricao", [](const Ctx &c) -> V { return inscricao(c.t.Cedente().TipoInscricao); }),
        rec::payee<Ctx>(4, 14, Number, "Cedente.NumeroCPFCGC", [](const Ctx &c) -> V { return V::digitsOf(c.t.Cedente().NumeroCPFCGC); }),
        rec::payee<Ctx>(18, 4, Number, "CodigoAgencia", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().CodigoAgencia; }),
        rec::lit<Ctx>(22, "00"),
        rec::payee<Ctx>(24, 5, Number, "NumeroConta", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().NumeroConta; }),
        rec::payee<Ctx>(29, 1, Text, "DigitoConta", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().DigitoConta; }),
        rec::blank<Ctx>(30, 8),
        rec::field<Ctx>(38, 25, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(63, 8, Number, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),
        rec::zeros<Ctx>(71, 13),
        rec::field<Ctx>(84, 3, Number, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),
        rec::blank<Ctx>(87, 21),
        rec::lit<Ctx>(108, "I"),
        rec::field<Ctx>(109, 2, Number, "TipoOcorrencia", [](const Ctx &c) -> V {
            // A PIX key overrides the title's command with 71, so c.pix has to be filled before
            // this record is written.
            return c.pix.isEmpty() ? V(c.comando) : V(u"71");
        }),
        rec::field<Ctx>(111, 10, Text, "NumeroDocumento", [](const Ctx &c) -> V { return c.t.NumeroDocumento; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::payee<Ctx>(140, 3, Number, "Banco.Codigo", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().Banco.Codigo(); }),
        rec::zeros<Ctx>(143, 5),
        rec::field<Ctx>(148, 2, Text, "EspecieDocumento", [](const Ctx &c) -> V { return codigoEspecie(c.t); }),
        rec::field<Ctx>(150, 1, Text, "AceiteDocumento", [](const Ctx &c) -> V { return c.t.AceiteDocumento == adSim ? u"A" : u"N"; }),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::field<Ctx>(157, 2, Text, "Instrucao1", [](const Ctx &c) -> V {
            // "00" goes with the zero days at position 392: both mean no protest.
            if (!protesta(c.t))
                return u"00";
            // Only the exact text "DU" selects 82; another value of the parameter gives 81.
            return c.t.LerParametro(QStringLiteral("PROTESTO")) == QLatin1String("DU") ? u"82" : u"81";
        }),
        rec::lit<Ctx>(159, "00"),
        rec::field<Ctx>(161, 13, Number, "ValorMoraJuros", [](const Ctx &c) -> V {
            // The product goes out as a whole number: 1000.00 times 0.33 gives 330, which is 3.30
            // when read in cents. ValorMoraJuros therefore works as a percentage of the title's
            // value here.
            return cnab::productRounded(c.t.ValorDocumento, c.t.ValorMoraJuros);
        }),
        ORV_DESCONTO_DETALHE_400(Ctx),
        rec::field<Ctx>(219, 2, Number, "Sacado.TipoInscricao", [](const Ctx &c) -> V { return inscricao(c.t.Sacado.TipoInscricao); }),
        rec::field<Ctx>(221, 14, Number, "Sacado.NumeroCPFCGC", [](const Ctx &c) -> V { return V::digitsOf(c.t.Sacado.NumeroCPFCGC); }),
        rec::field<Ctx>(235, 30, Text, "Sacado.Nome", [](const Ctx &c) -> V { return c.t.Sacado.Nome; }),
        rec::blank<Ctx>(265, 10),
        rec::field<Ctx>(275, 40, Text, "Sacado.Endereco", &comum::sacado::endereco<Ctx>),
        rec::field<Ctx>(315, 12, Text, "Sacado.Endereco.Bairro", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.Bairro; }),
        rec::field<Ctx>(327, 8, LeftZero, "Sacado.Endereco.CEP", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.CEP(); }),
        rec::field<Ctx>(335, 15, Text, "Sacado.Endereco.Cidade", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.Cidade; }),
        rec::field<Ctx>(350, 2, RightSpace, "Sacado.Endereco.Estado", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.Estado(); }),
        rec::blank<Ctx>(352, 30),
        rec::blank<Ctx>(382, 4),
        rec::lit<Ctx>(386, "000000"),
        rec::field<Ctx>(392, 2, Number, "DiasProtesto", [](const Ctx &c) -> V {
            // The days are worked out only when protesta holds; otherwise the field is filled with
            // 0.
            return protesta(c.t) ? cnab::diasAteProtesto(c.t) : 0;
        }),
        rec::blank<Ctx>(394, 1),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &sequencia),
    });
    return r;
}

// Follows the detail only when the title has a fine above zero. Unlike the interest in the detail,
// ValorMoraMulta is written as the title holds it, not multiplied by the document's value.
const Record<Ctx> &multa()
{
    static const Record<Ctx> r("341 CNAB400 multa 2", {
        rec::lit<Ctx>(1, "2"),
        rec::lit<Ctx>(2, "2"),
        rec::field<Ctx>(3, 8, Ddmmyyyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(11, 13, Cents, "ValorMoraMulta", [](const Ctx &c) -> V { return c.t.ValorMoraMulta; }),
        rec::blank<Ctx>(24, 371),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &sequencia),
    });
    return r;
}

// Written only for a title with a key, whose detail then carries command 71. The key takes
// positions 2 to 78 and the rest stays blank up to the line number.
const Record<Ctx> &pix()
{
    static const Record<Ctx> r("341 CNAB400 chave PIX 3", {
        rec::lit<Ctx>(1, "3"),
        rec::field<Ctx>(2, 77, Padded, "CHAVE_PIX", [](const Ctx &c) -> V { return c.pix; }),
        rec::blank<Ctx>(79, 64),
        rec::blank<Ctx>(143, 252),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &sequencia),
    });
    return r;
}

// The same three characters open all four kinds of record "7" of a title, so c.flash is set once,
// before the first of them.
V flash(const Ctx &c)
{
    return c.flash;
}

// First of three fixed records "7". Each record has three slots of 130 positions, starting at 5,
// 135 and 265: a two-digit number, 100 of text and blanks. Slots 01 to 03 are here, and 02 is sent
// with its number even though its text is blank.
const Record<Ctx> &cedente7()
{
    static const Record<Ctx> r("341 CNAB400 mensagem 7 (cedente)", {
        rec::lit<Ctx>(1, "7"),
        rec::field<Ctx>(2, 3, Text, "FLASH", &flash),
        rec::lit<Ctx>(5, "01"),
        rec::field<Ctx>(7, 58, Text, "Cedente.Nome", [](const Ctx &c) -> V { return c.t.Cedente().Nome; }),
        rec::blank<Ctx>(65, 1),
        rec::field<Ctx>(66, 19, Text, "Cedente.NumeroCPFCGC", [](const Ctx &c) -> V { return c.t.Cedente().NumeroCPFCGC; }),
        rec::blank<Ctx>(85, 1),
        rec::field<Ctx>(86, 10, DdmmyyyySlash, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::blank<Ctx>(96, 11),
        rec::blank<Ctx>(107, 28),
        rec::lit<Ctx>(135, "02"),
        rec::blank<Ctx>(137, 100),
        rec::blank<Ctx>(237, 28),
        rec::lit<Ctx>(265, "03"),
        rec::blank<Ctx>(267, 15),
        rec::field<Ctx>(282, 11, Text, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),
        rec::blank<Ctx>(293, 1),
        rec::field<Ctx>(294, 5, Text, "EspecieDocumento", [](const Ctx &c) -> V { return comum::siglaDuplicata(c.t.EspecieDocumento); }),
        rec::blank<Ctx>(299, 44),
        rec::field<Ctx>(343, 23, Text, "CodigoCedente", [](const Ctx &c) -> V {
            // Agency and code appear as stored, with no zero filling and no hyphen before the
            // digit, unlike the text FormatarBoleto builds.
            return QString(c.t.Cedente().ContaBancaria().CodigoAgencia + u'/' + c.t.Cedente().CodigoCedente
                           + c.t.Cedente().DigitoCodigoCedente);
        }),
        rec::blank<Ctx>(366, 1),
        rec::blank<Ctx>(367, 27),
        rec::lit<Ctx>(394, "0"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &sequencia),
    });
    return r;
}

// Slots 04 to 06. The text areas of 05 are split into dates, nosso número and value at fixed
// places, so the parts between 137 and 236 must still add up to 100.
const Record<Ctx> &documento7()
{
    // The dates use the ten-character form with slashes and the value is formatted as text, while
    // the detail sends six-digit dates and cents.
    static const Record<Ctx> r("341 CNAB400 mensagem 7 (documento)", {
        rec::lit<Ctx>(1, "7"),
        rec::field<Ctx>(2, 3, Text, "FLASH", &flash),
        rec::lit<Ctx>(5, "04"),
        rec::blank<Ctx>(7, 100),
        rec::blank<Ctx>(107, 28),
        rec::lit<Ctx>(135, "05"),
        rec::field<Ctx>(137, 10, DdmmyyyySlash, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::blank<Ctx>(147, 8),
        rec::field<Ctx>(155, 14, Text, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),
        rec::blank<Ctx>(169, 26),
        rec::field<Ctx>(195, 10, DdmmyyyySlash, "DataProcessamento", [](const Ctx &c) -> V { return c.t.DataProcessamento; }),
        rec::blank<Ctx>(205, 9),
        rec::field<Ctx>(214, 23, Text, "ValorDocumento", [](const Ctx &c) -> V { return cnab::formatBrazilian(c.t.ValorDocumento); }),
        rec::blank<Ctx>(237, 28),
        rec::lit<Ctx>(265, "06"),
        rec::blank<Ctx>(267, 100),
        rec::blank<Ctx>(367, 27),
        rec::lit<Ctx>(394, "0"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &sequencia),
    });
    return r;
}

// Slots 07 to 09. Only 07 has text, but the other two keep their numbers, which is why the title's
// own lines begin at 10.
const Record<Ctx> &endereco7()
{
    static const Record<Ctx> r("341 CNAB400 mensagem 7 (endereço)", {
        rec::lit<Ctx>(1, "7"),
        rec::field<Ctx>(2, 3, Text, "FLASH", &flash),
        rec::lit<Ctx>(5, "07"),
        rec::field<Ctx>(7, 100, Text, "Cedente.Endereco", [](const Ctx &c) -> V {
            // The parts are joined without testing them, so an empty one still leaves its
            // separator in the text.
            const TgbEndereco &e = c.t.Cedente().Endereco;
            return QString(e.Rua + u", " + e.Numero + u' ' + e.Bairro + u' ' + e.Cidade + u'-' + e.Estado()
                           + u' ' + e.CEP());
        }),
        rec::blank<Ctx>(107, 28),
        rec::lit<Ctx>(135, "08"),
        rec::blank<Ctx>(137, 100),
        rec::blank<Ctx>(237, 28),
        rec::lit<Ctx>(265, "09"),
        rec::blank<Ctx>(267, 100),
        rec::blank<Ctx>(367, 27),
        rec::lit<Ctx>(394, "0"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &sequencia),
    });
    return r;
}

// Repeated as often as the title's lines require. With four lines, the first record carries
// numbers 10 to 12 and the second 13 alone, its other two slots blank in both number and text.
const Record<Ctx> &mensagens7()
{
    // Number and text functions must be used with the same offset in each slot; a mismatch would
    // print a line under its neighbour's number.
    static const Record<Ctx> r("341 CNAB400 mensagem 7 (linhas)", {
        rec::lit<Ctx>(1, "7"),
        rec::field<Ctx>(2, 3, Text, "FLASH", &flash),
        rec::field<Ctx>(5, 2, Text, "NumeroLinha", &numeroLinha7<0>),
        rec::field<Ctx>(7, 100, Text, "DemonstrativoItens", &textoLinha7<0>),
        rec::blank<Ctx>(107, 28),
        rec::field<Ctx>(135, 2, Text, "NumeroLinha", &numeroLinha7<1>),
        rec::field<Ctx>(137, 100, Text, "DemonstrativoItens", &textoLinha7<1>),
        rec::blank<Ctx>(237, 28),
        rec::field<Ctx>(265, 2, Text, "NumeroLinha", &numeroLinha7<2>),
        rec::field<Ctx>(267, 100, Text, "DemonstrativoItens", &textoLinha7<2>),
        rec::blank<Ctx>(367, 27),
        rec::lit<Ctx>(394, "0"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &sequencia),
    });
    return r;
}

// The Anexo A detail. It has no command field, carries the check digit of the nosso número beside
// the number, and gives 10 places to SeuNumero where detail "1" gives 25. The two instruction
// texts are constants, so they can be kept with the payee's fields.
const Record<Ctx> &detalhe61()
{
    static const Record<Ctx> r("341 CNAB400 Anexo A detalhe 61", {
        rec::lit<Ctx>(1, "6"),
        rec::lit<Ctx>(2, "1"),
        rec::payee<Ctx>(3, 4, Number, "CodigoAgencia", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().CodigoAgencia; }),
        rec::lit<Ctx>(7, "00"),
        rec::payee<Ctx>(9, 5, Number, "NumeroConta", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().NumeroConta; }),
        rec::payee<Ctx>(14, 1, Text, "DigitoConta", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().DigitoConta; }),
        rec::field<Ctx>(15, 3, Number, "Carteira", [](const Ctx &c) -> V { return c.t.Carteira; }),
        rec::field<Ctx>(18, 8, Number, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),
        rec::field<Ctx>(26, 1, Number, "DigitoNossoNumero", [](const Ctx &c) -> V { return V(digitoNossoNumero(c.t)); }),
        rec::lit<Ctx>(27, "0"),
        rec::blank<Ctx>(28, 4),
        rec::field<Ctx>(32, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::field<Ctx>(45, 10, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(55, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(61, 2, Text, "EspecieDocumento", [](const Ctx &c) -> V { return codigoEspecie(c.t); }),
        rec::field<Ctx>(63, 1, Text, "AceiteDocumento", [](const Ctx &c) -> V { return c.t.AceiteDocumento == adSim ? u"A" : u"N"; }),
        rec::field<Ctx>(64, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::field<Ctx>(70, 2, Number, "Sacado.TipoInscricao", [](const Ctx &c) -> V { return inscricao(c.t.Sacado.TipoInscricao); }),
        rec::field<Ctx>(72, 15, Number, "Sacado.NumeroCPFCGC", [](const Ctx &c) -> V { return V::digitsOf(c.t.Sacado.NumeroCPFCGC); }),
        rec::field<Ctx>(87, 30, Text, "Sacado.Nome", [](const Ctx &c) -> V { return c.t.Sacado.Nome; }),
        rec::blank<Ctx>(117, 9),
        rec::field<Ctx>(126, 40, Text, "Sacado.Endereco", &comum::sacado::endereco<Ctx>),
        rec::field<Ctx>(166, 12, Text, "Sacado.Endereco.Bairro", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.Bairro; }),
        rec::field<Ctx>(178, 8, LeftZero, "Sacado.Endereco.CEP", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.CEP(); }),
        rec::field<Ctx>(186, 15, Text, "Sacado.Endereco.Cidade", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.Cidade; }),
        rec::field<Ctx>(201, 2, RightSpace, "Sacado.Endereco.Estado", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.Estado(); }),
        rec::blank<Ctx>(203, 30),
        rec::blank<Ctx>(233, 4),
        rec::payee<Ctx>(237, 55, Text, "Instrucao1", [](const Ctx &) -> V { return u"ATE O VCTO.,  PAGUE PREFERENCIALMENTE NO ITAU"; }),
        rec::payee<Ctx>(292, 55, Text, "Instrucao2", [](const Ctx &) -> V { return u"APOS O VENCIMENTO, PAGUE SOMENTE NO ITAU"; }),
        rec::payee<Ctx>(347, 2, Number, "Cedente.TipoInscricao", [](const Ctx &c) -> V { return inscricao(c.t.Cedente().TipoInscricao); }),
        rec::payee<Ctx>(349, 15, Number, "Cedente.NumeroCPFCGC", [](const Ctx &c) -> V { return V::digitsOf(c.t.Cedente().NumeroCPFCGC); }),
        rec::blank<Ctx>(364, 31),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &sequencia),
    });
    return r;
}

// Written for every title of this layout, even one without messages, whose slots are then blank.
const Record<Ctx> &mensagens62()
{
    // A slot is 54 + 1 + 14 = 69 wide, hence the starts at 3, 72, 141, 210 and 279. The fifth ends
    // at 347, and the blank takes over from 348.
    static const Record<Ctx> r("341 CNAB400 Anexo A mensagens 62", {
        rec::lit<Ctx>(1, "6"),
        rec::lit<Ctx>(2, "2"),
        ORV_SLOT(3, 1),
        ORV_SLOT(72, 2),
        ORV_SLOT(141, 3),
        ORV_SLOT(210, 4),
        ORV_SLOT(279, 5),
        rec::blank<Ctx>(348, 47),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &sequencia),
    });
    return r;
}

const Record<Ctx> &mensagens63()
{
    static const Record<Ctx> r("341 CNAB400 Anexo A mensagens 63", {
        rec::lit<Ctx>(1, "6"),
        rec::lit<Ctx>(2, "3"),
        ORV_SLOT(3, 6),
        ORV_SLOT(72, 7),
        ORV_SLOT(141, 8),
        ORV_SLOT(210, 9),
        rec::blank<Ctx>(279, 116),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &sequencia),
    });
    return r;
}

#undef ORV_SLOT

// Clears the file and adds the header from the first title.
void iniciar(TgbLoteCobranca &lote, QStringList &remessa)
{
    // Whatever the caller's list held is dropped, and the line numbers depend on that, because
    // they are taken from its size.
    remessa.clear();
    // The whole file takes its header data from this title's cedente, so the batch needs at least
    // one title.
    TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    Ctx c(primeiro);
    c.numero = 1;
    c.nomeBanco = primeiro.Cedente().ContaBancaria().Banco.Nome();
    c.dataArquivo = lote.DataArquivo;
    // Room for the header, one record per title and the trailer. Fine, PIX and message records
    // come on top and make the list grow.
    remessa.reserve(lote.Titulos.size() + 2);
    remessa.append(header().write(c));
}

void adicionar(QStringList &remessa, const Record<Ctx> &record, Ctx &c)
{
    // The number has to be taken before the append: with only the header in the list, the first
    // detail becomes 2.
    c.numero = static_cast<int>(remessa.size() + 1);
    remessa.append(record.write(c));
}

// The same for a record with the payee's fields, kept for the titles that share the payee.
void adicionar(QStringList &remessa, const Record<Ctx> &record, Ctx &c, Record<Ctx>::PayeeLine &doCedente)
{
    c.numero = static_cast<int>(remessa.size() + 1);
    // The cedente's address goes along with the kept line so that the payee fields can be matched
    // to their owner.
    remessa.append(record.write(c, &c.t.Cedente(), doCedente));
}

void finalizar(TgbLoteCobranca &lote, QStringList &remessa)
{
    // Any title would do for the context; the first is taken, so the batch can't be empty.
    Ctx c(lote.Titulos.first());
    // Passing through adicionar gives the trailer the last number: with three titles and no extra
    // records it is 5.
    adicionar(remessa, comum::trailer400<Ctx>(), c);
}

} // namespace

// The pointers lead to static records, so they stay valid after the call. A record added to either
// layout has to be listed here too.
QList<const RecordLayout *> layouts()
{
    return {&header(),     &detalhe(),    &multa(),       &pix(),         &cedente7(),
            &documento7(), &endereco7(),  &mensagens7(),  &detalhe61(),   &mensagens62(),
            &mensagens63(), &comum::trailer400<Ctx>()};
}

// Writes the header, then for each title its detail "1", fine "2", PIX key "3" and records "7",
// and last the trailer. The order of the calls is the order of the lines, and the numbering
// follows it.
bool GerarRemessaCNAB400_31(TgbLoteCobranca &lote, QStringList &remessa)
{
    iniciar(lote, remessa);
    // Lives outside the loop so that it can serve title after title, and belongs to detalhe()
    // alone: another record's payee fields stand at other positions.
    Record<Ctx>::PayeeLine detalheDoCedente;
    for (TgbTitulo &t : lote.Titulos) {
        cnab::verificarBanco(t, kCodigo, GetNomeBanco());
        // A fresh context for each title keeps the key, the FLASH text and the message position of
        // one title from reaching the next.
        Ctx c(t);
        // The null default turns an unlisted occurrence into an empty command, which the next test
        // refuses. This also applies to a title with a PIX key, though its own command would not
        // be written.
        c.comando = tableText(lookup(kComandos, t.TipoOcorrencia, static_cast<const char16_t *>(nullptr)));
        if (c.comando.isEmpty())
            cnab::falhar(cnab::kOcorrenciaInvalida.toString().arg(t.NossoNumero, t.SeuNumero));
        c.pix = chavePix(t);
        adicionar(remessa, detalhe(), c, detalheDoCedente);
        // The extra records carry little or nothing that names the title, so they must come
        // straight after its detail.
        if (t.ValorMoraMulta > 0)
            adicionar(remessa, multa(), c);
        if (!c.pix.isEmpty())
            adicionar(remessa, pix(), c);

        const QStringView flashValor = t.LerParametroView(u"FLASH");
        // The records "7" need both a FLASH text that isn't blank and a slip issued by the bank.
        // This ends the title's work, so a record meant for every title has to be added above it.
        if (flashValor.isEmpty() || flashValor.trimmed().isEmpty() || t.EmissaoBoleto != ebBancoEmite)
            continue;
        // Brings the value to exactly three characters from the left: "A" is filled with two
        // spaces. The untrimmed value is used, so a leading space counts as one of the three.
        c.flash = FormatarCampo(PreencherDireita(flashValor.toString(), 3, u' '), 3, true, u' ');
        // Set only now because the earlier records of this layout don't look at message lines.
        c.maxLinhas = kMaxMensagens31;
        adicionar(remessa, cedente7(), c);
        adicionar(remessa, documento7(), c);
        adicionar(remessa, endereco7(), c);
        // Each pass covers linha and the two after it. With 24 or more lines it runs at 1, 4 and
        // so on up to 22, eight records, and stops at 25 because of the cap. Without lines no
        // record is written.
        for (c.linha = 1; c.temLinha(c.linha); c.linha += 3)
            adicionar(remessa, mensagens7(), c);
    }
    finalizar(lote, remessa);
    // True is the only result; a title that can't be sent ends the call through cnab::falhar
    // instead.
    return true;
}

// Each title gives a "61", a "62" and, when it has enough lines, a "63". Fine, PIX key, FLASH and
// the title's occurrence are not consulted in this layout.
bool GerarRemessaCNAB400AnexoA(TgbLoteCobranca &lote, QStringList &remessa)
{
    iniciar(lote, remessa);
    // Holds the payee fields of "61", whose positions differ from those of detail "1", so the two
    // layouts can't share one.
    Record<Ctx>::PayeeLine detalheDoCedente;
    for (TgbTitulo &t : lote.Titulos) {
        cnab::verificarBanco(t, kCodigo, GetNomeBanco());
        Ctx c(t);
        // Needed before "62" and "63": with the default of 0 all their slots would be blank.
        c.maxLinhas = kMaxMensagensAnexoA;
        adicionar(remessa, detalhe61(), c, detalheDoCedente);
        adicionar(remessa, mensagens62(), c);
        if (t.DemonstrativoItens().size() > 5)
            adicionar(remessa, mensagens63(), c);
    }
    finalizar(lote, remessa);
    return true;
}

} // namespace orv::banco341
