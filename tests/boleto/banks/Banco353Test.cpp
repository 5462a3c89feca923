/*
 * Checks bank 353's module from end to end: the boleto's check digit, free field and printed
 * texts, the 400-column remittance, and the return file. A shared sample title feeds the writing
 * tests, whose lines are compared column by column, while the reading tests build their own
 * header, detail and trailer records. Amounts have four implied decimals in a title and two in the
 * file, so 10000000 is written as 0000000100000. Several tests reuse one batch or one list of
 * lines on purpose, to show what a call clears, keeps or leaves behind when it fails.
 */
#include "BankFixtures.h"
#include "GoldenLine.h"

#include <CnabValues.h>

namespace {

using namespace golden;

TgbTitulo titulo()
{
    // Starts from the common fixture and sets the fields whose place in the record is checked. The
    // CNPJ has its punctuation, so the writer must reduce it to 14 digits. The discount date is 11
    // days before 29/02/2024, that is 18/02/2024, written as 180224.
    TgbTitulo t = fixtures::titulo(u"353"_qs);
    t.editarCedente().NumeroCPFCGC = u"12.345.678/0001-90"_qs;
    t.editarCedente().CodigoCedente = u"7654321"_qs;
    t.editarCedente().editarContaBancaria().CodigoAgencia = u"123"_qs;
    t.editarCedente().editarContaBancaria().DigitoAgencia = u"4"_qs;
    t.editarCedente().editarContaBancaria().NumeroConta = u"1234567"_qs;
    t.editarCedente().editarContaBancaria().DigitoConta = u"8"_qs;
    t.Carteira = u"5"_qs;
    t.AceiteDocumento = adSim;
    t.ValorDocumento = 10000000;   // 1000.00
    t.ValorMoraJuros = 3300;       // 0.33, written as an amount
    t.DataDesconto = fixtures::k29022024 - 11;
    t.ValorDesconto = 50000;       // 5.00
    t.ValorAbatimento = 100000;    // 10.00
    return t;
}

TEST(Banco353, BoletoRulesAreBank033s)
{
    const TgbBancoModulo &b = fixtures::banco("353");
    EXPECT_EQ(b.GetNomeBanco(), u"Banco Santander"_qs);
    TgbTitulo t = titulo();
    t.NossoNumero = u"1"_qs;
    // Twelve digits 000000000001: weighted sum 2, the digit 9, as bank 033's; this bank has
    // no numbers of the bank's own, so the flag changes nothing.
    for (bool doBanco : {false, true}) {
        t.NossoNumeroGeradoPeloBanco = doBanco;
        // The digit is 11 minus the remainder: 1 × 2 = 2, and 11 − 2 = 9.
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"9"_qs);
        // The parts add up to the 25 digits of a free field: 1 + 7 + 12 + 1 + 1 + 3. Carteira 5 is
        // zero-filled to 005 here but printed as "5" with two blanks below, so the two forms
        // cannot share one formatted value.
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), u"9"_qs + u"7654321"_qs + u"000000000001"_qs + u"9"_qs + u"0"_qs + u"005"_qs);
        QString agencia, nosso, carteira, especie;
        b.FormatarBoleto(t, agencia, nosso, carteira, especie);
        // The agency 123 is filled to four digits and printed without its own digit 4. The second
        // part is the payee code, not the account number.
        EXPECT_EQ(agencia, u"0123 / 7654321"_qs);
        EXPECT_EQ(nosso, u"000000000001-9"_qs);
        EXPECT_EQ(carteira, u"5  "_qs);
        EXPECT_EQ(especie, u"DM"_qs);
    }
    // 5 × 2 = 10 leaves remainder 10, and 11 − 10 = 1.
    t.NossoNumero = u"5"_qs;   // remainder 10: the digit 1
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"1"_qs);
    // The bar code's digit is a separate function, fetched by name. The result agrees with 4 × 2 =
    // 8 and 11 − 8 = 3.
    EXPECT_EQ(b.texto(QLatin1StringView("CalculaDigitoCodigoBarra"))(u"4"_qs), u"3"_qs);
}

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

