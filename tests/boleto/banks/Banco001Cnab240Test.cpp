/*
 * Pins the 240-column files exchanged with bank 001, column by column, in both directions. The
 * remittance tests build a title and a batch, run GerarRemessa and compare the lines with golden
 * ones; the return tests put together header, segment and trailer lines, run LerRetorno and check
 * the titles it fills in. The two halves meet in the nosso número test, which feeds columns of a
 * generated remittance back through the reader. Field positions in the golden lists count from 1,
 * as in the bank's layout, while the QString calls count from 0.
 */
#include "BankFixtures.h"
#include "GoldenLine.h"

#include <CnabValues.h>

namespace {

using namespace golden;

// The full title of the remittance tests; the others take this copy and change what they need.
// Amounts are integers in ten-thousandths, so 10000000 is 1000.00, and dates are day numbers, so
// adding 1 to 29/02/2024 gives 01/03/2024. A changed value here shifts the golden lines of
// EveryRecord.
TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"001"_qs, {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                               .agencia = u"1234"_qs,
                                               .digitoAgencia = u"5"_qs,
                                               .numero = u"12345"_qs,
                                               .digito = u"6"_qs,
                                               .codigoCedente = u"1234567"_qs});
    t.Carteira = u"17"_qs;
    t.AceiteDocumento = adSim;
    t.Parametros = u"VARIACAO=019;CODIGO_CARTEIRA=5;PROTESTO=DU"_qs;
    t.ValorDocumento = 10000000;            // 1000.00
    t.ValorMoraJuros = 330;                 // 0.033 a day
    t.DataMoraJuros = fixtures::k29022024 + 1;
    t.ValorDesconto = 50000;                // 5.00
    t.DataDesconto = fixtures::k29022024 - 11;
    t.ValorAbatimento = 100000;             // 10.00
    t.ValorMoraMulta = 20000;               // 2.00
    t.DataProtesto = fixtures::k29022024 + 10;
    t.DataBaixa = fixtures::k29022024 + 30;
    return t;
}

TgbLoteCobranca lote(std::initializer_list<TgbTitulo> titulos)
{
    TgbLoteCobranca l;
    l.LayoutArquivo = laCNAB240;
    l.SequenciaArquivo = 7;
    // The fraction of the day number is the time of day: 0.5 comes out as 120000 in columns
    // 152-157 of the file header.
    l.DataArquivo = fixtures::k29022024 + 0.5;   // 12:00:00
    l.Titulos = titulos;
    return l;
}

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

// Columns 1-17, common to the P, Q and R records: 3 + 4 + 1 + 5 + 1 + 1 + 2 characters, which is
// why the fields after it start at 18. The number is the record's position inside the batch, so it
// runs on from P to Q to R.
QString inicio(const QString &numero, const QString &letra)
{
    return u"001"_qs + u"0001"_qs + u"3"_qs + numero + letra + u" "_qs + u"01"_qs;
}

