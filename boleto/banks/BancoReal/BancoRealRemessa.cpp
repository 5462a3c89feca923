// The CNAB400 remittance of banks 275 and 356: header, one detail per title, trailer with
// the batch's count and total.
#include "boleto/banks/BancoReal/BancoReal.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Inscricoes.h"
#include "boleto/banks/Comum/Sacado.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"

#include <algorithm>
#include <cstdint>

namespace orv::bancoreal {
namespace {

using enum CnabFormat;
using V = FieldValue;

// What the field functions of the three records read. It holds references, so the title, the batch
// and the bank must outlive the write. Header and trailer get the batch's first title, and each
// detail its own.
struct Ctx
{
    const TgbTitulo &t;
    const TgbLoteCobranca &lote;
    const Banco &banco;
    int numero;                 // the record's line number
    // Starts as null characters; gerarRemessa fills the four before a detail is written, while the
    // header and the trailer do not use them.
    QChar carteira[4] = {};     // a detail's 105-108: the carteira between the bank's characters
};

// A command missing here has no default: comando stops the file instead.
constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaAlterarNumeroControle, u"07"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"10"},
    {toRemessaConcederDesconto, u"17"},
};

// Several kinds share a code, so the kind cannot be told back from it; kinds missing here are
// written as "99" by the detail.
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edDuplicataMercantil, u"01"}, {edDuplicataMercantialIndicacao, u"01"}, {edDuplicataRural, u"01"},
    {edDuplicataServico, u"08"},   {edDuplicataServicoIndicacao, u"08"},    {edNotaPromissoria, u"02"},
    {edNotaPromissoriaRural, u"02"}, {edNotaSeguro, u"03"},                 {edRecibo, u"05"},
};

// The inscription in the bank's 14 positions, as the number they show: a person's CPF as its
// first nine digits, "000" and its last two; a company's CNPJ as its digits, the last 14 of
// them. Only digits are taken: a CPF typed with dots would put them in a numeric field. A CPF
// of fewer than eleven digits is taken with zeros before them.
std::int64_t inscricao(TTipoInscricao tipo, const QString &numero)
{
    // Compares with '0' to '9' rather than asking for any Unicode digit, because the value is
    // found below by subtracting '0'.
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    std::int64_t valor = 0;
    int tomados = 0;
    // Whatever is not a natural person takes this branch, other inscription types included.
    if (tipo != tiPessoaFisica) {
        std::int64_t peso = 1;
        // Runs from the right with a growing weight, so that the last 14 digits are kept when
        // there are more: "12.345.678/0001-95" gives 12345678000195. The limit of 14 also keeps
        // the sum well inside 64 bits.
        for (qsizetype i = numero.size() - 1; i >= 0 && tomados < 14; --i)
            if (digito(numero[i])) {
                valor += (numero[i].unicode() - u'0') * peso;
                peso *= 10;
                ++tomados;
            }
        return valor;
    }
    // Runs from the left and stops at eleven digits; later ones are ignored.
    for (qsizetype i = 0; i < numero.size() && tomados < 11; ++i)
        if (digito(numero[i])) {
            valor = valor * 10 + (numero[i].unicode() - u'0');
            ++tomados;
        }
    // Opens a gap of three zeros before the two check digits: 123.456.789-09 is read as
    // 12345678909, split into 123456789 and 9, and becomes 12345678900009.
    return valor / 100 * 100000 + valor % 100;
}

V comando(const Ctx &c)
{
    const char16_t *codigo = lookup(kComandos, c.t.TipoOcorrencia, static_cast<const char16_t *>(nullptr));
    if (!codigo)
        cnab::falhar(QStringLiteral("Ocorrência de remessa inválida ou não disponível para o banco %1 - %2")
                         .arg(c.banco.codigo, c.banco.nome));
    return codigo;
}

// Days to protest: fewer than four are none.
V diasProtesto(const Ctx &c)
{
    const int dias = cnab::diasAteProtesto(c.t);
    // Three days give 0, four give 4.
    return dias < 4 ? 0 : dias;
}