TEST(Banco353Remessa, EveryRecord)
{
    TgbLoteCobranca l;
    // Both numbers are set, and to different values, so that the header shows which one was used:
    // columns 392 to 394 must hold 007.
    l.NumeroRemessa = 99;        // not this bank's: the sequence is the batch's own
    l.SequenciaArquivo = 7;
    l.Titulos = {titulo()};
    QStringList remessa;
    ASSERT_TRUE(fixtures::banco("353").GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 3);

    // The fields listed follow one another without a gap from column 1 to 400, so blanks and zero
    // fillers are checked as well. The payee code 7654321 is left-aligned with a blank here, but
    // zero-filled on the left in the detail.
    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA01"_qs}, {12, txt(u"COBRANCA"_qs, 15)}, {27, u"123"_qs}, {30, u"4"_qs}, {31, u"1234567"_qs},
        {38, u"8"_qs}, {39, txt(u"7654321"_qs, 8)}, {47, kNome}, {77, u"353"_qs}, {80, txt(u"SANTANDER"_qs, 15)},
        {95, u"010124"_qs}, {101, zs(16)}, {117, sp(275)}, {392, u"007"_qs}, {395, u"000001"_qs},
    })));

    // The positions of bank 033's detail; the CPF and CNPJ as their digits.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"123"_qs}, {21, u"4"_qs}, {22, u"1234567"_qs},
        {29, u"8"_qs}, {30, u"07654321"_qs}, {38, txt(u"SEU-1"_qs, 25)}, {63, u"00000123"_qs}, {71, zs(6)},
        {77, sp(1)}, {78, u"0"_qs}, {79, u"0000"_qs}, {83, u"00"_qs}, {85, zs(13)}, {98, sp(4)}, {102, zs(6)},
        {108, u"5"_qs}, {109, u"01"_qs}, {111, txt(u"NF-1001"_qs, 10)}, {121, u"290224"_qs},
        {127, u"0000000100000"_qs}, {140, u"353"_qs}, {143, u"00000"_qs}, {148, u"01"_qs}, {150, u"A"_qs},
        {151, u"010124"_qs}, {157, u"00"_qs}, {159, u"00"_qs}, {161, u"0000000000033"_qs}, {174, u"180224"_qs},
        {180, u"0000000000500"_qs}, {193, zs(13)}, {206, u"0000000001000"_qs}, {219, u"01"_qs},
        {221, u"00012345678901"_qs}, {235, txt(u"JOAO DA SILVA"_qs, 40)},
        {275, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)}, {315, txt(u"CENTRO"_qs, 12)}, {327, u"01310100"_qs},
        {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs}, {352, sp(30)}, {382, sp(10)}, {392, u"00"_qs},
        {394, sp(1)}, {395, u"000002"_qs},
    })));

    // The count of titles at 2-7 and their total in cents at 8-20.
    EXPECT_TRUE(sameLine(remessa[2], line(400, {
        {1, u"9"_qs}, {2, u"000001"_qs}, {8, u"0000000100000"_qs}, {21, zs(374)}, {395, u"000003"_qs},
    })));
}

