// Bank 077 CNAB400 remittance: header, one detail per title, trailer with the count of
// titles.
#include "boleto/banks/Banco077/Banco077.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Sacado.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco077 {
namespace {

using enum CnabFormat;
using V = FieldValue;

using Ctx = cnab::LinhaSimples;

// Any other command, a registration included, is written "01".
constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaAlterarNumeroControle, u"08"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"19"},
    {toRemessaOutrasOcorrencias, u"31"},
};

// Only a natural person gets "01". The field's fallback is "02" as well, so a type without a row
// is written like a company.
constexpr CodePair<TTipoInscricao, const char16_t *> kInscricoesSacado[] = {
    {tiPessoaFisica, u"01"}, {tiPessoaJuridica, u"02"}, {tiOutro, u"02"}};

// The whole address in one field: street, number, complement, district, city and state.
V endereco(const Ctx &c)
{
    const TgbEndereco &e = c.t.Sacado.Endereco;
    // An empty part still leaves its space, so a missing district puts two spaces before the city.
    // The explicit QString makes one finished string of the pieces before it is turned into a
    // FieldValue.
    return QString(comum::enderecoSacado(c.t) + u' ' + e.Bairro + u' ' + e.Cidade + u' ' + e.Estado());
}

// Fine and interest run from the day after the due date.
V dataDepoisDoVencimento(const TgbTitulo &t, Currency taxa)
{
    // Dates count in days, so adding 1 gives the next day: a title due on 31 January yields 1
    // February. Without a rate the result is 0, which the DdmmyyOrZeros fields print as zeros.
    return taxa > 0 ? t.DataVencimento + 1 : 0.0;
}