TEST(Banco001Remessa240, EveryRecord)
{
    // One title makes seven lines: file header, batch header, segments P, Q and R, batch trailer
    // and file trailer. The field lists leave no gap up to column 240, so a field that changes
    // width moves everything after it and fails here.
    TgbLoteCobranca l = lote({titulo()});
    QStringList remessa;
    ASSERT_TRUE(fixtures::banco("001").GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 7);

    EXPECT_TRUE(sameLine(remessa[0], line(240, {
        {1, u"001"_qs}, {4, u"0000"_qs}, {8, u"0"_qs}, {9, sp(9)}, {18, u"2"_qs}, {19, u"12345678000190"_qs},
        {33, u"001234567"_qs}, {42, u"0014"_qs}, {46, u"17"_qs}, {48, u"019"_qs}, {51, sp(2)},
        {53, u"01234"_qs}, {58, u"5"_qs}, {59, u"000000012345"_qs}, {71, u"6"_qs}, {72, sp(1)},
        {73, kNome}, {103, txt(u"BANCO DO BRASIL"_qs, 30)}, {133, sp(10)}, {143, u"1"_qs},
        {144, u"29022024"_qs}, {152, u"120000"_qs}, {158, u"000007"_qs}, {164, u"030"_qs}, {167, zs(5)},
        {172, sp(51)}, {223, u"CSP"_qs}, {226, zs(3)}, {229, sp(12)},
    })));

    // The batch header repeats the cedente's data one column further right than the file header,
    // because the CNPJ takes 15 digits here and 14 there. The file sequence 7 is also wider: eight
    // digits at 184 against six at 158.
    EXPECT_TRUE(sameLine(remessa[1], line(240, {
        {1, u"001"_qs}, {4, u"0001"_qs}, {8, u"1"_qs}, {9, u"R"_qs}, {10, u"01"_qs}, {12, u"00"_qs},
        {14, u"020"_qs}, {17, sp(1)}, {18, u"2"_qs}, {19, u"012345678000190"_qs}, {34, u"001234567"_qs},
        {43, u"0014"_qs}, {47, u"17"_qs}, {49, u"019"_qs}, {52, sp(2)}, {54, u"01234"_qs}, {59, u"5"_qs},
        {60, u"000000012345"_qs}, {72, u"6"_qs}, {73, sp(1)}, {74, kNome}, {104, sp(80)},
        {184, u"00000007"_qs}, {192, u"29022024"_qs}, {200, zs(8)}, {208, sp(33)},
    })));

    // The nosso número is the 7-digit convênio followed by 123 padded to 10 digits, 17 characters
    // in a 20-column field. Daily interest keeps three decimals (330 becomes 33), while the other
    // amounts keep two (50000 becomes 500). The protest and write-off dates are sent as days after
    // the due date, 10 and 030.
    EXPECT_TRUE(sameLine(remessa[2], line(240, {
        {1, inicio(u"00001"_qs, u"P"_qs)}, {18, u"01234"_qs}, {23, u"5"_qs}, {24, u"000000012345"_qs},
        {36, u"6"_qs}, {37, sp(1)}, {38, txt(u"12345670000000123"_qs, 20)}, {58, u"1"_qs}, {59, u"1"_qs},
        {60, u"2"_qs}, {61, u"22"_qs}, {63, u"00000SEU-1"_qs}, {73, sp(5)}, {78, u"29022024"_qs},
        {86, u"000000000100000"_qs}, {101, zs(5)}, {106, sp(1)}, {107, u"02"_qs}, {109, u"A"_qs},
        {110, u"01012024"_qs}, {118, u"1"_qs}, {119, u"01032024"_qs}, {127, u"000000000000033"_qs},
        {142, u"1"_qs}, {143, u"18022024"_qs}, {151, u"000000000000500"_qs}, {166, zs(15)},
        {181, u"000000000001000"_qs}, {196, txt(u"SEU-1"_qs, 25)}, {221, u"2"_qs}, {222, u"10"_qs},
        {224, u"1"_qs}, {225, u"030"_qs}, {228, u"09"_qs}, {230, zs(10)}, {240, sp(1)},
    })));

    EXPECT_TRUE(sameLine(remessa[3], line(240, {
        {1, inicio(u"00002"_qs, u"Q"_qs)}, {18, u"1"_qs}, {19, u"000012345678901"_qs},
        {34, txt(u"JOAO DA SILVA"_qs, 40)}, {74, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)},
        {114, txt(u"CENTRO"_qs, 15)}, {129, u"01310100"_qs}, {137, txt(u"SAO PAULO"_qs, 15)},
        {152, u"SP"_qs}, {154, u"0"_qs}, {155, zs(15)}, {170, sp(40)}, {210, zs(3)}, {213, sp(28)},
    })));

    // Columns 18 and 42 hold the second and third discounts; with neither set, each group is a 0
    // code and 23 zeros. The fine follows at 66, with 20000 written as 200.
    EXPECT_TRUE(sameLine(remessa[4], line(240, {
        {1, inicio(u"00003"_qs, u"R"_qs)}, {18, u"0"_qs + zs(23)}, {42, u"0"_qs + zs(23)}, {66, u"2"_qs},
        {67, u"01032024"_qs}, {75, u"000000000000200"_qs}, {90, sp(90)}, {180, zs(3)}, {183, zs(4)},
        {187, zs(13)}, {200, zs(8)}, {208, sp(33)},
    })));

    // The 5 counts the records of the batch, its own header and trailer included: header, P, Q, R
    // and trailer.
    EXPECT_TRUE(sameLine(remessa[5], line(240, {
        {1, u"001"_qs}, {4, u"0001"_qs}, {8, u"5"_qs}, {9, sp(9)}, {18, u"000005"_qs}, {24, zs(100)}, {124, sp(117)},
    })));

    // The file trailer counts one batch and seven records, so here the two file-level lines are
    // included.
    EXPECT_TRUE(sameLine(remessa[6], line(240, {
        {1, u"001"_qs}, {4, u"9999"_qs}, {8, u"9"_qs}, {9, sp(9)}, {18, u"000001"_qs}, {24, u"000007"_qs}, {30, sp(211)},
    })));
}

