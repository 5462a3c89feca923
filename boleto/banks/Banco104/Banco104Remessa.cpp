/*
 * Writes a batch of titles as CNAB240 lines, with the records of whichever system the caller hands
 * to gerar. Each line comes from a Ctx: contexto builds it, gerar sets the numbers and the command
 * on it, and the sources of the record read it back when write is called. A value therefore has to
 * be in the Ctx before its line is written. For SICOB, contexto also checks the payee's code
 * before splitting it, so the records can rely on the parts.
 */
#include "boleto/banks/Banco104/Banco104Remessa.h"

#include "boleto/banks/Comum/Codigos240.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"

#include <algorithm>

namespace orv::banco104::remessa {
namespace {

// The file header takes the operation and the account into numeric positions (37-47): another
// character would be a code the bank does not know, or not even a character of the file's. The
// code is taken as FormatarCampo takes it, trimmed (blanks and control characters at its ends):
// of 11 characters it is both; of any other length it is the account, formatted to 8 (its last
// 8 characters), which may drop only leading zeros: another digit dropped would make it another
// payee's account.
bool codigoSicobCabe(QStringView codigo)
{
    // "0012345678" loses its first 2 characters, both zeros, and fits; "1012345678" would lose a 1
    // and is refused. "00123456789" has 11 characters and loses nothing: it is the operation 001
    // and the account 23456789.
    const qsizetype cortados = codigo.size() == 11 ? 0 : std::max<qsizetype>(codigo.size() - 8, 0);
    return soDigitos(codigo) && std::all_of(codigo.begin(), codigo.begin() + cortados, [](QChar c) { return c == u'0'; });
}

// SIGCB gets the context without operation, account or digits, as its records read the payee
// directly. For SICOB the blank code is tested first, then the digits and length, then the zero
// account, so each case has its own message.
Ctx contexto(TgbTitulo &t, const TgbLoteCobranca &lote, int numero, bool sicob)
{
    Ctx c{t, lote, numero};
    if (!sicob)
        return c;
    const QString &codigo = t.Cedente().CodigoCedente;
    const QStringView aparado = aparadoCampo(codigo);
    // No code, or one of zeros, is account zero: a remittance for no payee's account.
    if (aparado.isEmpty())
        cnab::falhar(QStringLiteral("O código do cedente está em branco: no SICOB ele é a conta do cedente, 11 dígitos "
                                    "(operação e conta) ou a conta, de até 8 dígitos sem contar os zeros à esquerda"));
    if (!codigoSicobCabe(aparado))
        cnab::falhar(QStringLiteral("O código do cedente \"%1\" não cabe no arquivo: no SICOB ele tem só dígitos, "
                                    "11 (operação e conta) ou a conta, de até 8 dígitos sem contar os zeros à esquerda")
                         .arg(codigo));
    // Only the account part is tested: "87000000000" is refused although its operation is not
    // zero.
    const QStringView contaDoCodigo = aparado.size() == 11 ? aparado.sliced(3) : aparado;
    if (std::all_of(contaDoCodigo.begin(), contaDoCodigo.end(), [](QChar c) { return c == u'0'; }))
        cnab::falhar(QStringLiteral("O código do cedente \"%1\" é a conta zero: no SICOB ele é a conta do cedente, "
                                    "11 dígitos (operação e conta) ou a conta, de até 8 dígitos sem contar os zeros à esquerda")
                         .arg(codigo));
    c.operacao = operacaoSicob(t);
    c.conta = contaSicob(t);
    // The first digit covers the 8 digits of the account, the second the 4 of the agency followed
    // by the same 8. The operation enters neither.
    c.digitoConta = CalcularModulo11(right0(c.conta, 8), 9, false, true);
    c.digitoAgenciaConta = CalcularModulo11(right0(t.Cedente().ContaBancaria().CodigoAgencia, 4) + right0(c.conta, 8),
                                            9, false, true);
    return c;
}

} // namespace

// A rate of 0.1 is stored as 1000 and an amount of 10.00 as 100000: the product is exactly 10^8,
// so the title has interest. At 9.99 it is 99900000 and there is none. The 128-bit product keeps
// large amounts from overflowing.
bool comJuros(const TgbTitulo &t)
{
    // In ten-thousandths of ten-thousandths: one cent is 10^8.
    return static_cast<__int128>(t.ValorMoraJuros) * t.ValorDocumento >= static_cast<__int128>(kCurrencyScale) * kCurrencyScale;
}

FieldValue juros(const Ctx &c)
{
    // Uses the test that also picks CodigoJuros in both segments P, so the code and the value
    // cannot disagree.
    return comJuros(c.t) ? cnab::productRounded(c.t.ValorMoraJuros, c.t.ValorDocumento) : 0;
}

FieldValue seuNumero(const Ctx &c)
{
    return c.t.SeuNumero;
}

FieldValue dataArquivo(const Ctx &c)
{
    return c.lote.DataArquivo;
}

FieldValue numeroRemessa(const Ctx &c)
{
    return c.lote.NumeroRemessa;
}

FieldValue especie(const Ctx &c)
{
    return comum::especieRemessa240(c.t.EspecieDocumento);
}

FieldValue aceite(const Ctx &c)
{
    return c.t.AceiteDocumento == adSim ? u"A" : u"N";
}

FieldValue dataDesconto(const Ctx &c)
{
    // The amount decides: a date left on a title without a discount is not written.
    if (c.t.ValorDesconto <= 0)
        return 0.0;
    return c.t.DataDesconto != 0 ? c.t.DataDesconto : c.t.DataVencimento;
}

FieldValue dataDesconto2(const Ctx &c)
{
    if (c.t.ValorDesconto2 <= 0)
        return 0.0;
    return c.t.DataDesconto2 != 0 ? c.t.DataDesconto2 : c.t.DataVencimento;
}

FieldValue codigoProtesto(const Ctx &c)
{
    // A protest date equal to the due date counts as none. diasProtesto makes the same comparison,
    // so "3" goes with zero days; change the two together.
    return c.t.DataVencimento < c.t.DataProtesto ? u"1" : u"3";
}

FieldValue diasProtesto(const Ctx &c)
{
    return c.t.DataVencimento < c.t.DataProtesto ? cnab::diasAteProtesto(c.t) : 0;
}

const Record<Ctx> &trailerArquivo()
{
    static const Record<Ctx> r("104 CNAB240 trailer de arquivo", {
        rec::lit<Ctx>(1, "104"),
        rec::lit<Ctx>(4, "9999"),
        rec::lit<Ctx>(8, "9"),
        rec::blank<Ctx>(9, 9),
        rec::lit<Ctx>(18, "000001"),
        rec::field<Ctx>(24, 6, CnabFormat::Number, "QuantidadeRegistros", [](const Ctx &c) -> FieldValue { return c.numero; }),
        rec::blank<Ctx>(30, 211),
    });
    return r;
}

bool gerar(TgbLoteCobranca &lote, QStringList &remessa, const Registros &r)
{
    remessa.clear();
    TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    cnab::verificarBanco240(primeiro, kCodigo, GetNomeBanco());
    // The 4 are two headers and two trailers: 3 titles with 2 segments each make 10 lines.
    remessa.reserve(lote.Titulos.size() * r.segmentos.size() + 4);
    const Ctx cabecalho = contexto(primeiro, lote, 0, r.sicob);
    remessa.append(r.headerArquivo.write(cabecalho));
    remessa.append(r.headerLote.write(cabecalho));
    // Numbers the segments through the whole batch, not per title: with three segments each, the
    // second title starts at 4.
    int segmento = 0;
    for (TgbTitulo &t : lote.Titulos) {
        cnab::verificarBanco240(t, kCodigo, GetNomeBanco());
        Ctx c = contexto(t, lote, 0, r.sicob);
        c.comando = tableText(comum::comandoRemessa240(t.TipoOcorrencia));
        if (c.comando.isEmpty())
            cnab::falhar(cnab::kOcorrenciaInvalida.toString().arg(t.NossoNumero, t.SeuNumero));
        for (const Record<Ctx> *registro : r.segmentos) {
            c.numero = ++segmento;
            remessa.append(registro->write(c));
        }
    }
    // The lines so far include the file header, which is outside the batch, but not the batch
    // trailer, which is inside it, so the count comes out right. Two SICOB titles: 2 headers and 4
    // segments are 6, and so are the batch header, 4 segments and the batch trailer.
    Ctx trailer = contexto(primeiro, lote, static_cast<int>(remessa.size()), r.sicob);
    remessa.append(r.trailerLote.write(trailer));
    // The 1 is the file trailer itself, not yet in the list: 7 lines before it give 8.
    trailer.numero = static_cast<int>(remessa.size() + 1);
    remessa.append(trailerArquivo().write(trailer));
    return true;
}

} // namespace orv::banco104::remessa
