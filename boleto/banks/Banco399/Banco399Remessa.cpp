// Bank 399 CNAB400 remittance, built for carteira CSB: header, one detail per title, trailer.
// A title is checked first for its carteira (a CNR title has no positions here) and, with a
// protest date, for the days the bank allows.
#include "boleto/banks/Banco399/Banco399.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Digitos.h"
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

#include <algorithm>

namespace orv::banco399 {
namespace {

using enum CnabFormat;
using V = FieldValue;

struct Ctx
{
    TgbTitulo &t;
    const TgbLoteCobranca &lote;
    int numero;   // the record's line number
};

constexpr CodePair<TTipoInscricao, const char16_t *> kInscricoes[] = {
    {tiPessoaFisica, u"01"}, {tiPessoaJuridica, u"02"}, {tiOutro, u"99"}};

constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaProtestar, u"09"},
    {toRemessaCancelarInstrucaoProtesto, u"10"},
    {toRemessaDispensarJuros, u"11"},
    {toRemessaConcederDesconto, u"13"},
    {toRemessaCancelarDesconto, u"14"},
};

bool diasUteis(const TgbTitulo &t)
{
    return t.LerParametroView(u"PROTESTO") == u"DU";
}

bool protesta(const TgbTitulo &t)
{
    return t.DataProtesto != 0 && t.DataVencimento < t.DataProtesto;
}

// A CNR title has a number of 13 digits, no RANGE and a check of three characters: written in
// carteira CSB's positions, the bank would read another title's number.
void exigirCsb(const TgbTitulo &t)
{
    if (carteira(t) == Carteira::CNR)
        cnab::falhar(QStringLiteral("A remessa do %1 é da carteira CSB: o título de nosso número %2 é da carteira CNR "
                                    "e não pode ir nela")
                         .arg(GetNomeBanco(), t.NossoNumero));
}

// The days to protest the bank takes: none (0), or 2 to 35 business days, 2 to 45 calendar days.
void verificarDiasProtesto(TgbTitulo &t)
{
    if (t.DataProtesto == 0)
        return;
    const int dias = cnab::diasAteProtesto(t);
    const bool uteis = diasUteis(t);
    if (dias != 0 && (dias < 2 || dias > (uteis ? 35 : 45)))
        cnab::falhar(uteis ? u"Quantidade de dias uteis para protesto fora do esperado que é entre 2 e 35 dias"
                           : u"Quantidade de dias corridos para protesto fora do esperado que é entre 2 e 45 dias");
}

// A number right-aligned with zeros inside a composed field; a value too long fails as the
// record's numbers do.
QString digitos(std::int64_t valor, const char *campo, int largura)
{
    const QString texto = QString::number(valor);
    if (texto.size() > largura)
        cnab::falhar(cnab::kValorNaoCabe.toString().arg(texto, QLatin1StringView(campo)).arg(largura));
    return texto.rightJustified(largura, u'0');
}

V comando(const Ctx &c)
{
    const char16_t *codigo = lookup(kComandos, c.t.TipoOcorrencia, static_cast<const char16_t *>(nullptr));
    if (!codigo)
        cnab::falhar(cnab::kOcorrenciaInvalida.toString().arg(c.t.NossoNumero, c.t.SeuNumero));
    return codigo;
}

// With protest the bank counts the days (77 business, 75 calendar); without, "15" asks for
// the fine.
V primeiraInstrucao(const Ctx &c)
{
    if (protesta(c.t))
        return diasUteis(c.t) ? u"77" : u"75";
    return c.t.ValorMoraMulta > 0 ? u"15" : u"";
}

// The interest of a day in cents (the amount times the rate), only without protest.
V juros(const Ctx &c)
{
    if (protesta(c.t) || c.t.ValorMoraJuros <= 0)
        return V();
    return cnab::productRounded(c.t.ValorDocumento, c.t.ValorMoraJuros);
}