TEST(Banco001Remessa240, GroupsWithoutValues)
{
    TgbTitulo t = titulo();
    // The 6-digit convênio set below, together with ANEXO=3, switches the nosso número to
    // convênio, five digits and a check digit: 123456, 00012 and 2. VARIACAO is left out on
    // purpose to reach its default.
    t.Parametros = u"CODIGO_CARTEIRA=7;ANEXO=3"_qs;
    t.editarCedente().CodigoCedente = u"123456"_qs;
    t.NossoNumero = u"12"_qs;
    t.ValorMoraJuros = 0;
    t.ValorDesconto = 0;
    t.ValorMoraMulta = 0;
    t.ValorDesconto2 = 30000;
    t.DataDesconto2 = fixtures::k29022024;
    t.DataProtesto = t.DataVencimento;   // not after the due date
    t.DataBaixa = 0;
    t.EmissaoBoleto = ebBancoNaoReemite;
    t.EspecieDocumento = edCosseguros;
    t.Sacado.TipoInscricao = tiOutro;
    TgbLoteCobranca l = lote({t});
    QStringList remessa;
    fixtures::banco("001").GerarRemessa(l, remessa);
    // mid() counts from 0, so mid(37, 20) reads columns 38-57 of the layout; take one off a column
    // number to find it in these checks.
    const QString &p = remessa[2];
    EXPECT_EQ(p.mid(37, 20), txt(u"12345600012"_qs + u"2"_qs, 20));   // ANEXO 3 with its check digit
    // CODIGO_CARTEIRA=7 is written as it is, whereas the 5 of the full title comes out as 1 in
    // this column.
    EXPECT_EQ(p.mid(57, 1), u"7"_qs);
    EXPECT_EQ(p.mid(60, 2), u"52"_qs);
    EXPECT_EQ(p.mid(106, 2), u"99"_qs);
    // A zero amount does not blank its group: interest gets code 3 and the discount code 0, each
    // followed by zeros for the date and the value.
    EXPECT_EQ(p.mid(117, 24), u"3"_qs + zs(23));
    EXPECT_EQ(p.mid(141, 24), u"0"_qs + zs(23));
    // Code and days of protest, then of write-off: 3 with 00, and 2 with 000. The full title has 2
    // with 10 and 1 with 030 here, so a protest date equal to the due date counts as no protest.
    EXPECT_EQ(p.mid(220, 7), u"300"_qs + u"2000"_qs);
    EXPECT_EQ(remessa[1].mid(48, 3), u"019"_qs);   // no VARIACAO: 019
    EXPECT_EQ(remessa[3].mid(17, 1), u"9"_qs);
    // The second discount goes out in segment R even though the first one, in segment P, is zero.
    EXPECT_EQ(remessa[4].mid(17, 24), u"1"_qs + u"29022024"_qs + u"000000000000300"_qs);
    EXPECT_EQ(remessa[4].mid(65, 24), u"0"_qs + zs(23));
}

