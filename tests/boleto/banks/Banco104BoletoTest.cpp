#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

namespace {

TgbTitulo titulo(const QString &carteira, const QString &codigoCedente = u"123456"_qs)
{
    TgbTitulo t = fixtures::titulo(u"104"_qs);
    t.editarCedente().CodigoCedente = codigoCedente;
    t.editarCedente().DigitoCodigoCedente = u"7"_qs;
    t.editarCedente().editarContaBancaria().CodigoAgencia = u"12"_qs;
    t.Carteira = carteira;
    t.NossoNumero = u"123"_qs;
    return t;
}

TEST(Banco104, Nome)
{
    EXPECT_EQ(fixtures::banco("104").GetNomeBanco(), u"Caixa Econ. Federal"_qs);
}

// The carteira picks the system: "SIG" (any case) is SIGCB, anything else SICOB.
TEST(Banco104, NossoNumeroAndFreeField)
{
    const TgbBancoModulo &b = fixtures::banco("104");
    const struct
    {
        QString carteira;
        QString digito;
        QString campoLivre;
    } cases[] = {
        // SICOB: the carteira 9 in one digit and the number in nine; any other in 2 and 8.
        {u"SIC9"_qs, u"1"_qs, u"9000000123"_qs + u"0012"_qs + u"870"_qs + u"00123456"_qs},
        {u"SIC82"_qs, u"0"_qs, u"8200000123"_qs + u"0012"_qs + u"870"_qs + u"00123456"_qs},   // sum 44
        {u"SIC09"_qs, u"0"_qs, u"0900000123"_qs + u"0012"_qs + u"870"_qs + u"00123456"_qs},
        {u"SIC80"_qs, u"4"_qs, u"8000000123"_qs + u"0012"_qs + u"870"_qs + u"00123456"_qs},
        {u"SIC83"_qs, u"9"_qs, QString()},   // no barcode for this wallet
        {u"CX"_qs, u"6"_qs, QString()},      // no number: the carteira part "00"
        {QString(), u"6"_qs, QString()},
        // SIGCB: 14 and the number in 15; the free field's check digit over its 24 digits.
        {u"sig14"_qs, u"1"_qs, u"123456"_qs + u"7"_qs + u"000"_qs + u"1"_qs + u"000"_qs + u"4"_qs + u"000000123"_qs + u"1"_qs},
    };
    for (const auto &c : cases) {
        const TgbTitulo t = titulo(c.carteira);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito) << c.carteira.toStdString();
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), c.campoLivre) << c.carteira.toStdString();
    }

    TgbTitulo um = titulo(u"SIG14"_qs);
    um.NossoNumero = u"1"_qs;
    EXPECT_EQ(um.CalcularDigitoNossoNumero(), u"4"_qs);   // 14000000000000001
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(um), u"123456700010004000000001"_qs + u"4"_qs);

    // An 11-character payee code gives the operation and the account.
    TgbTitulo onze = titulo(u"SIC9"_qs, u"12345678901"_qs);
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(onze), u"9000000123"_qs + u"0012"_qs + u"123"_qs + u"45678901"_qs);

    // A payee digit of two characters would shift the barcode.
    um.editarCedente().DigitoCodigoCedente = u"12"_qs;
    EXPECT_EQ(fixtures::failure([&] { b.GetCampoLivreCodigoBarra(um); }),
              u"O valor 12 do campo DigitoCodigoCedente não cabe em 1 posições"_qs);
}

TEST(Banco104, PrintedTexts)
{
    const TgbBancoModulo &b = fixtures::banco("104");
    const struct
    {
        QString carteiraTitulo;
        QString carteiraEntrada;   // the text the caller passes in, which chooses the system
        QString codigoCedente;
        QString agencia;
        QString nosso;
        QString carteira;
    } cases[] = {
        {u"SIC9"_qs, u"SIC9"_qs, u"12345678901"_qs, u"0012.123.45678901-7"_qs, u"9000000123-1"_qs, u"CR"_qs},
        {u"SIC82"_qs, u"SIC82"_qs, u"4567"_qs, u"0012.870.00004567-7"_qs, u"8200000123-0"_qs, u"SR"_qs},
        {u"SIG14"_qs, u"SIG14"_qs, u"123456"_qs, u"0012/123456-7"_qs, u"14000000000000123-1"_qs, u"RG"_qs},
        {u"SIG24"_qs, u"sig24"_qs, u"123456"_qs, u"0012/123456-7"_qs, u"24000000000000123-0"_qs, u"SR"_qs},
        // The text passed in decides the system; the title's own carteira its check digit.
        {u"SIG14"_qs, u"SIC"_qs, u"4567"_qs, u"0012.870.00004567-7"_qs, u"1400000123-1"_qs, u"SR"_qs},
    };
    for (const auto &c : cases) {
        TgbTitulo t = titulo(c.carteiraTitulo, c.codigoCedente);
        QString agencia, nosso, carteira = c.carteiraEntrada, especie;
        b.FormatarBoleto(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, c.agencia) << c.carteiraEntrada.toStdString();
        EXPECT_EQ(nosso, c.nosso) << c.carteiraEntrada.toStdString();
        EXPECT_EQ(carteira, c.carteira) << c.carteiraEntrada.toStdString();
        EXPECT_EQ(especie, u"DM"_qs);
        EXPECT_EQ(t.LocalPagamento(), u"PREFERENCIALMENTE NAS CASAS LOTÉRICAS ATÉ O VALOR LIMITE"_qs);
    }

    const struct
    {
        TEspecieDocumento especie;
        QString codigo;
    } especies[] = {
        {edApoliceSeguro, u"AP"_qs}, {edDuplicataMercantialIndicacao, u"DMI"_qs}, {edFatura, u"FAT"_qs},
        {edNotaPromissoriaRural, u"NPR"_qs}, {edTriplicataServico, u"TS"_qs}, {edAluguel, QString()},
        {edWarrant, QString()}, {edOutros, QString()},
    };
    for (const auto &e : especies) {
        TgbTitulo t = titulo(u"SIG14"_qs);
        t.EspecieDocumento = e.especie;
        QString agencia, nosso, carteira, especie;
        b.FormatarBoleto(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(especie, e.codigo);
    }

    const auto digito = b.texto(QLatin1StringView("CalculaDigitoCodigoBarra"));
    EXPECT_EQ(digito(u"4"_qs), u"3"_qs);
    EXPECT_EQ(digito(u"0"_qs), u"1"_qs);
    EXPECT_EQ(digito(u"5"_qs), u"1"_qs);
}

} // namespace
