/*
 * Checks the 240-column files of bank 033 in both directions. titulo() and lote() build the batch
 * to be written, whose records are compared by column: file header, batch header, segments P, Q, R
 * and an optional Y for each title, then the two trailers. For reading, small builders produce
 * sparse lines that the tests combine into files, and the reader merges consecutive T, U and Y
 * segments into one title. Column numbers count from 1, but mid() and replace() count from 0, so
 * mid(220, 7) is columns 221 to 227.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabValues.h"

namespace {

using namespace golden;

// Amounts and rates share one scale of four decimal places, and dates are day numbers, so adding 1
// to 29 February 2024 gives 1 March. The interest is a daily rate: 0.033 % of 1000.00 is 0.33,
// written as 33 cents. The fine stays a percentage, 2 % written as 200, while the discount and the
// rebate are plain amounts.
TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"033"_qs);
    t.editarCedente().NumeroCPFCGC = u"12.345.678/0001-90"_qs;
    t.editarCedente().CodigoCedente = u"1234567"_qs;
    t.editarCedente().editarContaBancaria().CodigoAgencia = u"1234"_qs;
    t.editarCedente().editarContaBancaria().DigitoAgencia = u"5"_qs;
    t.editarCedente().editarContaBancaria().NumeroConta = u"12345678"_qs;
    t.editarCedente().editarContaBancaria().DigitoConta = u"9"_qs;
    t.AceiteDocumento = adSim;
    t.Parametros = u"PROTESTO=DU"_qs;
    t.ValorDocumento = 10000000;            // 1000.00
    t.ValorMoraJuros = 330;                 // 0.033 % a day: 0.33
    t.DataMoraJuros = fixtures::k29022024 + 1;
    t.ValorDesconto = 50000;                // 5.00
    t.DataDesconto = fixtures::k29022024 - 11;
    t.ValorAbatimento = 100000;             // 10.00
    t.ValorMoraMulta = 20000;               // 2 %
    t.DataProtesto = fixtures::k29022024 + 30;
    return t;
}

// The remittance number 7 appears in both headers, six digits wide in the file header and eight in
// the batch header.
TgbLoteCobranca lote(std::initializer_list<TgbTitulo> titulos)
{
    TgbLoteCobranca l;
    l.LayoutArquivo = laCNAB240;
    l.NumeroRemessa = 7;
    l.DataArquivo = fixtures::k29022024;
    l.Titulos = titulos;
    return l;
}

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

// Builds the first 17 columns shared by the segments: bank (3), batch (4), record type 3, a
// five-digit sequence number, the segment letter, a blank and the two-digit command. The segment's
// own fields therefore start at column 18.
QString inicio(const QString &numero, const QString &letra, const QString &comando = u"01"_qs)
{
    return u"033"_qs + u"0001"_qs + u"3"_qs + numero + letra + u" "_qs + comando;
}

TEST(Banco033Remessa240, EveryRecord)
{
    TgbTitulo t = titulo();
    // Appending keeps PROTESTO=DU from titulo() in force. The key adds the segment Y, which makes
    // eight lines: two headers, four segments and two trailers.
    t.Parametros += u";CHAVE_PIX= chave@exemplo.com ;TIPO_CHAVE_PIX=02"_qs;
    TgbLoteCobranca l = lote({t});
    QStringList remessa;
    ASSERT_TRUE(fixtures::banco("033").GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 8);
    // No "CT": the agency and the payee code.
    const QString transmissao = u"1234"_qs + u"00001234567"_qs;

    EXPECT_TRUE(sameLine(remessa[0], line(240, {
        {1, u"033"_qs}, {4, u"0000"_qs}, {8, u"0"_qs}, {9, sp(8)}, {17, u"2"_qs}, {18, u"012345678000190"_qs},
        {33, transmissao}, {48, sp(25)}, {73, kNome}, {103, txt(u"BANCO SANTANDER"_qs, 30)}, {133, sp(10)},
        {143, u"1"_qs}, {144, u"29022024"_qs}, {152, sp(6)}, {158, u"000007"_qs}, {164, u"040"_qs}, {167, sp(74)},
    })));

    EXPECT_TRUE(sameLine(remessa[1], line(240, {
        {1, u"033"_qs}, {4, u"0001"_qs}, {8, u"1"_qs}, {9, u"R"_qs}, {10, u"01"_qs}, {12, sp(2)}, {14, u"030"_qs},
        {17, sp(1)}, {18, u"2"_qs}, {19, u"012345678000190"_qs}, {34, sp(20)}, {54, transmissao}, {69, sp(5)},
        {74, kNome}, {104, sp(80)}, {184, u"00000007"_qs}, {192, u"29022024"_qs}, {200, sp(41)},
    })));

    // NossoNumero 123 has the check digit 6.
    EXPECT_TRUE(sameLine(remessa[2], line(240, {
        {1, inicio(u"00001"_qs, u"P"_qs)}, {18, u"1234"_qs}, {22, u"5"_qs}, {23, u"012345678"_qs}, {32, u"9"_qs},
        {33, u"012345678"_qs}, {42, u"9"_qs}, {43, sp(2)}, {45, u"0000000001236"_qs}, {58, u"5"_qs}, {59, u"1"_qs},
        {60, u"1"_qs}, {61, sp(2)}, {63, txt(u"SEU-1"_qs, 15)}, {78, u"29022024"_qs}, {86, u"000000000100000"_qs},
        {101, zs(5)}, {106, sp(1)}, {107, u"02"_qs}, {109, u"A"_qs}, {110, u"01012024"_qs}, {118, u"1"_qs},
        {119, u"01032024"_qs}, {127, u"000000000000033"_qs}, {142, u"1"_qs}, {143, u"18022024"_qs},
        {151, u"000000000000500"_qs}, {166, zs(15)}, {181, u"000000000001000"_qs}, {196, num(u"SEU-1"_qs, 25)},
        {221, u"2"_qs}, {222, u"30"_qs}, {224, u"2"_qs}, {225, u"0"_qs}, {226, u"00"_qs}, {228, u"00"_qs},
        {230, sp(11)},
    })));

    // With no guarantor, column 154 holds 0, the document after it is zeros and the name is blank.
    EXPECT_TRUE(sameLine(remessa[3], line(240, {
        {1, inicio(u"00002"_qs, u"Q"_qs)}, {18, u"1"_qs}, {19, u"000012345678901"_qs},
        {34, txt(u"JOAO DA SILVA"_qs, 40)}, {74, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)},
        {114, txt(u"CENTRO"_qs, 15)}, {129, u"01310100"_qs}, {137, txt(u"SAO PAULO"_qs, 15)}, {152, u"SP"_qs},
        {154, u"0"_qs}, {155, zs(15)}, {170, sp(40)}, {210, zs(12)}, {222, sp(19)},
    })));

    // Without a second discount its code is 0 and the date and amount are zeros, not blanks. The
    // fine at 66 has its own code, a date one day after the due date and the rate with two decimal
    // places.
    EXPECT_TRUE(sameLine(remessa[4], line(240, {
        {1, inicio(u"00003"_qs, u"R"_qs)}, {18, u"0"_qs}, {19, zs(8)}, {27, zs(15)}, {42, sp(24)}, {66, u"2"_qs},
        {67, u"01032024"_qs}, {75, u"000000000000200"_qs}, {90, sp(151)},
    })));

    // The key as typed (trimmed, case kept); the type "02" is the type 2.
    EXPECT_TRUE(sameLine(remessa[5], line(240, {
        {1, inicio(u"00004"_qs, u"Y"_qs)}, {18, u"03"_qs}, {20, sp(61)}, {81, u"2"_qs},
        {82, u"chave@exemplo.com"_qs + sp(60)}, {159, sp(82)},
    })));

    // The batch trailer counts itself and the batch header: 1 + 4 segments + 1 = 6.
    EXPECT_TRUE(sameLine(remessa[6], line(240, {
        {1, u"033"_qs}, {4, u"0001"_qs}, {8, u"5"_qs}, {9, sp(9)}, {18, u"000006"_qs}, {24, sp(217)},
    })));

    // One batch, then eight lines, which include the two file records.
    EXPECT_TRUE(sameLine(remessa[7], line(240, {
        {1, u"033"_qs}, {4, u"9999"_qs}, {8, u"9"_qs}, {9, sp(9)}, {18, u"000001"_qs}, {24, u"000008"_qs}, {30, sp(211)},
    })));
}

TEST(Banco033Remessa240, NumberingAcrossTitlesWithAndWithoutPix)
{
    TgbTitulo pix = titulo();
    // Replacing the parameters drops PROTESTO=DU and adds "CT", whose 15 digits take the place of
    // the agency and payee code in both headers.
    pix.Parametros = u"CHAVE_PIX=12345678901;TIPO_CHAVE_PIX=1;CT=999888777666555"_qs;
    TgbTitulo avalista = titulo();
    avalista.TipoOcorrencia = toRemessaCancelarInstrucaoProtesto;
    avalista.Sacado.setAvalistaTipoInscricao(tiPessoaJuridica);
    avalista.Sacado.setAvalistaNumeroCPFCGC(u"11.222.333/0001-44"_qs);
    avalista.Sacado.setAvalistaNome(u"Avalista Ltda"_qs);
    TgbLoteCobranca l = lote({pix, avalista});
    QStringList remessa;
    fixtures::banco("033").GerarRemessa(l, remessa);
    ASSERT_EQ(remessa.size(), 11);
    const QString letras = u"PQRYPQR"_qs;
    // The sequence number runs on across titles and does not restart: the first title takes 1 to 4
    // because of its Y, the second 5 to 7. The command belongs to the title, so it changes from 01
    // to 18 at the fifth segment.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(remessa[2 + i].left(17), inicio(num(QString::number(i + 1), 5), letras.mid(i, 1), i < 4 ? u"01"_qs : u"18"_qs));
    // Seven segments plus the batch header and trailer make 9; the two file records bring the file
    // to 11.
    EXPECT_EQ(remessa[9].mid(17, 6), u"000009"_qs);
    EXPECT_EQ(remessa[10].mid(23, 6), u"000011"_qs);
    EXPECT_EQ(remessa[0].mid(32, 15), u"999888777666555"_qs);   // the first title's "CT"
    EXPECT_EQ(remessa[1].mid(53, 15), u"999888777666555"_qs);
    EXPECT_EQ(remessa[7].mid(153, 56), u"2"_qs + u"011222333000144"_qs + txt(u"AVALISTA LTDA"_qs, 40));
}

TEST(Banco033Remessa240, ProtestAndWriteOff)
{
    const struct
    {
        // The expected text is the protest code and its two-digit days, then the write-off code, a
        // 0 and its two-digit days. A protest date wins over BAIXA: with 15 days and BAIXA=90 the
        // write-off stays 2 with no days. Without a protest, BAIXA=60 gives 1 and 060, and a BAIXA
        // that is missing or not a number gives 3 and zeros.
        QString parametros;
        int diasProtesto;   // after the due date; 0: none
        QString esperado;   // 221-227
    } cases[] = {
        {u"PROTESTO=DU"_qs, 30, u"2"_qs + u"30"_qs + u"2"_qs + u"0"_qs + u"00"_qs},
        {u"BAIXA=90"_qs, 15, u"1"_qs + u"15"_qs + u"2"_qs + u"0"_qs + u"00"_qs},
        {u"BAIXA=60"_qs, 0, u"0"_qs + u"00"_qs + u"1"_qs + u"0"_qs + u"60"_qs},
        {QString(), 0, u"0"_qs + u"00"_qs + u"3"_qs + u"0"_qs + u"00"_qs},
        {u"BAIXA=x"_qs, 0, u"0"_qs + u"00"_qs + u"3"_qs + u"0"_qs + u"00"_qs},
    };
    for (const auto &c : cases) {
        TgbTitulo t = titulo();
        t.Parametros = c.parametros;
        // The file carries the days between the due date and the protest date, not the date, so
        // the case's days are added to the due date. A date of 0 means no protest.
        t.DataProtesto = c.diasProtesto ? t.DataVencimento + c.diasProtesto : 0;
        TgbLoteCobranca l = lote({t});
        QStringList remessa;
        fixtures::banco("033").GerarRemessa(l, remessa);
        EXPECT_EQ(remessa[2].mid(220, 7), c.esperado) << c.parametros.toStdString();
    }

    // No interest, discounts or fine: their codes and zeros.
    TgbTitulo t = titulo();
    t.ValorMoraJuros = 0;
    t.ValorDesconto = 0;
    t.ValorMoraMulta = 0;
    t.ValorDesconto2 = 30000;
    t.DataDesconto2 = fixtures::k29022024;
    t.NossoNumeroGeradoPeloBanco = true;
    t.NossoNumero = u"1234567890123"_qs;
    t.EspecieDocumento = edCheque;
    TgbLoteCobranca l = lote({t});
    QStringList remessa;
    fixtures::banco("033").GerarRemessa(l, remessa);
    EXPECT_EQ(remessa[2].mid(44, 13), u"2345678901233"_qs);   // number and digit, its last 13
    EXPECT_EQ(remessa[2].mid(106, 2), u"97"_qs);
    // Columns 118 to 165 are two groups of code, date (8) and amount (15). Absent interest has the
    // code 3 but an absent discount the code 0, both followed by 23 zeros.
    EXPECT_EQ(remessa[2].mid(117, 48), u"3"_qs + zs(23) + u"0"_qs + zs(23));
    // The second discount goes to segment R even though the first is absent: 30000 is 3.00,
    // written as 300 cents.
    EXPECT_EQ(remessa[4].mid(17, 24), u"1"_qs + u"29022024"_qs + u"000000000000300"_qs);
    EXPECT_EQ(remessa[4].mid(65, 24), u"0"_qs + zs(23));
}

TEST(Banco033Remessa240, Failures)
{
    QStringList remessa;
    // The batch is taken by value, so a case can pass a temporary and leave its own titles
    // unchanged. The list of lines is shared, and the size checks below refer to the latest call.
    const auto gerar = [&](TgbLoteCobranca l) { return fixtures::failure([&] { fixtures::banco("033").GerarRemessa(l, remessa); }); };
    EXPECT_EQ(gerar(lote({})), u"Não há títulos para gerar remessa"_qs);
    TgbLoteCobranca cnab400 = lote({titulo()});
    cnab400.LayoutArquivo = laCNAB400;
    // The writer is fetched by name and called directly with a 400-column batch, so the error
    // comes from the writer's own check of the layout.
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("033").escritor(QLatin1StringView("GerarRemessaCNAB240"))(cnab400, remessa); }),
              u"CNAB240 é o único layout disponível para o banco 033 - Banco Santander"_qs);

    TgbTitulo outro = titulo();
    outro.editarCedente().editarContaBancaria().Banco.setCodigo(u"353"_qs);
    EXPECT_EQ(gerar(lote({outro})), u"O título (Nosso Número: 123) não pertence ao banco 033 (Banco Santander)"_qs);
    // A title of another bank is refused before the headers are written, unlike the invalid
    // occurrence below, which is found when its title's turn comes.
    EXPECT_TRUE(remessa.isEmpty());

    TgbTitulo juros = titulo();
    juros.TipoOcorrencia = toRemessaDispensarJuros;
    juros.SeuNumero = u"S9"_qs;
    EXPECT_EQ(gerar(lote({titulo(), juros})), u"Ocorrência inválida em remessa - Nosso número: 123 / Seu número: S9"_qs);
    EXPECT_EQ(remessa.size(), 5);   // headers and the first title's segments stay

    TgbTitulo pix = titulo();
    pix.Parametros = u"CHAVE_PIX=k;TIPO_CHAVE_PIX=6"_qs;
    EXPECT_EQ(gerar(lote({pix})), u"TIPO_CHAVE_PIX inválida em remessa - Nosso número: 123 / Seu número: SEU-1"_qs);
    pix.Parametros = u"CHAVE_PIX= ;TIPO_CHAVE_PIX=6"_qs;   // no key: the type is not looked at
    EXPECT_TRUE(gerar(lote({pix})).isEmpty());
    // Two headers, P, Q, R and two trailers: a blank key produces no segment Y. The count also
    // shows that the list is emptied at the start of a call, since the failed ones left lines in
    // it.
    EXPECT_EQ(remessa.size(), 7);
}

// ---- return ----

QString headerArquivo()
{
    return sparse(240, {{1, u"033"_qs}, {4, u"0000"_qs}, {8, u"0"_qs}, {17, u"2"_qs}, {18, u"012345678000190"_qs},
                        {33, u"1234"_qs}, {37, u"5"_qs}, {39, u"12345678"_qs}, {53, u"001234567"_qs}, {73, kNome},
                        {143, u"2"_qs}});
}

// The reader takes the file's date and sequence number from this batch header; the file header
// built above sets neither.
QString headerLote()
{
    return sparse(240, {{1, u"033"_qs}, {4, u"0001"_qs}, {8, u"1"_qs}, {9, u"T01"_qs}, {184, u"00000042"_qs},
                        {192, u"15032024"_qs}});
}

// The movement code at 16 selects the occurrence, and the ten columns at 209 hold the rejection
// motive, blank by default. The nosso número at 41 already includes its check digit, 6.
QString segmentoT(const QString &movimento, const QString &motivo = sp(10))
{
    return sparse(240, {{1, u"03300013"_qs}, {9, u"00001"_qs}, {14, u"T"_qs}, {16, movimento},
                        {41, u"000000001236"_qs}, {55, txt(u"SEU-1"_qs, 15)}, {78, u"000000000100000"_qs},
                        {128, u"1"_qs}, {129, u"000012345678901"_qs}, {144, txt(u"JOAO DA SILVA"_qs, 40)},
                        {194, u"000000000000250"_qs}, {209, motivo}});
}

// Amounts are 15 columns of cents. The one at 108 starts with blanks and must still read as 1.00.
// The credit date is a parameter because a return can leave it as zeros, which the occurrence date
// at 138 does not allow.
QString segmentoU(const QString &credito = u"15032024"_qs)
{
    return sparse(240, {{1, u"03300013"_qs}, {9, u"00002"_qs}, {14, u"U"_qs}, {18, u"000000000000150"_qs},
                        {33, u"000000000000500"_qs}, {48, u"000000000001000"_qs}, {63, zs(15)},
                        {78, u"000000000099650"_qs}, {108, u"     0000000100"_qs}, {123, zs(15)},
                        {138, u"14032024"_qs}, {146, credito}});
}

// The Pix text starts at column 159 and comes back trimmed, through PixQRCode().
QString segmentoY(const QString &pix)
{
    return sparse(240, {{1, u"03300013"_qs}, {9, u"00003"_qs}, {14, u"Y"_qs}, {159, pix}});
}

const QString kTrailerLote = sparse(240, {{1, u"03300015"_qs}});
const QString kTrailerArquivo = sparse(240, {{1, u"03399999"_qs}});

TEST(Banco033Retorno240, SegmentsTUAndY)
{
    TgbLoteCobranca l;
    ASSERT_TRUE(fixtures::banco("033").LerRetorno(l, {headerArquivo(), headerLote(), segmentoT(u"06"_qs), segmentoU(),
                                                      segmentoY(u"  00020101pix  "_qs), kTrailerLote, kTrailerArquivo}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_TRUE(t.OcorrenciaOriginal.isEmpty());
    EXPECT_TRUE(t.DescricaoOcorrenciaOriginal.isEmpty());
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    // The number stays as it came, with leading zeros and check digit; the payer's document
    // likewise keeps its 15 digits. Names are trimmed, but the seu número keeps its padding.
    EXPECT_EQ(t.NossoNumero, u"000000001236"_qs);
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 15));
    EXPECT_EQ(t.ValorDocumento, 10000000);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"033"_qs);
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"012345678000190"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"1234"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoAgencia, u"5"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"12345678"_qs);
    EXPECT_TRUE(t.Cedente().ContaBancaria().DigitoConta.isEmpty());
    EXPECT_EQ(t.Cedente().CodigoCedente, u"001234567"_qs);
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
    EXPECT_EQ(t.ValorPago, 9965000);
    EXPECT_EQ(t.ValorOutrasDespesas, 10000);
    EXPECT_EQ(t.ValorOutrosCreditos, 0);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(t.PixQRCode(), u"00020101pix"_qs);
}

// The bank's own files count a batch's details in its trailer (18-23: 4 of a batch of six
// lines) and the file's lines in the file trailer (24-29: 8): the file reads whole.
TEST(Banco033Retorno240, TheBanksTrailersCountDetailsAndLines)
{
    // The trailers used by the other tests leave these counts unset, so the reader has to accept a
    // file with them and without them.
    const QString trailerLote = sparse(240, {{1, u"03300015"_qs}, {18, u"000004"_qs}});
    const QString trailerArquivo = sparse(240, {{1, u"03399999"_qs}, {18, u"000001000008"_qs}});
    TgbLoteCobranca l;
    // failure() gives the text of the error, so an empty result means the whole file was read.
    EXPECT_EQ(fixtures::failure([&] {
                  fixtures::banco("033").LerRetorno(l, {headerArquivo(), headerLote(), segmentoT(u"06"_qs), segmentoU(),
                                                        segmentoT(u"02"_qs), segmentoU(), trailerLote, trailerArquivo});
              }),
              QString());
    ASSERT_EQ(l.Titulos.size(), 2);
    EXPECT_EQ(l.Titulos[0].TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(l.Titulos[1].TipoOcorrencia, toRetornoRegistroConfirmado);
}

// A walk that waits for the next segment it reads would loop for ever on any other; such a
// line is stepped over, and a group without a T still gets the file's payee.
TEST(Banco033Retorno240, GroupsAndOtherSegments)
{
    const QString outro = sparse(240, {{1, u"03300013"_qs}, {14, u"W"_qs}});
    TgbLoteCobranca l;
    // The grouping goes: T and U make the first title, W is skipped, the U after it makes the
    // second, T 36 makes the third because another T follows at once, and T 09 takes the Y as the
    // fourth.
    ASSERT_TRUE(fixtures::banco("033").LerRetorno(l, {headerArquivo(), headerLote(), segmentoT(u"02"_qs), segmentoU(u"00000000"_qs),
                                                      outro, segmentoU(), segmentoT(u"36"_qs), segmentoT(u"09"_qs),
                                                      segmentoY(u"so pix"_qs), kTrailerLote, kTrailerArquivo}));
    ASSERT_EQ(l.Titulos.size(), 4);   // the line W makes no title
    EXPECT_EQ(l.Titulos[0].TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(l.Titulos[0].DataCredito, 0);                              // 150-153 "0000"
    EXPECT_TRUE(l.Titulos[0].PixQRCode().isEmpty());                     // T and U without Y
    EXPECT_EQ(l.Titulos[1].TipoOcorrencia, toRemessaRegistrar);           // a U alone
    EXPECT_EQ(l.Titulos[1].ValorPago, 9965000);
    EXPECT_EQ(l.Titulos[1].Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    // A numeric code outside the bank's table falls back to a general occurrence; text that is not
    // a number, such as xx, stops the reading instead.
    EXPECT_EQ(l.Titulos[2].TipoOcorrencia, toRetornoOutrasOcorrencias);  // 36: not among this bank's codes
    EXPECT_EQ(l.Titulos[3].TipoOcorrencia, toRetornoBaixado);
    EXPECT_EQ(l.Titulos[3].PixQRCode(), u"so pix"_qs);
}

TEST(Banco033Retorno240, RejectionMotives)
{
    // A known motive is described as code, dash and text, after trimming and upper-casing: "  a4"
    // finds A4. A blank motive, or 0102 under movement 26, gets the general text with nothing
    // before its dash.
    const struct
    {
        QString movimento;
        QString motivo;
        QString texto;
    } cases[] = {
        {u"03"_qs, u"01"_qs + sp(8), u"01-código do banco invalido"_qs},
        {u"30"_qs, u"  a4      "_qs, u"A4-Sacado DDA"_qs},
        {u"26"_qs, u"0102"_qs + sp(6), u" - Outros motivos"_qs},
        {u"03"_qs, sp(10), u" - Outros motivos"_qs},
    };
    for (const auto &c : cases) {
        TgbLoteCobranca l;
        fixtures::banco("033").LerRetorno(l, {headerArquivo(), headerLote(), segmentoT(c.movimento, c.motivo), kTrailerLote, kTrailerArquivo});
        ASSERT_EQ(l.Titulos.size(), 1);
        // The motive itself is stored as it came, blanks and lower case included; the clean-up
        // serves the lookup alone.
        EXPECT_EQ(l.Titulos[0].MotivoRejeicaoComando, c.motivo);
        EXPECT_EQ(l.Titulos[0].DescricaoMotivoRejeicaoComando, c.texto) << c.motivo.toStdString();
    }
}

TEST(Banco033Retorno240, Failures)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET240"_qs;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { fixtures::banco("033").LerRetorno(l, linhas); }); };
    fixtures::falhasCabecalho240("033", headerArquivo(), headerLote());
    EXPECT_EQ(ler({headerArquivo(), headerLote(), segmentoT(u"xx"_qs), kTrailerLote, kTrailerArquivo}),
              u"Erro na linha 3 do arquivo, posições 16 a 17: 'xx' is not a valid integer value"_qs);
    // A U with no T before it is accepted, so the failure of the next case comes from its date and
    // not from the missing T.
    EXPECT_TRUE(ler({headerArquivo(), headerLote(), segmentoU(), kTrailerLote, kTrailerArquivo}).isEmpty());
    QString semData = segmentoU();
    // Offset 137 is column 138, the occurrence date. Zeros are an error here, whereas in the
    // credit date at 146 they read as 0.
    semData.replace(137, 8, zs(8));
    EXPECT_EQ(ler({headerArquivo(), headerLote(), semData, kTrailerLote, kTrailerArquivo}), u"Erro na linha 3 do arquivo, posições 138 a 145: Invalid argument to date encode"_qs);
    // The length of a line is checked too: the header cut to 200 columns is reported with the
    // length found.
    EXPECT_EQ(ler({headerArquivo().left(200)}), u"Tamanho de registro inválido: 200"_qs);
}

} // namespace
