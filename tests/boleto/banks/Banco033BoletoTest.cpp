/*
 * Checks the printed side of bank 033: the check digit of the nosso número, the 25-digit free
 * field of the bar code, the boleto's texts and two helpers found by name. A table pairs each
 * number with its expected digit and texts, and the flag for a number issued by the bank decides
 * whether a digit is computed or taken from the number itself.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

namespace {

TgbTitulo titulo(const QString &nossoNumero, bool doBanco = false)
{
    TgbTitulo t = fixtures::titulo(u"033"_qs);
    t.editarCedente().CodigoCedente = u"1234567"_qs;
    t.editarCedente().editarContaBancaria().CodigoAgencia = u"12"_qs;
    t.NossoNumero = nossoNumero;
    t.NossoNumeroGeradoPeloBanco = doBanco;
    t.Carteira = u"101"_qs;
    return t;
}

TEST(Banco033, Nome)
{
    EXPECT_EQ(fixtures::banco("033").GetNomeBanco(), u"Banco Santander"_qs);
}

// The payee's number: modulo 11 of twelve digits; the bank's own number carries its digit last.
TEST(Banco033, NossoNumeroFreeFieldAndTexts)
{
    const TgbBancoModulo &b = fixtures::banco("033");
    const struct
    {
        QString nosso;
        bool doBanco;
        QString digito;
        QString campoLivre;   // 25
        QString impresso;
    } cases[] = {
        // 000000000001: sum 2, remainder 2, 11 - 2.
        {u"1"_qs, false, u"9"_qs, u"9"_qs + u"1234567"_qs + u"000000000001"_qs + u"9"_qs + u"0101"_qs, u"000000000001-9"_qs},
        // 000000000123: 3×2 + 2×3 + 1×4 = 16, remainder 5.
        {u"123"_qs, false, u"6"_qs, u"9"_qs + u"1234567"_qs + u"000000000123"_qs + u"6"_qs + u"0101"_qs, u"000000000123-6"_qs},
        // 000000000005: 10, remainder 10, 11 - 10 = 1.
        {u"5"_qs, false, u"1"_qs, u"9"_qs + u"1234567"_qs + u"000000000005"_qs + u"1"_qs + u"0101"_qs, u"000000000005-1"_qs},
        // 000000000006: 12, remainder 1, which the zero rule makes 0.
        {u"6"_qs, false, u"0"_qs, u"9"_qs + u"1234567"_qs + u"000000000006"_qs + u"0"_qs + u"0101"_qs, u"000000000006-0"_qs},
        // The bank's number: its thirteen digits as they are, the last one its digit.
        {u"1234567890123"_qs, true, u"3"_qs, u"9"_qs + u"1234567"_qs + u"1234567890123"_qs + u"0101"_qs, u"1234567890123"_qs},
        {QString(), true, u"0"_qs, u"9"_qs + u"1234567"_qs + u"0000000000000"_qs + u"0101"_qs, u"0000000000000"_qs},
    };
    for (const auto &c : cases) {
        const TgbTitulo t = titulo(c.nosso, c.doBanco);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito) << c.nosso.toStdString();
        // The 25 digits are 9, the payee code (7), the number with its digit (13), a 0 and the
        // carteira (3). A number from the bank fills the 13 alone, so nothing is added to it.
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), c.campoLivre) << c.nosso.toStdString();
        QString agencia, nosso, carteira, especie;
        b.FormatarBoleto(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, u"0012 / 1234567"_qs);
        EXPECT_EQ(nosso, c.impresso);
        EXPECT_EQ(carteira, u"101"_qs);
        EXPECT_EQ(especie, u"DM"_qs);
    }

    TgbTitulo outro = titulo(u"1"_qs);
    outro.Carteira = u"cr"_qs;
    outro.EspecieDocumento = edRecibo;
    QString agencia, nosso, carteira, especie;
    b.FormatarBoleto(outro, agencia, nosso, carteira, especie);
    // The carteira is upper-cased and padded to three characters.
    EXPECT_EQ(carteira, u"CR "_qs);
    EXPECT_TRUE(especie.isEmpty());
    outro.EspecieDocumento = edDuplicataServico;
    b.FormatarBoleto(outro, agencia, nosso, carteira, especie);
    EXPECT_EQ(especie, u"DS"_qs);
}

TEST(Banco033, PublishedHelpers)
{
    const auto digito = fixtures::banco("033").texto(QLatin1StringView("CalculaDigitoCodigoBarra"));
    ASSERT_TRUE(digito);
    // Unlike the nosso número, where 12 with remainder 1 gives 0, this digit is 1 for the
    // remainders 0 and 1. Remainder 10 gives 1 by plain subtraction.
    EXPECT_EQ(digito(u"4"_qs), u"3"_qs);    // 8: remainder 8
    EXPECT_EQ(digito(u"0"_qs), u"1"_qs);    // remainder 0
    EXPECT_EQ(digito(u"23"_qs), u"1"_qs);   // 12: remainder 1
    EXPECT_EQ(digito(u"5"_qs), u"1"_qs);    // 10: remainder 10
    const auto numeros = fixtures::banco("033").texto(QLatin1StringView("SomenteNumero"));
    ASSERT_TRUE(numeros);
    // Punctuation and letters are dropped without an error, so the last group keeps its 9 alone.
    EXPECT_EQ(numeros(u"12.345.678/0001-9a"_qs), u"123456780001"_qs + u"9"_qs);
}

} // namespace