// The date is the batch's DataArquivo, not the clock's, so writing the batch again gives the same
// header. The record number is a literal because this is the first line of the file.
const Record<Ctx> &header()
{
    static const Record<Ctx> r("077 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01COBRANCA"),
        rec::blank<Ctx>(20, 27),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::lit<Ctx>(77, "077"),
        rec::lit<Ctx>(80, "INTER          "),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::blank<Ctx>(101, 10),
        rec::field<Ctx>(111, 7, Number, "NumeroRemessa", [](const Ctx &c) -> V { return c.lote.NumeroRemessa; }),
        rec::blank<Ctx>(118, 277),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

// Fine and interest each fill three fields that test the same rate: above zero they get code "2",
// the rate and the day after the due date; at zero, "0" and zeros. The discount differs: its code
// follows ValorDesconto, but its date follows DataDesconto alone. The document number keeps only
// its digits, so "NF-15" and "15" are written alike.
const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("077 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::blank<Ctx>(2, 19),
        rec::field<Ctx>(21, 3, Number, "Carteira", [](const Ctx &c) -> V { return ExtrairDigitos(c.t.Carteira); }),
        rec::field<Ctx>(24, 4, Number, "CodigoAgencia", [](const Ctx &c) -> V {
            // The digits alone, so that punctuation typed into the agency does not reach a numeric
            // field: "12.34" is written 1234.
            return ExtrairDigitos(c.t.Cedente().ContaBancaria().CodigoAgencia);
        }),
        rec::field<Ctx>(28, 10, Number, "NumeroConta", [](const Ctx &c) -> V {
            const TgbContaBancaria &conta = c.t.Cedente().ContaBancaria();
            // Nine places for the account and one for its digit: "12.345" with digit "6" becomes
            // 0000123456. The bank's return is read with the same split, 28 to 36 and 37, so the
            // two files have to change together.
            return cnab::numeroEmPartes({{ExtrairDigitos(conta.NumeroConta), "NumeroConta", 9},
                                         {conta.DigitoConta, "DigitoConta", 1}});
        }),
        rec::zeros<Ctx>(38, 25),
        rec::blank<Ctx>(63, 3),
        rec::field<Ctx>(66, 1, Text, "CodigoMulta", [](const Ctx &c) -> V { return c.t.ValorMoraMulta > 0 ? u"2" : u"0"; }),
        rec::zeros<Ctx>(67, 13),
        // Rates are percentages in hundredths in four digits (2 % is 0200); 100 % does not fit.
        rec::field<Ctx>(80, 4, Number, "ValorMoraMulta", [](const Ctx &c) -> V { return cnab::toDisplayCents(c.t.ValorMoraMulta); }),
        rec::field<Ctx>(84, 6, DdmmyyOrZeros, "DataMulta", [](const Ctx &c) -> V { return dataDepoisDoVencimento(c.t, c.t.ValorMoraMulta); }),
        rec::zeros<Ctx>(90, 11),
        rec::blank<Ctx>(101, 8),
        rec::field<Ctx>(109, 2, Text, "TipoOcorrencia", [](const Ctx &c) -> V { return lookup(kComandos, c.t.TipoOcorrencia, u"01"); }),
        rec::field<Ctx>(111, 10, Number, "NumeroDocumento", [](const Ctx &c) -> V { return ExtrairDigitos(c.t.NumeroDocumento); }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::lit<Ctx>(140, "60"),
        rec::blank<Ctx>(142, 6),
        rec::lit<Ctx>(148, "99"),
        rec::lit<Ctx>(150, "N"),
        rec::lit<Ctx>(151, "000000"),
        rec::blank<Ctx>(157, 3),
        rec::field<Ctx>(160, 1, Text, "CodigoJuros", [](const Ctx &c) -> V { return c.t.ValorMoraJuros > 0 ? u"2" : u"0"; }),
        rec::zeros<Ctx>(161, 13),
        rec::field<Ctx>(174, 4, Number, "ValorMoraJuros", [](const Ctx &c) -> V { return cnab::toDisplayCents(c.t.ValorMoraJuros); }),
        rec::field<Ctx>(178, 6, DdmmyyOrZeros, "DataMoraJuros", [](const Ctx &c) -> V { return dataDepoisDoVencimento(c.t, c.t.ValorMoraJuros); }),
        rec::field<Ctx>(184, 1, Text, "CodigoDesconto", [](const Ctx &c) -> V { return c.t.ValorDesconto > 0 ? u"1" : u"0"; }),
        rec::field<Ctx>(185, 13, Cents, "ValorDesconto", [](const Ctx &c) -> V { return c.t.ValorDesconto; }),
        rec::lit<Ctx>(198, "0000"),
        // The day after the discount's date; without one, zeros rather than a made-up date.
        rec::field<Ctx>(202, 6, DdmmyyOrZeros, "DataDesconto", [](const Ctx &c) -> V {
            // Adding 1 without the test would turn 0, no date, into day 1, which is a date and
            // would no longer print as zeros.
            return c.t.DataDesconto != 0 ? c.t.DataDesconto + 1 : 0.0;
        }),
        rec::zeros<Ctx>(208, 13),
        rec::field<Ctx>(221, 2, Text, "Sacado.TipoInscricao", [](const Ctx &c) -> V { return lookup(kInscricoesSacado, c.t.Sacado.TipoInscricao, u"02"); }),
        rec::field<Ctx>(223, 14, Number, "Sacado.NumeroCPFCGC", &comum::sacado::documento<Ctx>),
        rec::field<Ctx>(237, 40, Text, "Sacado.Nome", &comum::sacado::nome<Ctx>),
        rec::field<Ctx>(277, 40, Text, "Sacado.Endereco", &endereco),
        rec::field<Ctx>(317, 8, LeftZero, "Sacado.Endereco.CEP", &comum::sacado::cep<Ctx>),
        rec::blank<Ctx>(325, 70),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

// The count covers the titles only, without header and trailer: a file of three titles has five
// lines and says 000003 here.
const Record<Ctx> &trailer()
{
    static const Record<Ctx> r("077 CNAB400 trailer", {
        rec::lit<Ctx>(1, "9"),
        rec::field<Ctx>(2, 6, Number, "QuantidadeTitulos", [](const Ctx &c) -> V { return static_cast<std::int64_t>(c.lote.Titulos.size()); }),
        rec::blank<Ctx>(8, 387),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

} // namespace

QList<const RecordLayout *> layouts()
{
    // In the order of the file. The addresses stay valid because each record is a static of its
    // function, and they are the very records that GerarRemessaCNAB400 hands on.
    return {&header(), &detalhe(), &trailer()};
}

// A payer without CPF or CNPJ stops the file: the bank registers no title without one.
bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa)
{
    // The shared writer gets the three records, the bank's code and name, and a check of this
    // bank's own to apply to a title. What is peculiar to this bank therefore lives in the records
    // and in that check, not in a loop here.
    return cnab::gerarRemessaSimples<Ctx>(lote, remessa, header(), detalhe(), trailer(), kCodigo, GetNomeBanco(),
                                          [](TgbTitulo &t) {
                                              // Trimmed first, so a document made of spaces counts
                                              // as missing. Other text passes: neither length nor
                                              // check digits are looked at here. The message
                                              // carries the payer's name so that the user can find
                                              // the title.
                                              if (t.Sacado.NumeroCPFCGC.trimmed().isEmpty())
                                                  cnab::falhar(QStringLiteral("Sacado não possui CNPJ ou CPF: ")
                                                               + t.Sacado.Nome);
                                          });
}

} // namespace orv::banco077