// The fine: from the due date, the percentage in hundredths in four digits, three blanks.
V multa(const Ctx &c)
{
    if (c.t.DataProtesto != 0 || c.t.ValorMoraMulta <= 0)
        return QString();
    const cnab::Ymd d = cnab::toYmd(c.t.DataVencimento, "DataVencimento");
    return QString(QString::asprintf("%02d%02d%02d", d.day, d.month, d.year % 100)
                   + digitos(cnab::toDisplayCents(c.t.ValorMoraMulta), "ValorMoraMulta", 4) + QStringLiteral("   "));
}

V diasProtesto(const Ctx &c)
{
    if (c.t.DataProtesto == 0)
        return V();
    return cnab::diasAteProtesto(c.t);
}

// The number at 68-72 in five digits: one of more digits than leading zeros would lose its
// first digits there and be another title's (the CSB rule lets one pass that is no 32-bit
// integer, as the platform reads it as 0). Asked after the carteira's rule, whose message
// comes first.
void exigirCincoDigitos(const TgbTitulo &t)
{
    const QStringView numero = aparadoCampo(t.NossoNumero);
    if (!soDigitos(numero))
        return;
    const auto primeiro = std::find_if(numero.begin(), numero.end(), [](QChar d) { return d != u'0'; });
    const QStringView valor = numero.sliced(primeiro - numero.begin());
    if (valor.size() > 5)
        cnab::falhar(cnab::kValorNaoCabe.toString().arg(valor, u"NossoNumero").arg(5));
}

// The file is carteira CSB's: 63-73 are the RANGE, the number in five digits and the CSB digit
// of step 1 over them; a number past five digits is refused. A carteira of neither has the
// rule's "0".
V digitoNossoNumero(const Ctx &c)
{
    if (carteira(c.t) == Carteira::Outra) {
        exigirCincoDigitos(c.t);
        return CalcularDigitoNossoNumero(c.t);
    }
    const char16_t digito = digitoCsb(c.t);
    exigirCincoDigitos(c.t);
    return V(comum::textoDigito(digito));
}