TEST(Banco001Remessa240, Failures)
{
    QStringList remessa;
    TgbLoteCobranca vazio = lote({});
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("001").GerarRemessa(vazio, remessa); }), u"Não há títulos para gerar remessa"_qs);

    TgbTitulo debito = titulo();
    debito.TipoOcorrencia = toRemessaDebitarEmConta;
    debito.SeuNumero = u"S9"_qs;
    // The good title comes first so that the failure happens halfway through the batch.
    TgbLoteCobranca l = lote({titulo(), debito});
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("001").GerarRemessa(l, remessa); }),
              u"Ocorrência inválida em remessa - Nosso número: 123 / Seu número: S9"_qs);
    // Both headers and the first title's P, Q and R are already in the list when the second title
    // raises. A caller must therefore not treat the list as a finished file after an error.
    EXPECT_EQ(remessa.size(), 5);

    TgbTitulo outro = titulo();
    outro.editarCedente().editarContaBancaria().Banco.setCodigo(u"341"_qs);
    l = lote({outro});
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("001").GerarRemessa(l, remessa); }),
              u"O título (Nosso Número: 123) não pertence ao banco 001 (BANCO DO BRASIL SA)"_qs);

    // 100 days need three digits and the field has two, so the call raises instead of cutting the
    // number to 10 or 00.
    TgbTitulo longe = titulo();
    longe.DataProtesto = longe.DataVencimento + 100;
    l = lote({longe});
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("001").GerarRemessa(l, remessa); }),
              u"O valor 100 do campo DiasProtesto não cabe em 2 posições"_qs);
}

// ---- return ----

QString headerArquivo()
{
    // Sets just the columns these tests rely on, unlike the gapless remittance lines. Column 143
    // is 2 for a return, where the remittance writes 1. The 6-digit convênio at 33 matters to the
    // reader, which uses it to recognise a prefix in the nosso número.
    return sparse(240, {{1, u"001"_qs}, {4, u"0000"_qs}, {8, u"0"_qs}, {18, u"2"_qs}, {19, u"12345678000190"_qs},
                        {33, u"000123456"_qs}, {54, u"1234"_qs}, {58, u"5"_qs}, {59, u"000012345678"_qs},
                        {71, u"6"_qs}, {73, kNome}, {143, u"2"_qs}});
}

// The sequence and date that the reader puts in the batch come from here, at 184 and 192; the file
// header above sets neither.
QString headerLote()
{
    return sparse(240, {{1, u"001"_qs}, {4, u"0001"_qs}, {8, u"1"_qs}, {9, u"T01"_qs}, {184, u"00000042"_qs},
                        {192, u"15032024"_qs}});
}

// ocorrencia is the two-digit code at 16 that decides the title's TipoOcorrencia, and motivo the
// ten columns at 214. The nosso número starts at 46, eight columns into its 38-57 field, so the
// reader has to cope with a number that is not left-aligned.
QString segmentoT(const QString &ocorrencia, const QString &motivo = sp(10))
{
    return sparse(240, {{1, u"00100013"_qs}, {9, u"00001"_qs}, {14, u"T"_qs}, {16, ocorrencia},
                        {46, u"000000123"_qs}, {84, u"0000000100000"_qs}, {114, txt(u"SEU-1"_qs, 17)},
                        {133, u"1"_qs}, {134, u"000012345678901"_qs}, {149, txt(u"JOAO DA SILVA"_qs, 40)},
                        {199, u"000000000000250"_qs}, {214, motivo}});
}

// Here ocorrencia is a date as ddmmyyyy, not the code that segmentoT takes under the same name;
// 00000000 stands for no date and is read as 0. The amount at 108 has five leading blanks, which
// must not stop it from being read as 1.00.
QString segmentoU(const QString &ocorrencia = u"14032024"_qs)
{
    return sparse(240, {{1, u"00100013"_qs}, {9, u"00002"_qs}, {14, u"U"_qs}, {18, u"000000000000150"_qs},
                        {33, u"000000000000500"_qs}, {48, u"000000000001000"_qs}, {63, zs(15)},
                        {80, u"0000000099650"_qs}, {108, u"     0000000100"_qs}, {123, zs(15)},
                        {138, ocorrencia}, {146, u"00000000"_qs}});
}

