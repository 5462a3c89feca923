/*
 * Checks the title and the parts it holds: its defaults, the payee shared between titles, the
 * cleaning done by setters, the lookup of keys in Parametros, and what Copiar takes over. The
 * payee is read through Cedente and changed through editarCedente, and that second call is where a
 * shared payee splits. The PIX text depends on the bank code at the time it is read, so those
 * tests set the bank before they compare it, and they build the expected payload with
 * GerarPayloadPix.
 */
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/Pix.h"
#include "boleto/core/Titulo.h"

#include "tests/boleto/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Titulo, Defaults)
{
    // The title is const, so these defaults must be readable without any editar call having
    // created a part first.
    const TgbTitulo t;
    EXPECT_EQ(t.LocalPagamento(), u"PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.LogoTopoAlinhamento(), ltRight);
    EXPECT_EQ(t.ValorDocumento, 0);
    EXPECT_EQ(t.DataVencimento, 0);
    EXPECT_TRUE(t.DemonstrativoItens().isEmpty());
    EXPECT_TRUE(t.Instrucoes().isEmpty());
    EXPECT_TRUE(t.Sacado.AvalistaNome().isEmpty());
    EXPECT_EQ(t.Sacado.AvalistaTipoInscricao(), tiPessoaFisica);
    EXPECT_EQ(t.Cedente(), TgbCedente());
    EXPECT_TRUE(t.Cedente().ContaBancaria().Banco.Codigo().isEmpty());
    EXPECT_TRUE(t.Sacado.Tel().isEmpty());
    EXPECT_TRUE(t.UsoDoBanco().isEmpty());
    EXPECT_FALSE(t.Duplex());
    EXPECT_EQ(t.EnderecoPostal(), TEnderecoPostal());
}

// Titles share one payee; a change through one of them gives that one its own.
TEST(Titulo, ThePayeeIsSharedUntilATitleChangesIt)
{
    TgbTitulo a;
    a.editarCedente().Nome = u"Cedente"_qs;
    a.editarCedente().editarContaBancaria().NumeroConta = u"12345"_qs;
    // Two ways to share are covered: b by plain copy, c by an explicit call that takes only the
    // payee from a.
    TgbTitulo b = a;
    TgbTitulo c;
    c.compartilharCedente(a);
    EXPECT_TRUE(b.compartilhaCedente(a));
    EXPECT_TRUE(c.compartilhaCedente(a));
    EXPECT_EQ(c.Cedente().ContaBancaria().NumeroConta, u"12345"_qs);

    // The split must copy the payee before the change: b gets the new name but still has account
    // 12345, while a and c see no change.
    b.editarCedente().Nome = u"Outro"_qs;
    EXPECT_FALSE(b.compartilhaCedente(a));
    EXPECT_EQ(b.Cedente().Nome, u"Outro"_qs);
    EXPECT_EQ(b.Cedente().ContaBancaria().NumeroConta, u"12345"_qs);
    EXPECT_EQ(a.Cedente().Nome, u"Cedente"_qs);
    EXPECT_EQ(c.Cedente().Nome, u"Cedente"_qs);

    TgbTitulos titulos;   // a batch's copies share it too
    AdicionarCopiaTitulo(titulos, a);
    AdicionarCopiaTitulo(titulos, a);
    EXPECT_TRUE(titulos[0].compartilhaCedente(a));
    EXPECT_TRUE(titulos[1].compartilhaCedente(a));
}

TEST(Titulo, BancoCodigoAndDigito)
{
    // Codes are brought to three characters: 1 is padded to 001, 12345 keeps its last three, 7a is
    // upper-cased, and a code of zeros becomes empty. The expected digits fit modulus 11 with
    // weights 2, 3 and 4 from the right: 237 gives 14 + 9 + 8 = 31, remainder 9, and 11 - 9 = 2.
    // Where that gives 10, the digit is 0 for 345 and 104 but X for 748.
    const struct
    {
        const char *in;
        const char *codigo;
        const char *digito;
    } cases[] = {
        {"1", "001", "9"},   {"0", "", ""},       {"000", "", ""}, {"", "", ""},
        {"12345", "345", "0"}, {"7a", "07A", nullptr}, {"237", "237", "2"},
        {"341", "341", "7"}, {"104", "104", "0"}, {"748", "748", "X"},
    };
    for (const auto &c : cases) {
        TgbBanco b;
        b.setCodigo(QString::fromLatin1(c.in));
        EXPECT_EQ(b.Codigo(), QLatin1String(c.codigo)) << c.in;
        // A null digito means that the digit of this code is not checked.
        if (c.digito) {
            EXPECT_EQ(b.Digito(), QLatin1String(c.digito)) << c.in;
        }
    }
}

TEST(Titulo, EnderecoKeepsTheCepDigitsAndTwoLetterState)
{
    TgbEndereco e;
    e.setCEP(u"12345-678"_qs);
    EXPECT_EQ(e.CEP(), u"12345678"_qs);
    // A short CEP is neither padded nor refused.
    e.setCEP(u"1234"_qs);
    EXPECT_EQ(e.CEP(), u"1234"_qs);
    e.setEstado(u"SPX"_qs);
    EXPECT_EQ(e.Estado(), u"SP"_qs);
}

TEST(Titulo, LerParametro)
{
    TgbTitulo t;
    // Comparing with QString() accepts a null and an empty text alike; the next test tells the two
    // apart.
    EXPECT_EQ(t.LerParametro(u"FAIXA"_qs), QString());
    t.Parametros = u"ANEXO=3;FAIXA=12"_qs;
    EXPECT_EQ(t.LerParametro(u"FAIXA"_qs), u"12"_qs);
    t.Parametros = u"PROTESTO=5;baixa=30;BAIXA=40;ANEXO =3;CHAVE= a b "_qs;
    EXPECT_EQ(t.LerParametro(u"PROTESTO"_qs), u"5"_qs);
    EXPECT_EQ(t.LerParametro(u"BAIXA"_qs), u"30"_qs);     // the first match, case aside
    EXPECT_EQ(t.LerParametro(u"ANEXO"_qs), QString());    // "ANEXO " is another key
    EXPECT_EQ(t.LerParametro(u"chave"_qs), u" a b "_qs);  // value spaces kept
    // Keys count when they stand before any section or under General, so the FAIXA under Outra is
    // passed over although it comes first.
    t.Parametros = u"[Outra];FAIXA=1;[General];FAIXA=2"_qs;
    EXPECT_EQ(t.LerParametro(u"FAIXA"_qs), u"2"_qs);
}

// Lines end at ";" or a line break (a CR before it dropped); a section's name is read without
// case; a value keeps every "=" after the first.
TEST(Titulo, LerParametroLinesSectionsAndValues)
{
    // The rows pin down the edges. A line with "=" and nothing after it has an empty value, but
    // one without "=" is no key. A "[" that is never closed opens no section, so the keys after it
    // still count, while "[]" opens a section with an empty name and hides them. Keys must match
    // whole: neither FAIXAS nor FIX-like shorter names such as FAIX answer for FAIXA.
    const struct
    {
        const char16_t *parametros;
        const char16_t *chave;
        const char16_t *valor;   // nullptr: no such key
    } casos[] = {
        {u"FAIXA=1\r\nRANGE=12345\r\n", u"RANGE", u"12345"},
        {u"FAIXA=1\r;RANGE=9\r", u"FAIXA", u"1"},
        {u";;\n\nRANGE=7;", u"RANGE", u"7"},
        {u"CHAVE=a=b;", u"CHAVE", u"a=b"},
        {u"CHAVE=", u"CHAVE", u""},
        {u"CHAVE", u"CHAVE", nullptr},
        {u"=5", u"", u"5"},
        {u"[outra]\nFAIXA=1\n[GENERAL]\nFAIXA=2", u"FAIXA", u"2"},
        {u"[outra];FAIXA=1", u"FAIXA", nullptr},
        {u"[;FAIXA=3", u"FAIXA", u"3"},
        {u"[General;FAIXA=4", u"FAIXA", u"4"},
        {u"[];FAIXA=5", u"FAIXA", nullptr},
        {u"FAIXAS=1;FAIX=2", u"FAIXA", nullptr},
        {u"", u"FAIXA", nullptr},
    };
    for (const auto &c : casos) {
        TgbTitulo t;
        t.Parametros = QString::fromUtf16(c.parametros);
        // A view owns no characters, so it is read while t is alive and its Parametros unchanged.
        // isNull is what separates a missing key from an empty value.
        const QStringView valor = t.LerParametroView(c.chave);
        EXPECT_EQ(valor.isNull(), c.valor == nullptr) << qPrintable(t.Parametros);
        if (c.valor) {
            EXPECT_EQ(valor.toString(), QString::fromUtf16(c.valor)) << qPrintable(t.Parametros);
        }
    }
}

TEST(Titulo, CopiarCopiesTheBankDataAndKeepsThePrintSettings)
{
    // The source gets both kinds of data: what Copiar must take over, and the contacts and print
    // settings it must leave behind.
    TgbTitulo source;
    source.NossoNumero = u"123"_qs;
    source.ValorDocumento = 1000000;
    source.DataVencimento = 45351;
    TgbCedente &cedente = source.editarCedente();
    cedente.Nome = u"Cedente"_qs;
    cedente.setTel(u"5555"_qs);
    cedente.CodigoCedente = u"1234567"_qs;
    cedente.Endereco.setCEP(u"01310100"_qs);
    cedente.editarContaBancaria().Banco.setCodigo(u"1"_qs);
    source.Sacado.setEmail(u"a@b"_qs);
    source.Sacado.editarContaBancaria().NumeroConta = u"999"_qs;
    source.setDemonstrativoItens({u"linha"_qs});
    source.setDemonstrativoValores({u"1,00"_qs});
    source.setInstrucoes({u"instrução"_qs});
    source.setLocalPagamento(u"Pagável no banco"_qs);
    source.Sacado.setAvalistaTipoInscricao(tiPessoaJuridica);
    source.Sacado.setAvalistaNome(u"Avalista"_qs);
    source.setUsoDoBanco(u"uso"_qs);
    source.setLogoStream("png");
    source.setLogoTopoAlinhamento(ltLeft);
    source.setDuplex(true);
    TEnderecoPostal postal;
    postal.linhas[0] = u"Caixa Postal 1"_qs;
    source.setEnderecoPostal(postal);
    source.setPixQRCode(u"loc"_qs);

    TgbTitulo copy;
    copy.Copiar(source);
    EXPECT_EQ(copy.NossoNumero, u"123"_qs);
    EXPECT_EQ(copy.ValorDocumento, 1000000);
    EXPECT_EQ(copy.DataVencimento, 45351);
    EXPECT_EQ(copy.Cedente().Nome, u"Cedente"_qs);
    EXPECT_EQ(copy.Cedente().CodigoCedente, u"1234567"_qs);
    EXPECT_EQ(copy.Cedente().Endereco.CEP(), u"01310100"_qs);
    EXPECT_EQ(copy.Cedente().ContaBancaria().Banco.Codigo(), u"001"_qs);
    EXPECT_EQ(copy.Sacado.ContaBancaria().NumeroConta, u"999"_qs);
    EXPECT_EQ(copy.DemonstrativoItens(), source.DemonstrativoItens());
    EXPECT_EQ(copy.DemonstrativoValores(), source.DemonstrativoValores());
    EXPECT_EQ(copy.Instrucoes(), source.Instrucoes());
    EXPECT_EQ(copy.LocalPagamento(), u"Pagável no banco"_qs);
    EXPECT_EQ(copy.Sacado.AvalistaTipoInscricao(), tiPessoaJuridica);
    EXPECT_EQ(copy.Sacado.AvalistaNome(), u"Avalista"_qs);
    // The postal address is copied, unlike the logo, its alignment, UsoDoBanco and the duplex
    // setting below.
    EXPECT_EQ(copy.EnderecoPostal(), postal);
    EXPECT_EQ(copy.PixQRCode(), u"loc"_qs);   // bank 001: the stored text as it is
    EXPECT_TRUE(copy.Cedente().Tel().isEmpty());
    EXPECT_TRUE(copy.Sacado.Email().isEmpty());
    EXPECT_TRUE(copy.UsoDoBanco().isEmpty());
    EXPECT_TRUE(copy.LogoStream().isEmpty());
    EXPECT_EQ(copy.LogoTopoAlinhamento(), ltRight);
    EXPECT_FALSE(copy.Duplex());
    // The copy has the payee without its telephone, so leaving it out must not clear it in the
    // payee the source holds.
    EXPECT_EQ(source.Cedente().Tel(), u"5555"_qs);   // the source keeps its own

    // A title that has print settings and contacts of its own keeps them.
    TgbTitulo own;
    own.setUsoDoBanco(u"meu"_qs);
    own.setMarcaDaguaStream("marca");
    // The payee of the result is a mix: the name comes from the source, and the contacts stay
    // those of own, so its fax remains and the source's telephone does not arrive.
    own.editarCedente().setFax(u"1234"_qs);
    own.Sacado.setSite(u"site"_qs);
    own.Copiar(source);
    EXPECT_EQ(own.UsoDoBanco(), u"meu"_qs);
    EXPECT_EQ(own.MarcaDaguaStream(), QByteArray("marca"));
    EXPECT_EQ(own.EnderecoPostal(), postal);
    EXPECT_EQ(own.Cedente().Fax(), u"1234"_qs);
    EXPECT_TRUE(own.Cedente().Tel().isEmpty());
    EXPECT_EQ(own.Cedente().Nome, u"Cedente"_qs);
    EXPECT_EQ(own.Sacado.Site(), u"site"_qs);
    EXPECT_TRUE(own.Sacado.Email().isEmpty());
    EXPECT_EQ(source.Cedente().Fax(), QString());

    // Payees without contacts: the copy shares the source's.
    TgbTitulo plain;
    // With no contacts on either side there is nothing to keep apart, so no second payee is
    // needed.
    plain.editarCedente().Nome = u"Sem contatos"_qs;
    TgbTitulo plainCopy;
    plainCopy.Copiar(plain);
    EXPECT_TRUE(plainCopy.compartilhaCedente(plain));
}

TEST(Titulo, PixQRCodeOfBank237BuildsThePayload)
{
    TgbTitulo t;
    t.editarCedente().editarContaBancaria().Banco.setCodigo(u"237"_qs);
    t.ValorDocumento = 100000;
    t.setPixQRCode(u"pix.example.com/qr/1"_qs);
    // For bank 237 the stored text is a location, and the payload is built from it and
    // ValorDocumento when read; 100000 stands for 10.00.
    const QString payload = GerarPayloadPix(u"pix.example.com/qr/1"_qs, 100000);
    EXPECT_EQ(t.PixQRCode(), payload);

    TgbTitulo copy;
    copy.Copiar(t);
    // Bank 001 returns its text as stored, so changing the bank after Copiar shows what was really
    // stored: the built payload, not the location.
    copy.editarCedente().editarContaBancaria().Banco.setCodigo(u"001"_qs);
    EXPECT_EQ(copy.PixQRCode(), payload);   // the copy stored the built payload

    // Without this check the payload would be taken for a location and wrapped in a second
    // payload.
    t.setPixQRCode(payload);                 // a payload with a valid CRC stays as it is
    EXPECT_EQ(t.PixQRCode(), payload);
}

// A stored text too long to be a location is kept as it is: reading it, and copying the title,
// must not fail.
TEST(Titulo, Bank237TextLongerThanALocationIsKept)
{
    TgbTitulo t;
    t.editarCedente().editarContaBancaria().Banco.setCodigo(u"237"_qs);
    // One character more than GerarPayloadPix accepts; passing it on would throw from a plain
    // read.
    const QString texto(78, u'a');
    t.setPixQRCode(texto);
    EXPECT_EQ(t.PixQRCode(), texto);
    TgbTitulo copy;
    copy.Copiar(t);
    EXPECT_EQ(copy.PixQRCode(), texto);
    t.setPixQRCode(QString(77, u'a'));   // still a location
    // ValorDocumento was never set, so the expected amount is 0.
    EXPECT_EQ(t.PixQRCode(), GerarPayloadPix(QString(77, u'a'), 0));
}

TEST(Titulo, Bank237TitleWithoutPixHasNoPayload)
{
    TgbTitulo t;
    t.editarCedente().editarContaBancaria().Banco.setCodigo(u"237"_qs);
    t.ValorDocumento = 100000;
    // An empty text must stay empty even with an amount set, or a title without PIX would get a
    // payload around an empty location.
    EXPECT_EQ(t.PixQRCode(), QString());

    TgbTitulos titulos;   // a reader's copy of a title that came without a PIX record
    AdicionarCopiaTitulo(titulos, t);
    EXPECT_EQ(titulos.first().PixQRCode(), QString());
    TgbTitulo copy;
    copy.Copiar(t);
    EXPECT_EQ(copy.PixQRCode(), QString());
}

TEST(Titulo, SiglaEspecieDocumento)
{
    // The last two kinds have no abbreviation and give an empty text, not a failure.
    const struct
    {
        TEspecieDocumento especie;
        const char *sigla;
    } cases[] = {
        {edDuplicataMercantil, "DM"}, {edDuplicataMercantialIndicacao, "DMI"}, {edDuplicataRural, "DR"},
        {edDuplicataServico, "DS"}, {edDuplicataServicoIndicacao, "DSI"}, {edLetraCambio, "LC"},
        {edNotaDebito, "ND"}, {edNotaPromissoria, "NP"}, {edNotaPromissoriaRural, "NR"},
        {edNotaSeguro, "NS"}, {edOutros, "OS"}, {edRecibo, "RC"}, {edCheque, ""}, {edWarrant, ""},
    };
    for (const auto &c : cases) {
        TgbTitulo t;
        t.EspecieDocumento = c.especie;
        EXPECT_EQ(SiglaEspecieDocumento(t), QLatin1String(c.sigla)) << c.sigla;
    }
}

} // namespace
