// The boleto rules of banks 291, 320, 394, 409 and 745: the nosso número's check digit, the
// free field of the barcode and the printed texts.
#include "tests/boleto/banks/BankFixtures.h"

#include "boleto/core/RegistroBancos.h"

#include <gtest/gtest.h>

namespace {

// Builds a title whose agency, account and payee code are all shorter than the fields they go
// into, so the tests see the zeros each bank fills in (agency "12" becomes "012" for 291). The
// wallet is in lower case and two letters long, which lets the printed "AB " show both the
// upper-casing and the padding to three.
TgbTitulo titulo(const char *banco, const QString &nossoNumero)
{
    TgbTitulo t = fixtures::titulo(QLatin1StringView(banco), {.agencia = u"12"_qs,
                                                              .numero = u"12345"_qs,
                                                              .digito = u"6"_qs,
                                                              .codigoCedente = u"345"_qs,
                                                              .digitoCodigoCedente = u"8"_qs});
    t.NossoNumero = nossoNumero;
    t.Carteira = u"ab"_qs;
    return t;
}

TEST(Irmaos400Boleto, NamesAndRegistration)
{
    const struct
    {
        const char *banco;
        const char16_t *nome;
    } casos[] = {{"291", u"BCN"}, {"320", u"BICBANCO"}, {"394", u"BMC"}, {"409", u"UNIBANCO"}, {"745", u"CITIBANK"}};
    // The registry is searched by class name below, so the banks are registered first; the ASSERT
    // then stops the test before a null module is used.
    fixtures::registerBanks();
    for (const auto &c : casos) {
        const TgbBancoModulo *m = orv::RegistroBancos::instance().encontrarClasse(
            QStringLiteral("TgbBanco%1").arg(QLatin1StringView(c.banco)));
        ASSERT_NE(m, nullptr) << c.banco;
        EXPECT_EQ(m->GetNomeBanco(), QString::fromUtf16(c.nome));
        // The same name must also come out of a TgbBanco that knows nothing but the code.
        TgbBanco b;
        b.setCodigo(QLatin1StringView(c.banco));
        EXPECT_EQ(b.Nome(), QString::fromUtf16(c.nome));
    }
}

// Modulo 11, base 9, over 7 digits (291) or 14 (the others); a remainder of 0 or 1 gives 0.
TEST(Irmaos400Boleto, CheckDigit)
{
    // Weights run from 2 upwards from the rightmost digit: "11" gives 1*2 + 1*3 = 5 and 11 - 5 =
    // 6. These numbers are short enough that filling them to 7 or to 14 digits adds only zeros to
    // the sum, so one table serves the five banks.
    const struct
    {
        const char16_t *nossoNumero;
        const char16_t *digito;
    } casos[] = {
        {u"1", u"9"},   // 2: 11 - 2
        {u"5", u"1"},   // 10
        {u"6", u"0"},   // 12, a remainder of 1
        {u"0", u"0"},   // a remainder of 0
        {u"11", u"6"},  // 2 + 3
    };
    for (const char *banco : {"291", "320", "394", "409", "745"})
        for (const auto &c : casos)
            EXPECT_EQ(fixtures::banco(banco).CalcularDigitoNossoNumero(titulo(banco, QString::fromUtf16(c.nossoNumero))),
                      QString::fromUtf16(c.digito))
                << banco << " " << QString::fromUtf16(c.nossoNumero).toStdString();
    // The width matters once a digit lies beyond the seventh: weight 9 for 14 digits, cut off for 7.
    EXPECT_EQ(fixtures::banco("291").CalcularDigitoNossoNumero(titulo("291", u"10000000"_qs)), u"0"_qs);
    // The eighth digit from the right has weight 9, so the sum is 9 and the digit 11 - 9 = 2. For
    // 291 above, the seven digits kept are all zeros and the digit is 0.
    EXPECT_EQ(fixtures::banco("320").CalcularDigitoNossoNumero(titulo("320", u"10000000"_qs)), u"2"_qs);
    // A letter in the number is an error rather than a skipped digit, and the message names the
    // single character that failed.
    EXPECT_EQ(fixtures::failure([] { fixtures::banco("320").CalcularDigitoNossoNumero(titulo("320", u"12A"_qs)); }),
              u"'A' is not a valid integer value"_qs);
}

TEST(Irmaos400Boleto, FreeFieldOfEachBank)
{
    // Pieces are split as the bank's fields are, and each row adds up to 25: 3 + 7 + 13 + 1 + 1
    // for 291, 1 + 7 + 2 + 15 for 320, 394 and 745, 1 + 7 + 2 + 14 + 1 for 409. The last "0" of
    // 409 is the check digit of 6: 6*2 = 12 leaves a remainder of 1, which gives 0.
    const struct
    {
        const char *banco;
        const char16_t *campo;
    } casos[] = {
        // agency in 3, payee code in 7, nosso número in 13, "1", "7"
        {"291", u"012" u"0000345" u"0000000000006" u"1" u"7"},
        // "5", payee code and digit in 7, "00", nosso número in 15
        {"320", u"5" u"0003458" u"00" u"000000000000006"},
        {"394", u"5" u"0003458" u"00" u"000000000000006"},
        {"745", u"5" u"0003458" u"00" u"000000000000006"},
        // the same with the nosso número in 14 and its check digit
        {"409", u"5" u"0003458" u"00" u"00000000000006" u"0"},
    };
    for (const auto &c : casos) {
        const QString campo = fixtures::banco(c.banco).GetCampoLivreCodigoBarra(titulo(c.banco, u"6"_qs));
        EXPECT_EQ(campo, QString::fromUtf16(c.campo)) << c.banco;
        EXPECT_EQ(campo.size(), 25) << c.banco;
    }
    // A longer payee code: code and digit are joined first and then filled to seven, "12345" and
    // "6" giving "0123456".
    TgbTitulo t = titulo("320", u"1"_qs);
    t.editarCedente().CodigoCedente = u"12345"_qs;
    t.editarCedente().DigitoCodigoCedente = u"6"_qs;
    EXPECT_EQ(fixtures::banco("320").GetCampoLivreCodigoBarra(t), u"5" u"0123456" u"00" u"000000000000001"_qs);
}

TEST(Irmaos400Boleto, PrintedTextsOfEachBank)
{
    // 409 prints the account and its digit where the others print the payee code, and 291 alone
    // prints the code's digit. The nosso número is filled to the bank's own width before the check
    // digit 9 (1*2 = 2, 11 - 2) is added.
    const struct
    {
        const char *banco;
        const char16_t *agencia;
        const char16_t *nossoNumero;
    } casos[] = {
        {"291", u"012/000345-8", u"0000001-9"},
        {"320", u"12/345", u"000000000000001-9"},
        {"394", u"12/345", u"000000000000001-9"},
        {"745", u"12/345", u"000000000000001-9"},
        {"409", u"12/12345-6", u"00000000000001-9"},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo(c.banco, u"1"_qs);
        QString agencia, nossoNumero, carteira, especie;
        fixtures::banco(c.banco).FormatarBoleto(t, agencia, nossoNumero, carteira, especie);
        EXPECT_EQ(agencia, QString::fromUtf16(c.agencia)) << c.banco;
        EXPECT_EQ(nossoNumero, QString::fromUtf16(c.nossoNumero)) << c.banco;
        EXPECT_EQ(carteira, u"AB "_qs) << c.banco;
        EXPECT_EQ(especie, u"DM"_qs) << c.banco;
        // The same strings are passed again, so the second kind also proves that a kind without an
        // abbreviation clears the "DS" left by the first.
        for (const auto &[kind, sigla] : {std::pair{edDuplicataServico, u"DS"_qs}, std::pair{edRecibo, QString()}}) {
            t.EspecieDocumento = kind;
            fixtures::banco(c.banco).FormatarBoleto(t, agencia, nossoNumero, carteira, especie);
            EXPECT_EQ(especie, sigla) << c.banco;
        }
    }
}

// 409 prints its own bank field, and its place of payment where the title has the default.
TEST(Irmaos400Boleto, Bank409ChangesTheTitle)
{
    // The module is const, but FormatarBoleto takes the title itself and may write to it; the
    // checks below look at the title, not at the four printed texts.
    const TgbBancoModulo &m = fixtures::banco("409");
    QString a, n, c, e;
    TgbTitulo t = titulo("409", u"1"_qs);
    m.FormatarBoleto(t, a, n, c, e);
    EXPECT_EQ(t.UsoDoBanco(), u"CVT 7744-5"_qs);
    EXPECT_EQ(t.LocalPagamento(),
              u"Até o vencimento, pagável em qualquer banco. Após o vencimento, em qualquer agência do Unibanco"_qs);

    TgbTitulo proprio = titulo("409", u"1"_qs);
    // A place of payment of the title's own is kept, while the bank's field is filled in either
    // way.
    proprio.setLocalPagamento(u"pagável em qualquer banco até o vencimento"_qs);
    m.FormatarBoleto(proprio, a, n, c, e);
    EXPECT_EQ(proprio.LocalPagamento(), u"pagável em qualquer banco até o vencimento"_qs);
    EXPECT_EQ(proprio.UsoDoBanco(), u"CVT 7744-5"_qs);

    // The other four leave the title as it is.
    for (const char *banco : {"291", "320", "394", "745"}) {
        // A new title for each bank, so nothing written for another bank can show here.
        TgbTitulo outro = titulo(banco, u"1"_qs);
        fixtures::banco(banco).FormatarBoleto(outro, a, n, c, e);
        EXPECT_EQ(outro.LocalPagamento(), TgbTitulo::defaultLocalPagamento()) << banco;
        EXPECT_TRUE(outro.UsoDoBanco().isEmpty()) << banco;
    }
}

} // namespace
