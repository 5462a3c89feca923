/*
 * Checks three bank modules, 038, 244 and 347, that can print a boleto but offer neither
 * remittance nor return. One sample title, made for the bank under test, goes through the check
 * digit, the barcode's free field and the texts of the boleto. Values shorter than their fields
 * make the padding visible, and the free field has to come out at 25 places. The file operations
 * must fail with the bank's own message and leave the caller's data alone.
 */
#include "tests/boleto/banks/BankFixtures.h"

#include <gtest/gtest.h>

namespace {

// Agency 57, code 1234 and account 12345 are shorter than the places they go into, so each layout
// shows its own zeros. The nosso número 123 is the fixture's. SeuNumero is set because bank 244
// puts it in the barcode for carteira 80.
TgbTitulo titulo(const char *banco)
{
    TgbTitulo t = fixtures::titulo(QLatin1String(banco), {.agencia = u"57"_qs,
                                                         .numero = u"12345"_qs,
                                                         .digito = u"6"_qs,
                                                         .codigoCedente = u"1234"_qs,
                                                         .digitoCodigoCedente = u"5"_qs});
    t.Carteira = u"9"_qs;
    t.SeuNumero = u"4567"_qs;
    return t;
}

// The check digits worked by hand: 038 over 00000000123 (base 9): 3·2 + 2·3 + 1·4 = 16,
// 11 - 5 = 6; 244 over 000123 (base 7): the same 16, 6; 347 over 09 000123 (base 9):
// 16 + 9·8 = 88, remainder 0, so 11, which the zero rule makes 0.
TEST(BancosSemArquivos, BoletoRules)
{
    const struct
    {
        const char *banco;
        QString digito;
        QString livre;
        QString agencia;
        QString nosso;
        QString carteira;
    } cases[] = {
        {"038", u"6"_qs, u"1"_qs + u"057"_qs + u"012345"_qs + u"6"_qs + u"00000000123"_qs + u"6"_qs + u"00"_qs,
         u"057/012345-6"_qs, u"00000000123-6"_qs, u"9  "_qs},
        {"244", u"6"_qs, u"057"_qs + u"001234"_qs + u"5"_qs + u"09"_qs + u"000000123"_qs + u"6"_qs + u"000"_qs,
         u"0057.00000001234.5"_qs, u"0000000123.6"_qs, u"9 "_qs},
        {"347", u"0"_qs, u"057"_qs + u"00001234"_qs + u"000000123"_qs + u"00000"_qs, u"0057.00000001234.5"_qs,
         u"0000000123.0"_qs, u"9 "_qs},
    };
    for (const auto &c : cases) {
        TgbTitulo t = titulo(c.banco);
        const TgbBancoModulo &m = fixtures::banco(c.banco);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito) << c.banco;
        const QString livre = m.GetCampoLivreCodigoBarra(t);
        // The layouts draw on different fields: 038 uses the account 12345-6, while 244 and 347
        // use the payee code 1234. In 347 neither the code's digit nor the check digit goes in.
        EXPECT_EQ(livre, c.livre) << c.banco;
        EXPECT_EQ(livre.size(), 25) << c.banco;
        QString agencia, nosso, carteira, especie;
        m.FormatarBoleto(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, c.agencia) << c.banco;
        EXPECT_EQ(nosso, c.nosso) << c.banco;
        // The carteira is padded with blanks on the right, to three places in 038 and to two in
        // the others, so the comparison must not trim it.
        EXPECT_EQ(carteira, c.carteira) << c.banco;
    }
}

// Carteira "80" (as two digits) builds 244's free field from the SeuNumero, without the check
// digit; "8" is "08" and keeps the other layout.
TEST(BancosSemArquivos, Banco244Carteira80)
{
    TgbTitulo t = titulo("244");
    t.Carteira = u"80"_qs;
    // SeuNumero 4567 fills the last thirteen places: 3 + 6 + 1 + 2 + 13 = 25.
    EXPECT_EQ(fixtures::banco("244").GetCampoLivreCodigoBarra(t), u"057"_qs + u"001234"_qs + u"5"_qs + u"80"_qs + u"0000000004567"_qs);
    t.Carteira = u"8"_qs;
    // The carteira comes after 3 + 6 + 1 = 10 places, hence index 10.
    EXPECT_EQ(fixtures::banco("244").GetCampoLivreCodigoBarra(t).mid(10, 2), u"08"_qs);
    t.editarCedente().CodigoCedente = u"123456789"_qs;   // every source is cut to its width
    EXPECT_EQ(fixtures::banco("244").GetCampoLivreCodigoBarra(t).size(), 25);
}

// An empty text is a valid result, meaning that the bank has no code for that kind; nothing fails.
TEST(BancosSemArquivos, KindCodes)
{
    const struct
    {
        TEspecieDocumento especie;
        const char *b038;
        const char *b244;
        const char *b347;
    } cases[] = {
        {edDuplicataMercantil, "DM", "01", "01"}, {edDuplicataMercantialIndicacao, "", "01", "01"},
        {edDuplicataRural, "", "01", ""},          {edDuplicataServico, "DS", "01", "08"},
        {edDuplicataServicoIndicacao, "", "01", "08"}, {edNotaPromissoria, "", "02", ""},
        {edNotaPromissoriaRural, "", "02", ""},   {edNotaSeguro, "", "03", "03"},
        {edRecibo, "", "05", "05"},               {edCheque, "", "", ""},
    };
    for (const auto &c : cases) {
        // The first element names std::pair so that the type of the list can be deduced; the plain
        // braces after it then convert to it.
        for (const auto &[banco, esperado] : {std::pair{"038", c.b038}, {"244", c.b244}, {"347", c.b347}}) {
            TgbTitulo t = titulo(banco);
            t.EspecieDocumento = c.especie;
            QString agencia, nosso, carteira, especie;
            fixtures::banco(banco).FormatarBoleto(t, agencia, nosso, carteira, especie);
            EXPECT_EQ(especie, QLatin1String(esperado)) << banco << " " << c.especie;
        }
    }
}

TEST(BancosSemArquivos, NoFiles)
{
    const struct
    {
        const char *banco;
        QString remessa;
        QString retorno;
    } cases[] = {
        {"038", u"Geração de arquivo remessa não está disponível para o banco 038 - BANESTADO"_qs,
         u"Processamento de arquivo retorno não está disponível para o banco 038 - BANESTADO"_qs},
        {"244", u"Geração de arquivo remessa não está disponível para o banco 244 - Banco Cidade"_qs,
         u"Processamento de arquivo retorno não está disponível para o banco 244 - Banco Cidade"_qs},
        {"347", u"Geração de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"_qs,
         u"Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"_qs},
    };
    for (const auto &c : cases) {
        TgbLoteCobranca l;
        l.Titulos = {titulo(c.banco)};
        // The line and the title in the lot are there to be found again: both calls run on the
        // same two objects, and neither may clear or change them before failing.
        QStringList linhas{u"kept"_qs};
        EXPECT_EQ(fixtures::failure([&] { fixtures::banco(c.banco).GerarRemessa(l, linhas); }), c.remessa);
        EXPECT_EQ(fixtures::failure([&] { fixtures::banco(c.banco).LerRetorno(l, linhas); }), c.retorno);
        EXPECT_EQ(linhas, QStringList{u"kept"_qs});
        EXPECT_EQ(l.Titulos.size(), 1);
    }
}

} // namespace