const Record<Ctx> &header()
{
    static const Record<Ctx> r("399 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::lit<Ctx>(12, "COBRANCA       "),
        rec::lit<Ctx>(27, "0"),
        rec::field<Ctx>(28, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::lit<Ctx>(32, "55"),
        rec::field<Ctx>(34, 10, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::field<Ctx>(44, 1, AsStored, "DigitoCodigoCedente", [](const Ctx &c) -> V { return c.t.Cedente().DigitoCodigoCedente; }),
        rec::blank<Ctx>(45, 2),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::field<Ctx>(77, 3, Number, "Banco.Codigo", &comum::cedente::banco<Ctx>),
        rec::field<Ctx>(80, 15, Text, "Banco.Nome", [](const Ctx &c) -> V { return c.t.Cedente().ContaBancaria().Banco.Nome(); }),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::lit<Ctx>(101, "01600BPI"),
        rec::blank<Ctx>(109, 2),
        rec::lit<Ctx>(111, "LANCV08"),
        rec::blank<Ctx>(118, 277),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("399 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::payee<Ctx>(2, 2, Number, "Cedente.TipoInscricao", [](const Ctx &c) -> V { return lookup(kInscricoes, c.t.Cedente().TipoInscricao, u"99"); }),
        rec::payee<Ctx>(4, 14, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::lit<Ctx>(18, "0"),
        rec::payee<Ctx>(19, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::lit<Ctx>(23, "55"),
        rec::payee<Ctx>(25, 10, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::payee<Ctx>(35, 1, AsStored, "DigitoCodigoCedente", [](const Ctx &c) -> V { return c.t.Cedente().DigitoCodigoCedente; }),
        rec::blank<Ctx>(36, 2),
        rec::field<Ctx>(38, 25, Number, "NumeroDocumento", [](const Ctx &c) -> V { return c.t.NumeroDocumento; }),
        rec::field<Ctx>(63, 5, AsStored, "RANGE", [](const Ctx &c) -> V { return V(range(c.t)); }),
        rec::field<Ctx>(68, 5, Number, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),
        rec::field<Ctx>(73, 1, AsStored, "DigitoNossoNumero", &digitoNossoNumero),
        rec::lit<Ctx>(74, "0     "),
        rec::lit<Ctx>(80, "0          "),
        rec::lit<Ctx>(91, "0     "),
        rec::lit<Ctx>(97, "0          "),
        rec::lit<Ctx>(108, "3"),
        rec::field<Ctx>(109, 2, AsStored, "TipoOcorrencia", &comando),
        rec::field<Ctx>(111, 10, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::lit<Ctx>(140, "399"),
        rec::lit<Ctx>(143, "0    "),
        rec::field<Ctx>(148, 2, AsStored, "EmissaoBoleto", [](const Ctx &c) -> V { return c.t.EmissaoBoleto == ebBancoEmite ? u"09" : u"98"; }),
        rec::field<Ctx>(150, 1, AsStored, "AceiteDocumento", [](const Ctx &c) -> V { return c.t.AceiteDocumento == adSim ? u"A" : u"N"; }),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::field<Ctx>(157, 2, Text, "Instrucao1", &primeiraInstrucao),
        rec::blank<Ctx>(159, 2),
        rec::field<Ctx>(161, 13, NumberOrBlank, "ValorMoraJuros", &juros),
        rec::field<Ctx>(174, 6, DdmmyyOrZeros, "DataDesconto", [](const Ctx &c) -> V { return c.t.DataDesconto; }),
        rec::field<Ctx>(180, 13, Cents, "ValorDesconto", [](const Ctx &c) -> V { return c.t.ValorDesconto; }),
        rec::field<Ctx>(193, 13, Cents, "ValorIOF", [](const Ctx &c) -> V { return c.t.ValorIOF; }),
        rec::field<Ctx>(206, 13, Padded, "ValorMoraMulta", &multa),
        rec::field<Ctx>(219, 2, AsStored, "Sacado.TipoInscricao", [](const Ctx &c) -> V { return lookup(kInscricoes, c.t.Sacado.TipoInscricao, u"99"); }),
        rec::field<Ctx>(221, 14, Number, "Sacado.NumeroCPFCGC", &comum::sacado::documento<Ctx>),
        rec::field<Ctx>(235, 40, Text, "Sacado.Nome", &comum::sacado::nome<Ctx>),
        rec::field<Ctx>(275, 38, Text, "Sacado.Endereco", &comum::sacado::endereco<Ctx>),
        rec::blank<Ctx>(313, 2),
        rec::field<Ctx>(315, 12, Text, "Sacado.Endereco.Bairro", &comum::sacado::bairro<Ctx>),
        rec::field<Ctx>(327, 8, Text, "Sacado.Endereco.CEP", &comum::sacado::cep<Ctx>),
        rec::field<Ctx>(335, 15, Text, "Sacado.Endereco.Cidade", &comum::sacado::cidade<Ctx>),
        rec::field<Ctx>(350, 2, Text, "Sacado.Endereco.Estado", &comum::sacado::estado<Ctx>),
        rec::blank<Ctx>(352, 40),
        rec::field<Ctx>(392, 2, NumberOrBlank, "DiasProtesto", &diasProtesto),
        rec::lit<Ctx>(394, "9"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

} // namespace

QList<const RecordLayout *> layouts()
{
    return {&header(), &detalhe(), &comum::trailer400<Ctx>()};
}

bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa)
{
    return cnab::gerarRemessaSimples<Ctx>(lote, remessa, header(), detalhe(), comum::trailer400<Ctx>(), kCodigo,
                                          GetNomeBanco(), [](TgbTitulo &t) {
                                              exigirCsb(t);
                                              verificarDiasProtesto(t);
                                          });
}

} // namespace orv::banco399
