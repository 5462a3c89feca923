/*
 * Checks what bank 001 makes of a title for the printed slip: the bank's name, the nosso número's
 * check digit, the 25-digit free field of the bar code and the formatted texts. Apart from the
 * name test, each case starts from the local titulo() helper and varies the convênio, ANEXO, the
 * carteira or who numbers the title. The convênio's length picks the layout, and a 5-digit one is
 * turned down by its result, not by an exception.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"


namespace {

TgbTitulo titulo(const QString &codigoCedente, const QString &parametros = QString())
{
    TgbTitulo t = fixtures::titulo(u"001"_qs, {.agencia = u"1234"_qs,
                                               .digitoAgencia = u"5"_qs,
                                               .numero = u"00012345"_qs,
                                               .digito = u"6"_qs,
                                               .codigoCedente = codigoCedente});
    t.NossoNumero = u"12"_qs;
    t.Carteira = u"18"_qs;
    t.Parametros = parametros;
    return t;
}

TEST(Banco001, Nome)
{
    EXPECT_EQ(fixtures::banco("001").GetNomeBanco(), u"BANCO DO BRASIL SA"_qs);
    TgbBanco b;
    b.setCodigo(u"1"_qs);
    EXPECT_EQ(b.Nome(), u"BANCO DO BRASIL SA"_qs);
}

TEST(Banco001, CalcularDigitoNossoNumero)
{
    // ANEXO 3: modulo 11 of 123456 00012 (S = 141, remainder 9).
    EXPECT_EQ(titulo(u"123456"_qs, u"ANEXO=3"_qs).CalcularDigitoNossoNumero(), u"2"_qs);
    // Carteira 11 wins: modulo 11 of the 17-digit number ...12 (S = 7).
    TgbTitulo t = titulo(u"123456"_qs, u"ANEXO=3"_qs);
    t.Carteira = u"11"_qs;
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"4"_qs);
    // A 7-digit convênio yields a plain 0, and FormatarBoleto prints its number without a check
    // digit.
    EXPECT_EQ(titulo(u"1234567"_qs).CalcularDigitoNossoNumero(), u"0"_qs);
}

TEST(Banco001, CampoLivre)
{
    const auto livre = [](const TgbTitulo &t) { return fixtures::banco("001").GetCampoLivreCodigoBarra(t); };
    EXPECT_EQ(livre(titulo(u"123456"_qs, u"ANEXO=3"_qs)), u"123456"_qs + u"00012"_qs + u"1234"_qs + u"00012345"_qs + u"18"_qs);
    // Without ANEXO=3 the number takes 17 digits and the block ends in 21 instead of the carteira:
    // 6 + 17 + 2 = 25.
    EXPECT_EQ(livre(titulo(u"123456"_qs)), u"123456"_qs + u"00000000000000012"_qs + u"21"_qs);
    TgbTitulo gerado = titulo(u"123456"_qs);
    // A number left to the bank is padded with zeros on the right, so 12 becomes
    // 12000000000000000, and the carteira closes the block again.
    gerado.NossoNumeroGeradoPeloBanco = true;
    EXPECT_EQ(livre(gerado), u"123456"_qs + u"12000000000000000"_qs + u"18"_qs);
    EXPECT_EQ(livre(titulo(u"1234567"_qs)), u"000000"_qs + u"1234567"_qs + u"0000000012"_qs + u"18"_qs);
    EXPECT_EQ(livre(titulo(u"12345"_qs)), QString());
}

TEST(Banco001, FormatarBoleto)
{
    QString agencia = u"x"_qs, nosso = u"x"_qs, carteira = u"x"_qs, especie = u"x"_qs;
    fixtures::banco("001").FormatarBoleto(titulo(u"1234567"_qs), agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"1234-5 / 12345-6"_qs);
    EXPECT_EQ(nosso, u"12345670000000012"_qs);
    EXPECT_EQ(carteira, u"18"_qs);
    EXPECT_EQ(especie, u"DM"_qs);

    fixtures::banco("001").FormatarBoleto(titulo(u"123456"_qs, u"ANEXO=3"_qs), agencia, nosso, carteira, especie);
    EXPECT_EQ(nosso, u"12345600012-2"_qs);

    TgbTitulo onze = titulo(u"123456"_qs);
    onze.Carteira = u"11"_qs;
    onze.EspecieDocumento = edRecibo;
    fixtures::banco("001").FormatarBoleto(onze, agencia, nosso, carteira, especie);
    EXPECT_EQ(nosso, u"00000000000000012-4"_qs);
    EXPECT_EQ(especie, QString());

    // The x marks prove that an unsupported convênio length puts its message in agencia and leaves
    // the other three outputs as the caller passed them.
    agencia = nosso = carteira = especie = u"x"_qs;
    fixtures::banco("001").FormatarBoleto(titulo(u"12345"_qs), agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"Convenio Somente 6 ou 7 posições"_qs);
    EXPECT_EQ(nosso, u"x"_qs);
    EXPECT_EQ(carteira, u"x"_qs);
    EXPECT_EQ(especie, u"x"_qs);
}

} // namespace
