/*
 * Checks what the module for bank 021 prints on a boleto, writes to a remittance and reads from a
 * return file. titulo() builds the title that the boleto and remittance tests start from, while
 * header(), detalhe() and kTrailer supply the lines of the return tests. Amounts are integers with
 * four decimal places in a title and cents in a file, so 15007500 is written as 150075. Expected
 * records are given by column, counted from 1, while replace() on a line counts from 0.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabValues.h"

namespace {

using namespace golden;

TgbTitulo titulo()
{
    // The agency and account are shorter than their fields and the tax number has punctuation, so
    // the expected texts depend on the module's own padding and filtering: 57 is printed as 0057,
    // and 1234567 as 00001234567 on the boleto but 0001234567 in the remittance.
    TgbTitulo t = fixtures::titulo(u"021"_qs, {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                               .agencia = u"57"_qs,
                                               .numero = u"1234567"_qs,
                                               .digito = u"8"_qs,
                                               .codigoCedente = u"1234567"_qs,
                                               .digitoCodigoCedente = u"8"_qs});
    t.Carteira = u"2"_qs;
    t.ValorDocumento = 15007500;   // 1500.75
    t.setInstrucoes({u"Não receber após vencimento"_qs, u"Multa de 2% após"_qs});
    return t;
}

TEST(Banco021, BoletoRules)
{
    // In the free field below, the modulo 10 sum over B is 40, so k1 = 0. Modulo 11 over B and k1,
    // with weights 2 to 7, sums to 183, remainder 7, and k2 = 11 - 7 = 4.
    TgbTitulo t = titulo();
    // N = 00000123: d1 = 11 - 16 mod 11 = 6; d2 over 000001236 with weights up to 10:
    // 34 mod 11 = 1, so 10, which the zero rule makes 0.
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"60"_qs);
    // B = nosso número (8), account (11), "2", "021"; k1 = 0 by modulo 10, then k2 = 4.
    EXPECT_EQ(fixtures::banco("021").GetCampoLivreCodigoBarra(t), u"00000123"_qs + u"00001234567"_qs + u"2021"_qs + u"04"_qs);
    // A first remainder of 1 moves k1 from 9 to 0, whose remainder then gives 6.
    t.NossoNumero = u"9"_qs;
    // Here the modulo 10 sum is 41, so k1 = 9, and modulo 11 sums to 221, remainder 1, which would
    // need a k2 of 10. With k1 moved to 0 the sum is 203, remainder 5, and k2 = 11 - 5 = 6.
    EXPECT_EQ(fixtures::banco("021").GetCampoLivreCodigoBarra(t), u"00000009"_qs + u"00001234567"_qs + u"2021"_qs + u"06"_qs);

    QString agencia, nosso, carteira, especie;
    // A new title is needed because t now holds the nosso número 9.
    fixtures::banco("021").FormatarBoleto(titulo(), agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"0057/00001234567-8"_qs);
    EXPECT_EQ(nosso, u"00000123-60"_qs);
    EXPECT_EQ(carteira, u"2"_qs);
    EXPECT_EQ(especie, u"DM"_qs);
    TgbTitulo recibo = titulo();
    // especie still holds DM from the call before, so finding it empty proves that the module
    // clears it for this kind.
    recibo.EspecieDocumento = edRecibo;
    fixtures::banco("021").FormatarBoleto(recibo, agencia, nosso, carteira, especie);
    EXPECT_TRUE(especie.isEmpty());
}

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

TEST(Banco021Remessa, HeaderDetailTrailerWhateverTheLayout)
{
    TgbLoteCobranca l;
    l.LayoutArquivo = laCNAB240;   // the bank writes CNAB400 all the same
    l.DataArquivo = fixtures::k29022024;
    l.Titulos = {titulo()};
    QStringList remessa;
    ASSERT_TRUE(fixtures::banco("021").GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 3);

    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA01"_qs}, {12, u"COBRANCA"_qs}, {20, sp(7)}, {27, u"0001234567"_qs}, {37, u"8"_qs},
        {38, sp(9)}, {47, kNome}, {77, u"021"_qs}, {80, u"BANESTES"_qs}, {88, sp(7)}, {95, u"290224"_qs},
        {101, sp(294)}, {395, u"000001"_qs},
    })));

    // The instruction field adds up as 27 characters of the first line, two blanks and the 11 of
    // "MULTA DE 2%", which is 40, so the final "APOS" is lost. Accents and lower case are gone
    // from the texts as well.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"0001234567"_qs}, {28, u"8"_qs},
        {29, sp(9)}, {38, txt(u"SEU-1"_qs, 25)}, {63, u"00000123"_qs}, {71, u"60"_qs}, {73, sp(16)},
        {89, u"0000"_qs}, {93, sp(15)}, {108, u"2"_qs}, {109, u"01"_qs}, {111, txt(u"SEU-1"_qs, 10)},
        {121, u"290224"_qs}, {127, u"000"_qs}, {130, u"0000150075"_qs}, {140, u"021"_qs}, {143, zs(5)},
        {148, u"05"_qs}, {150, u"N"_qs}, {151, u"010124"_qs}, {157, u"00009"_qs}, {162, zs(12)}, {174, sp(6)},
        {180, zs(39)}, {219, u"01"_qs}, {221, u"00012345678901"_qs}, {235, txt(u"JOAO DA SILVA"_qs, 40)},
        {275, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)}, {315, txt(u"CENTRO"_qs, 12)}, {327, u"01310100"_qs},
        {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs},
        // The two instruction lines, their line break as two blanks, cut to 40.
        {352, u"NAO RECEBER APOS VENCIMENTO  MULTA DE 2%"_qs}, {392, u"000"_qs}, {395, u"000002"_qs},
    })));

    EXPECT_TRUE(sameLine(remessa[2], line(400, {{1, u"9"_qs}, {2, sp(393)}, {395, u"000003"_qs}})));
}

TEST(Banco021Remessa, Failures)
{
    TgbTitulo outro = titulo();
    outro.editarCedente().editarContaBancaria().Banco.setCodigo(u"001"_qs);
    TgbLoteCobranca l;
    l.Titulos = {titulo(), outro};
    QStringList remessa;
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("021").GerarRemessa(l, remessa); }),
              u"Titulo não pertence ao banco 021 - BANESTES"_qs);
    // The bank is checked title by title during writing: the header and the first detail are
    // already in the list when the second title fails.
    EXPECT_EQ(remessa.size(), 2);
    TgbTitulo caro = titulo();
    caro.ValorDocumento = 1000000000000;   // 100,000,000.00: 11 digits of cents in 10
    l.Titulos = {caro};
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("021").GerarRemessa(l, remessa); }),
              u"O valor 10000000000 do campo ValorDocumento não cabe em 10 posições"_qs);
}

// The detail's nosso número and its two digits (63-72), whatever the width and characters the
// nosso número comes in.
TEST(Banco021Remessa, NossoNumeroAndItsDigits)
{
    // 123456789 keeps 23456789, which sums to 200, remainder 2, so d1 = 9. Then 234567899, whose
    // leftmost digit takes the weight 10, sums to 262, remainder 9, so d2 = 2. For 0 both
    // remainders are 0 and both digits come out as 0.
    fixtures::verificarDetalhes("021", titulo(), {
        {"three digits", [](TgbTitulo &t) { t.NossoNumero = u"123"_qs; }, 63, u"0000012360"},
        {"nine digits: the last eight", [](TgbTitulo &t) { t.NossoNumero = u"123456789"_qs; }, 63, u"2345678992"},
        {"in blanks", [](TgbTitulo &t) { t.NossoNumero = u" 77 "_qs; }, 63, u"0000007790"},
        {"9", [](TgbTitulo &t) { t.NossoNumero = u"9"_qs; }, 63, u"0000000949"},
        {"0", [](TgbTitulo &t) { t.NossoNumero = u"0"_qs; }, 63, u"0000000000"},
    });
    TgbTitulo letra = titulo();
    // The message shows a capital A, so the number is upper-cased before its digits are computed.
    // A letter stops the remittance; it is neither dropped nor counted as zero.
    letra.NossoNumero = u"12a4"_qs;
    EXPECT_EQ(fixtures::falhaRemessa("021", letra), u"'A' is not a valid integer value"_qs);
}

// The two-digit year 70 must be read as 1970, while the 24 in detalhe() must be read as 2024. The
// sequence number sits between blanks, which the reader has to tolerate.
QString header()
{
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, u"021"_qs}, {95, u"150370"_qs},
                        {101, u"    42 "_qs}});
}

// Amounts take 13 columns here, against 10 in the remittance. The field at 189 holds letters and
// the one at 280 is padded with blanks: the first must read as 0 and the second as 2.00.
QString detalhe(const QString &nosso)
{
    return sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"00012345678"_qs}, {38, txt(u"SEU-1"_qs, 25)},
        {63, nosso}, {111, u"140324"_qs}, {153, u"0000000150075"_qs}, {176, u"0000000000250"_qs},
        {189, u"abc          "_qs}, {215, zs(13)}, {228, u"0000000001000"_qs}, {241, u"0000000000500"_qs},
        {254, u"0000000149075"_qs}, {267, u"0000000000150"_qs}, {280, u"          200"_qs},
    });
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco021Retorno, Details)
{
    TgbLoteCobranca l;
    l.LayoutArquivo = laCNAB240;
    const QString outro = sparse(400, {{1, u"5"_qs}});
    // The record of type 5 between the two details must be passed over, leaving two titles and no
    // error.
    ASSERT_TRUE(fixtures::banco("021").LerRetorno(l, {header(), detalhe(u"00000123"_qs), outro, detalhe(u"00000124"_qs), kTrailer}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);   // the reader sets no layout
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(1970, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 2);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"021"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.Cedente().CodigoCedente, u"00012345678"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"00012345678"_qs);
    // The seu número keeps its padding to 25 columns, whereas the payee's name, padded to 30 in
    // the header, comes back trimmed.
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 25));
    EXPECT_EQ(t.NossoNumero, u"00000123"_qs);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.ValorDocumento, 15007500);
    EXPECT_EQ(t.ValorPago, 14907500);
    EXPECT_EQ(t.ValorIOF, 0);
    EXPECT_EQ(t.ValorAbatimento, 100000);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    EXPECT_EQ(t.ValorOutrosCreditos, 20000);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_EQ(t.ValorOutrasDespesas, 0);   // not a number
    // No occurrence is read: the bank's layout gives none.
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_TRUE(t.OcorrenciaOriginal.isEmpty());
    EXPECT_EQ(l.Titulos[1].NossoNumero, u"00000124"_qs);
}

TEST(Banco021Retorno, Failures)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET021"_qs;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { fixtures::banco("021").LerRetorno(l, linhas); }); };
    EXPECT_EQ(ler({}), u"O retorno está vazio. Não há dados para processar"_qs);
    EXPECT_EQ(ler({sparse(400, {{1, u"02RETORNO01COBRANCX"_qs}}), kTrailer}), u"RET021 não é um arquivo de retorno de cobrança"_qs);
    EXPECT_EQ(ler({header().replace(76, 3, u"001"_qs), kTrailer}), u"Este não é um retorno de cobrança do banco 021 - BANESTES"_qs);
    EXPECT_EQ(ler({header(), detalhe(u"00000123"_qs)}),
              u"O arquivo está incompleto: a última linha não é o registro trailer (tipo 9)"_qs);
    QString semData = detalhe(u"00000123"_qs);
    semData.replace(110, 6, u"310224"_qs);
    EXPECT_EQ(ler({header(), detalhe(u"00000123"_qs), semData, kTrailer}), u"Erro na linha 3 do arquivo, posições 111 a 116: Invalid argument to date encode"_qs);
    // The good detail ahead of the bad one keeps its title, and the failed calls before this one
    // have left none in the batch.
    EXPECT_EQ(l.Titulos.size(), 1);
}

} // namespace