TEST(Banco353Remessa, CodesTotalsAndLayouts)
{
    TgbTitulo a = titulo();
    a.ValorDocumento = 1000000;   // 100.00
    a.TipoOcorrencia = toRemessaAlterarNumeroControle;
    a.EspecieDocumento = edApoliceSeguro;
    a.AceiteDocumento = adNao;
    // With no date, columns 174 to 179 must be zeros, although the title keeps its discount
    // amount.
    a.DataDesconto = 0;
    a.Carteira = u"102"_qs;
    TgbTitulo b = titulo();
    b.ValorDocumento = 5000;      // 0.50
    b.TipoOcorrencia = toRemessaDispensarJuros;
    b.EspecieDocumento = edCheque;
    TgbLoteCobranca l;
    l.Titulos = {a, b};
    QStringList remessa;
    fixtures::banco("353").GerarRemessa(l, remessa);
    ASSERT_EQ(remessa.size(), 4);
    // mid(107, 3) is columns 108 to 110, the carteira's one character and the occurrence. mid(147,
    // 3) is columns 148 to 150, the document kind and the acceptance. Carteira 102 is written as 1
    // and alterarNumeroControle as 07, while the second title has 00 for both its occurrence and
    // its kind.
    EXPECT_EQ(remessa[1].mid(107, 3) + remessa[1].mid(147, 3), u"107"_qs + u"03N"_qs);
    EXPECT_EQ(remessa[1].mid(173, 6), zs(6));
    EXPECT_EQ(remessa[2].mid(107, 3) + remessa[2].mid(147, 3), u"500"_qs + u"00A"_qs);
    // Two titles of 100.00 and 0.50 total 1000000 + 5000 = 1005000, written as 10050 cents.
    EXPECT_EQ(remessa[3].left(20), u"9"_qs + u"000002"_qs + u"0000000010050"_qs);
    EXPECT_EQ(remessa[3].right(6), u"000004"_qs);

    // The marker line shows that a layout this writer does not support returns false before the
    // caller's list is touched.
    remessa = QStringList{u"antes"_qs};
    l.LayoutArquivo = laCNAB240;
    EXPECT_FALSE(fixtures::banco("353").GerarRemessa(l, remessa));
    EXPECT_EQ(remessa, QStringList{u"antes"_qs});

    TgbTitulo outro = titulo();
    outro.editarCedente().editarContaBancaria().Banco.setCodigo(u"033"_qs);
    l.LayoutArquivo = laCNAB400;
    // The foreign title stands second so that the failure comes midway. The two lines left are the
    // header and the first detail: the marker line was cleared, and the list is not rolled back. A
    // caller must not use the list after an exception.
    l.Titulos = {titulo(), outro};
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("353").GerarRemessa(l, remessa); }),
              u"Titulo não pertence ao banco 353 - Banco Santander"_qs);
    EXPECT_EQ(remessa.size(), 2);
    // The header takes its payee from the first title, so an empty batch fails on index 0 instead
    // of giving a file with no details.
    l.Titulos.clear();
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("353").GerarRemessa(l, remessa); }), u"List index out of bounds (0)"_qs);
}

// ---- return ----

QString header(const QString &sequencia = u"042"_qs)
{
    // The sequence has three columns here, 392 to 394, just before the line number.
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, u"353"_qs}, {95, u"150324"_qs},
                        {392, sequencia}, {395, u"000001"_qs}});
}

QString detalhe(const QString &ocorrencia)
{
    // The shared helper supplies the common amounts, and esperarValoresRetorno400 checks them
    // after the read, so the two must be changed together. The agency and the account's digit
    // stand at 169 and 173.
    return fixtures::comValoresRetorno400(sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {38, txt(u"SEU-1"_qs, 25)}, {63, u"00000123"_qs},
        {108, u"5"_qs}, {109, ocorrencia}, {111, u"140324"_qs}, {117, txt(u"NF-1001"_qs, 10)},
        {169, u"0123"_qs}, {173, u"8"_qs}, {176, u"0000000000250"_qs},
    }));
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco353Retorno, Detail)
{
    TgbLoteCobranca l;
    ASSERT_TRUE(fixtures::banco("353").LerRetorno(l, {header(), detalhe(u"06"_qs), kTrailer}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.SequenciaArquivo, 42);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"353"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"0123"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"8"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 25));
    EXPECT_EQ(t.NossoNumero, u"00000123"_qs);
    EXPECT_EQ(t.Carteira, u"5"_qs);
    EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"06-LIQUIDAÇÃO"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    // This record's own fields give no credit date, and the occurrence date is expected in its
    // place.
    EXPECT_EQ(t.DataCredito, t.DataOcorrencia);
    EXPECT_EQ(t.NumeroDocumento, txt(u"NF-1001"_qs, 10));
    fixtures::esperarValoresRetorno400(t);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
}

// The titles of one payee share it; another agency is another payee.
TEST(Banco353Retorno, TitlesOfOnePayeeShareIt)
{
    QString outraAgencia = detalhe(u"06"_qs);
    // Index 168 is column 169. The digit right after the agency stays 8, and the new payee must
    // still receive it.
    outraAgencia.replace(168, 4, u"0124"_qs);
    TgbLoteCobranca l;
    ASSERT_TRUE(fixtures::banco("353").LerRetorno(l, {header(), detalhe(u"06"_qs), detalhe(u"02"_qs), outraAgencia, kTrailer}));
    ASSERT_EQ(l.Titulos.size(), 3);
    EXPECT_TRUE(l.Titulos[1].compartilhaCedente(l.Titulos[0]));
    EXPECT_FALSE(l.Titulos[2].compartilhaCedente(l.Titulos[1]));
    EXPECT_EQ(l.Titulos[2].Cedente().ContaBancaria().CodigoAgencia, u"0124"_qs);
    EXPECT_EQ(l.Titulos[2].Cedente().ContaBancaria().DigitoConta, u"8"_qs);
    // Read after the third title, this shows that giving that title another agency did not alter
    // the payee shared by the first two.
    EXPECT_EQ(l.Titulos[1].Cedente().ContaBancaria().CodigoAgencia, u"0123"_qs);
}