// Built once and reused for both banks, so nothing specific to one of them may be written as a
// literal here. Each entry gives a start and a width, and together they cover positions 1 to 400
// without a gap: changing one width means moving its neighbours.
const Record<Ctx> &header()
{
    static const Record<Ctx> r("275/356 CNAB400 header", {
        rec::lit<Ctx>(1, "0"),
        rec::lit<Ctx>(2, "1REMESSA01COBRANCA"),
        rec::blank<Ctx>(20, 7),
        rec::lit<Ctx>(27, "0"),
        rec::field<Ctx>(28, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::lit<Ctx>(32, "0"),
        rec::field<Ctx>(33, 7, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::blank<Ctx>(40, 7),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::field<Ctx>(77, 3, Number, "Banco.Codigo", &comum::cedente::banco<Ctx>),
        rec::field<Ctx>(80, 15, Text, "Banco.Nome", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().Banco.Nome(); }),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::lit<Ctx>(101, "01600BPI"),
        rec::blank<Ctx>(109, 286),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

// The rec::payee entries depend on the payee alone, and gerarRemessa hands write a PayeeLine kept
// from title to title. A value that varies between titles of one payee must therefore be a
// rec::field. As in the header, the entries follow one another up to position 400.
const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("275/356 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::payee<Ctx>(2, 2, Number, "Cedente.TipoInscricao", &comum::cedente::inscricao400<Ctx>),
        rec::payee<Ctx>(4, 14, Number, "Cedente.NumeroCPFCGC", [](const Ctx &c) -> V {
            return inscricao(c.t.Cedente().TipoInscricao, c.t.Cedente().NumeroCPFCGC);
        }),
        rec::lit<Ctx>(18, "0"),
        rec::payee<Ctx>(19, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::lit<Ctx>(23, "0"),
        rec::payee<Ctx>(24, 7, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::blank<Ctx>(31, 7),
        rec::field<Ctx>(38, 25, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::lit<Ctx>(63, "00"),
        rec::field<Ctx>(65, 7, Number, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),
        rec::lit<Ctx>(72, "0000"),
        rec::zeros<Ctx>(76, 13),
        rec::blank<Ctx>(89, 7),
        rec::zeros<Ctx>(96, 9),
        rec::field<Ctx>(105, 4, AsStored, "Carteira", [](const Ctx &c) { return V(QStringView(c.carteira, 4)); }),
        rec::field<Ctx>(109, 2, AsStored, "TipoOcorrencia", &comando),
        rec::field<Ctx>(111, 10, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::payee<Ctx>(140, 3, Number, "Banco.Codigo", &comum::cedente::banco<Ctx>),
        rec::zeros<Ctx>(143, 5),
        rec::field<Ctx>(148, 2, AsStored, "EspecieDocumento", [](const Ctx &c) -> V { return lookup(kEspecies, c.t.EspecieDocumento, u"99"); }),
        rec::field<Ctx>(150, 1, AsStored, "AceiteDocumento", [](const Ctx &c) -> V { return c.t.AceiteDocumento == adSim ? u"A" : u"N"; }),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::field<Ctx>(157, 2, Number, "DiasProtesto", &diasProtesto),
        rec::blank<Ctx>(159, 2),
        rec::lit<Ctx>(161, "0"),
        rec::field<Ctx>(162, 12, Cents, "ValorMoraJuros", [](const Ctx &c) -> V { return c.t.ValorMoraJuros; }),
        rec::field<Ctx>(174, 6, DdmmyyOrNines, "DataDesconto", [](const Ctx &c) -> V { return c.t.DataDesconto; }),
        rec::field<Ctx>(180, 13, Cents, "ValorDesconto", [](const Ctx &c) -> V { return c.t.ValorDesconto; }),
        rec::field<Ctx>(193, 13, Cents, "ValorIOF", [](const Ctx &c) -> V { return c.t.ValorIOF; }),
        rec::field<Ctx>(206, 13, Cents, "ValorAbatimento", [](const Ctx &c) -> V { return c.t.ValorAbatimento; }),
        rec::field<Ctx>(219, 2, AsStored, "Sacado.TipoInscricao", [](const Ctx &c) -> V { return comum::inscricao400(c.t.Sacado.TipoInscricao); }),
        rec::field<Ctx>(221, 14, Number, "Sacado.NumeroCPFCGC", [](const Ctx &c) -> V {
            // The payer's number goes through the same conversion as the payee's, so a CPF has its
            // three zeros here too.
            return inscricao(c.t.Sacado.TipoInscricao, c.t.Sacado.NumeroCPFCGC);
        }),
        rec::field<Ctx>(235, 40, Text, "Sacado.Nome", &comum::sacado::nome<Ctx>),
        rec::field<Ctx>(275, 40, Text, "Sacado.Endereco", &comum::sacado::endereco<Ctx>),
        rec::field<Ctx>(315, 12, Text, "Sacado.Endereco.Bairro", &comum::sacado::bairro<Ctx>),
        rec::field<Ctx>(327, 8, LeftZero, "Sacado.Endereco.CEP", [](const Ctx &c) -> V { return c.t.Sacado.Endereco.CEP(); }),
        rec::field<Ctx>(335, 15, Text, "Sacado.Endereco.Cidade", &comum::sacado::cidade<Ctx>),
        rec::field<Ctx>(350, 2, RightSpace, "Sacado.Endereco.Estado", &comum::sacado::estado<Ctx>),
        rec::blank<Ctx>(352, 40),
        rec::lit<Ctx>(392, "007"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

// The count is of titles, while the record number counts lines: a batch of three titles has 3 in
// position 2 and 5 in position 395.
const Record<Ctx> &trailer()
{
    static const Record<Ctx> r("275/356 CNAB400 trailer", {
        rec::lit<Ctx>(1, "9"),
        rec::field<Ctx>(2, 6, Number, "QuantidadeTitulos", [](const Ctx &c) -> V { return static_cast<std::int64_t>(c.lote.Titulos.size()); }),
        rec::field<Ctx>(8, 13, Cents, "ValorTotal", [](const Ctx &c) -> V { return cnab::somaValores(c.lote.Titulos); }),
        rec::blank<Ctx>(21, 374),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

} // namespace

// The pointers are to function statics, so they stay valid after the call and the caller must not
// delete them.
QList<const RecordLayout *> layouts()
{
    return {&header(), &detalhe(), &trailer()};
}

// Writes the whole batch into remessa, dropping what it held before. The layout is checked before
// any line is written, and each title's bank just before its own detail, so a failure there comes
// with earlier lines already in the list.
bool gerarRemessa(const Banco &banco, TgbLoteCobranca &lote, QStringList &remessa)
{
    remessa.clear();
    if (lote.LayoutArquivo != laCNAB400)
        cnab::falhar(QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco %1 - %2")
                         .arg(banco.codigo, banco.nome));
    const TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    // One line per title, plus header and trailer.
    remessa.reserve(lote.Titulos.size() + 2);
    remessa.append(header().write(Ctx{primeiro, lote, banco, 1}));
    // Declared outside the loop so that it carries over from one title to the next; inside, there
    // would be nothing to reuse.
    Record<Ctx>::PayeeLine doCedente;
    for (const TgbTitulo &t : lote.Titulos) {
        cnab::verificarBanco(t, banco.codigo, banco.nome);
        // The header is already in the list, so the first title is record 2.
        Ctx c{t, lote, banco, static_cast<int>(remessa.size() + 1)};
        // std::copy returns the place after the bank's leading characters, where the carteira
        // goes. That pointer is not moved by the formatting, hence the added width for the
        // trailing ones. The three lengths must add up to exactly 4, as 3 + 1 + 0 and 1 + 2 + 1
        // do: a longer sum would write past the array, a shorter one leave null characters in the
        // line.
        QChar *carteira = std::copy(banco.antesCarteira.cbegin(), banco.antesCarteira.cend(), c.carteira);
        formatarCampoInto(carteira, t.Carteira, banco.larguraCarteira, false, u'0');
        std::copy(banco.depoisCarteira.cbegin(), banco.depoisCarteira.cend(), carteira + banco.larguraCarteira);
        remessa.append(detalhe().write(c, &t.Cedente(), doCedente));
    }
    remessa.append(trailer().write(Ctx{primeiro, lote, banco, static_cast<int>(remessa.size() + 1)}));
    return true;
}

} // namespace orv::bancoreal