QString segmentoY(const QString &pix)
{
    return sparse(240, {{1, u"00100013"_qs}, {9, u"00003"_qs}, {14, u"Y"_qs}, {81, pix}});
}

// Column 8 tells the kind of record: 5 closes the batch and 9 the file, against 3 for the
// segments.
const QString kTrailerLote = sparse(240, {{1, u"00100015"_qs}});
const QString kTrailerArquivo = sparse(240, {{1, u"00199999"_qs}});

TEST(Banco001Retorno240, SegmentsTAndU)
{
    TgbLoteCobranca l;
    // The T and the U after it fill a single title: identification, face value and bank charge
    // from T, the amounts paid and the dates from U.
    ASSERT_TRUE(fixtures::banco("001").LerRetorno(l, {headerArquivo(), headerLote(), segmentoT(u"06"_qs), segmentoU(),
                                          kTrailerLote, kTrailerArquivo}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"06-Liquidação Normal"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero, u"000000123"_qs);
    // The document number keeps its padding to 17 characters, while the names of cedente and
    // sacado are expected without theirs.
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 17));
    EXPECT_EQ(t.ValorDocumento, 10000000);
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().CodigoCedente, u"123456"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"001"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"1234"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoAgencia, u"5"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"12345678"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"6"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, u"000012345678901"_qs);
    EXPECT_EQ(t.Sacado.Nome, u"JOAO DA SILVA"_qs);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorAbatimento, 100000);
    EXPECT_EQ(t.ValorIOF, 0);
    // Two decimals in the file become four in memory: 99650 is 996.50, held as 9965000.
    EXPECT_EQ(t.ValorPago, 9965000);
    EXPECT_EQ(t.ValorOutrasDespesas, 10000);
    EXPECT_EQ(t.ValorOutrosCreditos, 0);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, 0);
}