TEST(Banco353Retorno, Occurrences)
{
    // Type and description are looked up independently: 05 and 26 have a type of their own but no
    // text, while 01, 10 and 15 have a text but the general type. Adding a code to one list does
    // not add it to the other.
    const struct
    {
        QString codigo;
        TTipoOcorrencia tipo;
        QString descricao;
    } cases[] = {
        {u"10"_qs, toRetornoOutrasOcorrencias, u"10-TÍT. BAIX. CONF. INSTRUÇÃO"_qs},
        {u"15"_qs, toRetornoOutrasOcorrencias, u"15-CONFIRMAÇÃO DE PROTESTO"_qs},
        {u"05"_qs, toRetornoTipoCobrancaAlterado, QString()},
        {u"17"_qs, toRetornoLiquidadoSemRegistro, u"17-LIQUIDADO EM CARTÓRIO"_qs},
        {u"26"_qs, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, QString()},
        {u"01"_qs, toRetornoOutrasOcorrencias, u"01-TÍTULO NÃO EXISTE"_qs},
    };
    for (const auto &c : cases) {
        TgbLoteCobranca l;
        fixtures::banco("353").LerRetorno(l, {header(), detalhe(c.codigo), kTrailer});
        ASSERT_EQ(l.Titulos.size(), 1);
        EXPECT_EQ(l.Titulos[0].TipoOcorrencia, c.tipo) << c.codigo.toStdString();
        EXPECT_EQ(l.Titulos[0].DescricaoOcorrenciaOriginal, c.descricao) << c.codigo.toStdString();
    }
    // The text lookup accepts a blank code and answers with nothing. Reading a whole file with a
    // blank code is an error, as the next test shows.
    EXPECT_TRUE(fixtures::banco("353").texto(QLatin1StringView("VerificaOcorrenciaOriginal"))(u"  "_qs).isEmpty());
}

TEST(Banco353Retorno, OtherLengthsAndFailures)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET353"_qs;
    // Lines of 240 columns are accepted and set the layout, but give no titles.
    EXPECT_TRUE(fixtures::banco("353").LerRetorno(l, {QString(240, u'0'), QString(240, u'9')}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);
    EXPECT_TRUE(l.Titulos.isEmpty());

    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { fixtures::banco("353").LerRetorno(l, linhas); }); };
    EXPECT_EQ(ler({}), u"O retorno está vazio. Não há dados para processar"_qs);
    EXPECT_EQ(ler({QString(401, u' ')}), u"Tamanho de registro inválido: 401"_qs);
    // The opening text is compared exactly: a Ç in place of the C is enough to refuse the file.
    EXPECT_EQ(ler({sparse(400, {{1, u"02RETORNO01COBRANÇA"_qs}}), kTrailer}),
              u"RET353 não é um arquivo de retorno de cobrança com layout CNAB400"_qs);
    EXPECT_EQ(ler({header().replace(76, 3, u"033"_qs), kTrailer}), u"Este não é um retorno de cobrança do banco 353 - Banco Santander"_qs);
    EXPECT_EQ(ler({header(u" 4x"_qs), kTrailer}), u"Erro na linha 1 do arquivo, posições 392 a 394: '4x' is not a valid integer value"_qs);
    EXPECT_EQ(ler({header(), detalhe(sp(2)), kTrailer}), u"Erro na linha 2 do arquivo, posições 109 a 110: '  ' is not a valid integer value"_qs);
    // The date is parsed in pairs, 14, x3 and 24. The message quotes the bad pair but names the
    // columns of the whole date, 111 to 116.
    EXPECT_EQ(ler({header(), detalhe(u"06"_qs).replace(110, 6, u"14x324"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 111 a 116: 'x3' is not a valid integer value"_qs);
}

} // namespace
