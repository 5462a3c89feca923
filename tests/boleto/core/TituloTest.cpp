#include <LoteCobranca.h>
#include <Pix.h>
#include <Titulo.h>

#include "../TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Titulo, Defaults)
{
    const TgbTitulo t;
    EXPECT_EQ(t.LocalPagamento, u"PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.LogoTopoAlinhamento, ltRight);
    EXPECT_EQ(t.ValorDocumento, 0);
    EXPECT_EQ(t.DataVencimento, 0);
    EXPECT_TRUE(t.DemonstrativoItens.isEmpty());
}

TEST(Titulo, BancoCodigoAndDigito)
{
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
    e.setCEP(u"1234"_qs);
    EXPECT_EQ(e.CEP(), u"1234"_qs);
    e.setEstado(u"SPX"_qs);
    EXPECT_EQ(e.Estado(), u"SP"_qs);
}

TEST(Titulo, LerParametro)
{
    TgbTitulo t;
    EXPECT_EQ(t.LerParametro(u"FAIXA"_qs), QString());
    t.Parametros = u"ANEXO=3;FAIXA=12"_qs;
    EXPECT_EQ(t.LerParametro(u"FAIXA"_qs), u"12"_qs);
    t.Parametros = u"PROTESTO=5;baixa=30;BAIXA=40;ANEXO =3;CHAVE= a b "_qs;
    EXPECT_EQ(t.LerParametro(u"PROTESTO"_qs), u"5"_qs);
    EXPECT_EQ(t.LerParametro(u"BAIXA"_qs), u"30"_qs);     // the first match, case aside
    EXPECT_EQ(t.LerParametro(u"ANEXO"_qs), QString());    // "ANEXO " is another key
    EXPECT_EQ(t.LerParametro(u"chave"_qs), u" a b "_qs);  // value spaces kept
    t.Parametros = u"[Outra];FAIXA=1;[General];FAIXA=2"_qs;
    EXPECT_EQ(t.LerParametro(u"FAIXA"_qs), u"2"_qs);
}

TEST(Titulo, CopiarCopiesTheBankDataAndKeepsThePrintSettings)
{
    TgbTitulo source;
    source.NossoNumero = u"123"_qs;
    source.ValorDocumento = 1000000;
    source.DataVencimento = 45351;
    source.Cedente.Nome = u"Cedente"_qs;
    source.Cedente.Tel = u"5555"_qs;
    source.Cedente.CodigoCedente = u"1234567"_qs;
    source.Cedente.Endereco.setCEP(u"01310100"_qs);
    source.Cedente.ContaBancaria.Banco.setCodigo(u"1"_qs);
    source.Sacado.Email = u"a@b"_qs;
    source.DemonstrativoItens = {u"linha"_qs};
    source.DemonstrativoValores = {u"1,00"_qs};
    source.UsoDoBanco = u"uso"_qs;
    source.LogoStream = "png";
    source.LogoTopoAlinhamento = ltLeft;
    source.Duplex = true;
    source.setPixQRCode(u"loc"_qs);

    TgbTitulo copy;
    copy.Copiar(source);
    EXPECT_EQ(copy.NossoNumero, u"123"_qs);
    EXPECT_EQ(copy.ValorDocumento, 1000000);
    EXPECT_EQ(copy.DataVencimento, 45351);
    EXPECT_EQ(copy.Cedente.Nome, u"Cedente"_qs);
    EXPECT_EQ(copy.Cedente.CodigoCedente, u"1234567"_qs);
    EXPECT_EQ(copy.Cedente.Endereco.CEP(), u"01310100"_qs);
    EXPECT_EQ(copy.Cedente.ContaBancaria.Banco.Codigo(), u"001"_qs);
    EXPECT_EQ(copy.DemonstrativoItens, source.DemonstrativoItens);
    EXPECT_EQ(copy.DemonstrativoValores, source.DemonstrativoValores);
    EXPECT_EQ(copy.PixQRCode(), u"loc"_qs);   // bank 001: the stored text as it is
    EXPECT_TRUE(copy.Cedente.Tel.isEmpty());
    EXPECT_TRUE(copy.Sacado.Email.isEmpty());
    EXPECT_TRUE(copy.UsoDoBanco.isEmpty());
    EXPECT_TRUE(copy.LogoStream.isEmpty());
    EXPECT_EQ(copy.LogoTopoAlinhamento, ltRight);
    EXPECT_FALSE(copy.Duplex);
}

TEST(Titulo, PixQRCodeOfBank237BuildsThePayload)
{
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(u"237"_qs);
    t.ValorDocumento = 100000;
    t.setPixQRCode(u"pix.example.com/qr/1"_qs);
    const QString payload = GerarPayloadPix(u"pix.example.com/qr/1"_qs, 100000);
    EXPECT_EQ(t.PixQRCode(), payload);

    TgbTitulo copy;
    copy.Copiar(t);
    copy.Cedente.ContaBancaria.Banco.setCodigo(u"001"_qs);
    EXPECT_EQ(copy.PixQRCode(), payload);   // the copy stored the built payload

    t.setPixQRCode(payload);                 // a payload with a valid CRC stays as it is
    EXPECT_EQ(t.PixQRCode(), payload);
}

// A stored text too long to be a location is kept as it is: reading it, and copying the title,
// must not fail.
TEST(Titulo, Bank237TextLongerThanALocationIsKept)
{
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(u"237"_qs);
    const QString texto(78, u'a');
    t.setPixQRCode(texto);
    EXPECT_EQ(t.PixQRCode(), texto);
    TgbTitulo copy;
    copy.Copiar(t);
    EXPECT_EQ(copy.PixQRCode(), texto);
    t.setPixQRCode(QString(77, u'a'));   // still a location
    EXPECT_EQ(t.PixQRCode(), GerarPayloadPix(QString(77, u'a'), 0));
}

TEST(Titulo, Bank237TitleWithoutPixHasNoPayload)
{
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(u"237"_qs);
    t.ValorDocumento = 100000;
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