TEST(Banco001Retorno240, GroupsAndUnknownSegments)
{
    const QString outro = sparse(240, {{1, u"00100013"_qs}, {14, u"W"_qs}});
    TgbLoteCobranca l;
    // Seven segments give four titles. A U with no T before it stands alone and is not joined to
    // the T that follows; each T then opens a title of its own, and the W or Y behind it adds
    // none. The last pair shows that a Y after a settlement (06) leaves the PIX text empty.
    fixtures::banco("001").LerRetorno(l, {headerArquivo(), headerLote(), segmentoU(u"00000000"_qs), segmentoT(u"06"_qs),
                              outro, segmentoT(u"02"_qs), segmentoY(u"pix-payload"_qs), segmentoT(u"06"_qs),
                              segmentoY(u"ignored"_qs), kTrailerLote, kTrailerArquivo});
    ASSERT_EQ(l.Titulos.size(), 4);
    EXPECT_EQ(l.Titulos[0].DataOcorrencia, 0);                 // a U alone: its values and defaults
    EXPECT_TRUE(l.Titulos[0].NossoNumero.isEmpty());
    EXPECT_EQ(l.Titulos[0].TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(l.Titulos[1].TipoOcorrencia, toRetornoLiquidado);   // T, then an unknown segment stepped over
    EXPECT_EQ(l.Titulos[2].PixQRCode(), u"pix-payload"_qs);        // confirmed: Y carries the PIX text
    EXPECT_TRUE(l.Titulos[3].PixQRCode().isEmpty());
}

// The return carries the nosso número where the remittance wrote it (38-57), so a returned
// title matches its remittance: a 10-digit number under a 7-digit convênio keeps every digit.
TEST(Banco001Retorno240, NossoNumeroAsTheRemittanceWritesIt)
{
    // Case by case: a 7-digit convênio prefix is cut off; 17 digits that do not begin with the
    // convênio stay whole, zeros included; a 6-digit prefix goes together with the trailing check
    // digit 7, leaving 00042; and a number behind eight blanks is only trimmed.
    const struct
    {
        QString convenio;   // header 33-41
        QString campo;      // segment T 38-57
        QString nosso;
    } cases[] = {
        {u"001234567"_qs, u"12345679876543210   "_qs, u"9876543210"_qs},
        {u"000123456"_qs, u"00000000000000123   "_qs, u"00000000000000123"_qs},
        {u"000123456"_qs, u"12345600042"_qs + u"7" + sp(8), u"00042"_qs},
        {u"000123456"_qs, sp(8) + u"000000123   "_qs, u"000000123"_qs},
    };
    for (const auto &c : cases) {
        QString header = headerArquivo();
        header.replace(32, 9, c.convenio);
        QString t = segmentoT(u"06"_qs);
        t.replace(37, 20, c.campo);
        TgbLoteCobranca l;
        fixtures::banco("001").LerRetorno(l, {header, headerLote(), t, kTrailerLote, kTrailerArquivo});
        ASSERT_EQ(l.Titulos.size(), 1);
        EXPECT_EQ(l.Titulos[0].NossoNumero, c.nosso) << c.campo.toStdString();
    }

    // Written and read back: the same number.
    TgbTitulo enviado = titulo();
    enviado.NossoNumero = u"9876543210"_qs;
    TgbLoteCobranca remessa;
    remessa.LayoutArquivo = laCNAB240;
    remessa.Titulos = {enviado};
    QStringList linhas;
    fixtures::banco("001").GerarRemessa(remessa, linhas);
    QString t = segmentoT(u"06"_qs);
    // Moves the field from segment P to segment T unchanged, which works because both keep it in
    // columns 38-57. The convênio has to be carried over from the remittance header as well, or
    // the reader would not recognise the 1234567 prefix.
    t.replace(37, 20, linhas[2].mid(37, 20));
    QString header = headerArquivo();
    header.replace(32, 9, linhas[0].mid(32, 9));
    TgbLoteCobranca l;
    fixtures::banco("001").LerRetorno(l, {header, headerLote(), t, kTrailerLote, kTrailerArquivo});
    ASSERT_EQ(l.Titulos.size(), 1);
    EXPECT_EQ(l.Titulos[0].NossoNumero, u"9876543210"_qs);
}

TEST(Banco001Retorno240, RejectionMotives)
{
    // The description is looked up for the field as a whole: 01 followed by blanks finds its text,
    // while 0100000000 finds none.
    const struct
    {
        QString motivo;
        QString texto;
    } cases[] = {
        {u"01"_qs + sp(8), u"01-Codigo do banco invalido."_qs},
        {u"0100000000"_qs, QString()},
        {u"88"_qs + sp(8), u"88-Arquivo em duplicidade"_qs},
        {sp(10), QString()},
    };
    for (const auto &c : cases) {
        TgbLoteCobranca l;
        fixtures::banco("001").LerRetorno(l, {headerArquivo(), headerLote(), segmentoT(u"03"_qs, c.motivo), kTrailerLote,
                                  kTrailerArquivo});
        ASSERT_EQ(l.Titulos.size(), 1);
        EXPECT_EQ(l.Titulos[0].TipoOcorrencia, toRetornoRegistroRecusado);
        // For a refusal (03) the ten columns are kept untrimmed, even when blank; the settled
        // title of SegmentsTAndU leaves this member empty.
        EXPECT_EQ(l.Titulos[0].MotivoRejeicaoComando, c.motivo);
        EXPECT_EQ(l.Titulos[0].DescricaoMotivoRejeicaoComando, c.texto) << c.motivo.toStdString();
    }
}

TEST(Banco001Retorno240, Failures)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET240"_qs;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { fixtures::banco("001").LerRetorno(l, linhas); }); };
    fixtures::falhasCabecalho240("001", headerArquivo(), headerLote());
    EXPECT_EQ(ler({headerArquivo(), headerLote(), segmentoT(u"xx"_qs), kTrailerLote, kTrailerArquivo}),
              u"Erro na linha 3 do arquivo, posições 16 a 17: 'xx' is not a valid integer value"_qs);
}

} // namespace
