/*
 * Tests what bank 341 prints on a slip: bank name, check digit, free field and formatted texts.
 * titulo() takes the number, whether the bank generated it, and the carteira, because these decide
 * the digit. A bank-generated number already ends in its digit; otherwise it is calculated.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"


namespace {

TgbTitulo titulo(const QString &nosso, bool geradoPeloBanco, const QString &carteira = u"109"_qs)
{
    TgbTitulo t = fixtures::titulo(u"341"_qs, {.agencia = u"57"_qs,
                                               .numero = u"12345"_qs,
                                               .codigoCedente = u"12345"_qs,
                                               .digitoCodigoCedente = u"6"_qs});
    t.Carteira = carteira;
    t.NossoNumero = nosso;
    t.NossoNumeroGeradoPeloBanco = geradoPeloBanco;
    return t;
}

TEST(Banco341, NomeDigitoECampoLivre)
{
    EXPECT_EQ(fixtures::banco("341").GetNomeBanco(), u"Banco Itaú S.A."_qs);
    // Modulo 10 of 0057 12345 109 12345678.
    const TgbTitulo t = titulo(u"12345678"_qs, false);
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"0"_qs);
    // The 7 before the closing zeros is the modulo 10 digit of 005712345, not the account digit 6:
    // the products add up to 23, and 30 - 23 = 7.
    EXPECT_EQ(fixtures::banco("341").GetCampoLivreCodigoBarra(t), u"1091234567800057123457000"_qs);
    // Only the carteira differs: the total drops from 80 to 75, so the digit becomes 5.
    EXPECT_EQ(titulo(u"12345678"_qs, false, u"102"_qs).CalcularDigitoNossoNumero(), u"5"_qs);

    const TgbTitulo gerado = titulo(u"123456785"_qs, true);
    EXPECT_EQ(gerado.CalcularDigitoNossoNumero(), u"5"_qs);
    EXPECT_EQ(fixtures::banco("341").GetCampoLivreCodigoBarra(gerado), u"109"_qs + u"12345678"_qs + u"5"_qs + u"0057"_qs
                                                              + u"12345"_qs + u"7"_qs + u"000"_qs);
    // An empty generated number has no last character to take; the result is 0.
    EXPECT_EQ(titulo(QString(), true).CalcularDigitoNossoNumero(), u"0"_qs);
}

TEST(Banco341, FormatarBoleto)
{
    QString agencia, nosso, carteira, especie;
    fixtures::banco("341").FormatarBoleto(titulo(u"12345678"_qs, false), agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"0057/12345-6"_qs);
    EXPECT_EQ(nosso, u"109/12345678-0"_qs);
    EXPECT_EQ(carteira, u"109"_qs);
    EXPECT_EQ(especie, u"DM"_qs);
}

} // namespace
