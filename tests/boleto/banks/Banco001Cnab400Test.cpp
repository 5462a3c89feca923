/*
 * Checks the 400-column remittance and return files of bank 001 in three groups: writing a batch,
 * reading a return, and reading a remittance back. The write tests build titles and a batch, call
 * GerarRemessa and compare the lines with golden text by column. The read tests build header and
 * detail lines, give them with a trailer to LerRetorno or LerRemessa, and look at the batch that
 * comes back. Columns in the golden tables count from 1, while the mid and replace calls count
 * from 0. Amounts in memory have four decimals and two in the file, so 15007500 is written as
 * 0000000150075.
 */
#include "BankFixtures.h"
#include "GoldenLine.h"

#include <CnabValues.h>

namespace {

using namespace golden;

// Base title for the write tests. They change one copy at a time, and the golden detail line
// spells out these values, so a change here must also be made there.
TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"001"_qs, {.numeroCPFCGC = u"12345678000190"_qs,
                                               .agencia = u"1234"_qs,
                                               .digitoAgencia = u"5"_qs,
                                               .numero = u"00012345"_qs,
                                               .digito = u"6"_qs,
                                               .codigoCedente = u"1234567"_qs,
                                               .digitoCodigoCedente = u"8"_qs});
    // This file writes the inscription numbers as given (no digit extraction): digits only.
    t.Sacado.NumeroCPFCGC = u"12345678901"_qs;
    t.Carteira = u"17"_qs;
    t.AceiteDocumento = adSim;
    // Loses its last two decimals in the file: 15007500 / 100 = 150075, zero-filled to 13 places
    // at 127. The interest and rebate below become 50 at 161 and 1000 at 206 in the same way.
    t.ValorDocumento = 15007500;   // 1500.75
    t.ValorMoraJuros = 5000;       // 0.50
    t.ValorAbatimento = 100000;    // 10.00
    return t;
}

// The layout has to be set, because GerarRemessa returns false for laInvalido. Sequence 7 shows up
// as 0000007 at 101 of the header.
TgbLoteCobranca lote(std::initializer_list<TgbTitulo> titulos)
{
    TgbLoteCobranca l;
    l.LayoutArquivo = laCNAB400;
    l.SequenciaArquivo = 7;
    l.Titulos = titulos;
    return l;
}

// Padded to the 30 columns of 47 to 76, the same place in written and read headers.
const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

TEST(Banco001Remessa400, HeaderDetailTrailer)
{
    TgbLoteCobranca l = lote({titulo()});
    // The stale line proves that the list is emptied first: one title must give exactly header,
    // detail and trailer, not four lines.
    QStringList remessa{u"old"_qs};
    ASSERT_TRUE(fixtures::banco("001").GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 3);

    // The entries cover all 400 columns without a gap, blanks included. A field that grows or
    // shrinks must be matched by its neighbours.
    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA01"_qs}, {12, u"COBRANCA"_qs}, {20, sp(7)}, {27, u"1234"_qs}, {31, u"5"_qs},
        {32, txt(u"1234567"_qs, 15)}, {47, kNome}, {77, u"001"_qs}, {80, u"BANCO DO BRASIL"_qs},
        {95, u"010124"_qs}, {101, u"0000007"_qs}, {108, sp(287)}, {395, u"000001"_qs},
    })));

    // The payee code fills 23 to 37 and its digit 8 starts a separate 25-column field at 38. With
    // no discount set, the date at 174 is six zeros rather than blanks. The payer's 11 digits are
    // zero-filled on the left to the 14 columns at 221.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"1234"_qs}, {22, u"5"_qs},
        {23, txt(u"1234567"_qs, 15)}, {38, txt(u"8"_qs, 25)}, {63, u"123"_qs + zs(13)}, {79, sp(4)},
        {83, u"AI "_qs}, {86, u"019"_qs}, {89, u"0"_qs}, {90, u"00000"_qs}, {95, u"0"_qs}, {96, u"000000"_qs},
        {102, sp(5)}, {107, u"17"_qs}, {109, u"01"_qs}, {111, txt(u"NF-1001"_qs, 10)}, {121, u"290224"_qs},
        {127, u"0000000150075"_qs}, {140, u"001"_qs}, {143, u"0000"_qs}, {147, u"0"_qs}, {148, u"01"_qs},
        {150, u"A"_qs}, {151, u"010124"_qs}, {157, u"00"_qs}, {159, u"00"_qs}, {161, u"0000000000050"_qs},
        {174, u"000000"_qs}, {180, zs(13)}, {193, zs(13)}, {206, u"0000000001000"_qs}, {219, u"01"_qs},
        {221, u"00012345678901"_qs}, {235, txt(u"JOAO DA SILVA"_qs, 37)}, {272, sp(3)},
        {275, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 37)}, {312, sp(15)}, {327, u"01310100"_qs},
        {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs}, {352, sp(43)}, {395, u"000002"_qs},
    })));

    EXPECT_TRUE(sameLine(remessa[2], line(400, {{1, u"9"_qs}, {2, sp(393)}, {395, u"000003"_qs}})));
}

// Both inscriptions as a user types them: the numeric fields hold their digits.
TEST(Banco001Remessa400, InscriptionsAsDigits)
{
    TgbTitulo t = titulo();
    t.editarCedente().NumeroCPFCGC = u"12.345.678/0001-90"_qs;
    t.Sacado.NumeroCPFCGC = u"123.456.789-01"_qs;
    TgbLoteCobranca l = lote({t});
    QStringList remessa;
    fixtures::banco("001").GerarRemessa(l, remessa);
    // Offset 3 is column 4, and offset 220 below is column 221. Punctuation is dropped before the
    // padding, so 123.456.789-01 becomes 00012345678901.
    EXPECT_EQ(remessa[1].mid(3, 14), u"12345678000190"_qs);
    EXPECT_EQ(remessa[1].mid(220, 14), u"00012345678901"_qs);
}

// Title a takes branches of the code tables that the base title doesn't reach, and title b takes
// the ones that fall back to "00". Two titles also let the line numbers be checked beyond a single
// detail.
TEST(Banco001Remessa400, CodeTablesAndNumbering)
{
    TgbTitulo a = titulo();
    a.TipoOcorrencia = toRemessaDispensarJuros;
    a.EspecieDocumento = edOutros;
    a.AceiteDocumento = adNao;
    a.DataDesconto = fixtures::k29022024;
    a.ValorDesconto = 25000;
    // A short postal code is filled with zeros on the right, unlike the numeric fields: 1234
    // becomes 12340000.
    a.Sacado.Endereco.setCEP(u"1234"_qs);
    a.Sacado.TipoInscricao = tiOutro;
    TgbTitulo b = titulo();
    b.TipoOcorrencia = toRemessaConcederDesconto;   // no code of its own: "00"
    b.EspecieDocumento = edFatura;                  // no kind code: "00"
    TgbLoteCobranca l = lote({a, b});
    QStringList remessa;
    fixtures::banco("001").GerarRemessa(l, remessa);
    ASSERT_EQ(remessa.size(), 4);
    // One counter runs through header, details and trailer, so the four lines end in 000001 to
    // 000004.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(remessa[i].mid(394, 6), num(QString::number(i + 1), 6));
    EXPECT_EQ(remessa[1].mid(108, 2), u"11"_qs);
    EXPECT_EQ(remessa[1].mid(147, 3), u"99N"_qs);
    // Spans two fields, the discount date at 174 and the amount at 180: 25000 is 2.50, hence 250
    // in the last places.
    EXPECT_EQ(remessa[1].mid(173, 19), u"290224"_qs + u"0000000000250"_qs);
    EXPECT_EQ(remessa[1].mid(218, 2), u"03"_qs);
    EXPECT_EQ(remessa[1].mid(326, 8), u"12340000"_qs);
    EXPECT_EQ(remessa[2].mid(108, 2), u"00"_qs);
    EXPECT_EQ(remessa[2].mid(147, 2), u"00"_qs);
}

TEST(Banco001Remessa400, Failures)
{
    TgbTitulo outro = titulo();
    // Only the second title belongs to another bank, so the failure comes after output has begun.
    // The list is not rolled back, and a caller that catches the error holds an incomplete file.
    outro.editarCedente().editarContaBancaria().Banco.setCodigo(u"341"_qs);
    TgbLoteCobranca l = lote({titulo(), outro});
    QStringList remessa;
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("001").GerarRemessa(l, remessa); }),
              u"Titulo não pertence ao banco 001 - BANCO DO BRASIL SA"_qs);
    EXPECT_EQ(remessa.size(), 2);   // header and the first title stay

    // An empty batch fails on title 0 instead of giving a file without details.
    TgbLoteCobranca vazio = lote({});
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("001").GerarRemessa(vazio, remessa); }), u"List index out of bounds (0)"_qs);

    TgbLoteCobranca invalido = lote({titulo()});
    invalido.LayoutArquivo = laInvalido;
    // An unsupported layout is reported by the return value, not by an exception, and the caller's
    // list is left as it was.
    remessa = QStringList{u"kept"_qs};
    EXPECT_FALSE(fixtures::banco("001").GerarRemessa(invalido, remessa));
    EXPECT_EQ(remessa, QStringList{u"kept"_qs});

    TgbLoteCobranca grande = lote({titulo()});
    // Eight digits for the seven columns at 101: the number is refused, not cut.
    grande.SequenciaArquivo = 12345678;
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("001").GerarRemessa(grande, remessa); }),
              u"O valor 12345678 do campo SequenciaArquivo não cabe em 7 posições"_qs);
}

// ---- return ----

QString headerRetorno()
{
    // Supplies what the detail lines lack: the payee's name, the file date 15/03/2024 and sequence
    // 42.
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, u"001"_qs}, {95, u"150324"_qs},
                        {101, u"0000042"_qs}, {395, u"000001"_qs}});
}

// Builds a kind 1 detail. The refusal reason 21 at 81 is there whatever the occurrence, which lets
// the tests show when the reader ignores it. The credit date is a parameter so that a test can
// pass an impossible one.
QString detalhe1(const QString &ocorrencia, const QString &credito = u"150324"_qs)
{
    return sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"1234"_qs}, {22, u"5"_qs},
        {23, u"00012345"_qs}, {31, u"6"_qs}, {32, u"123456"_qs}, {38, txt(u"SEU-1"_qs, 25)},
        {63, u"00000000123"_qs}, {81, u"21"_qs}, {107, u"17"_qs}, {109, ocorrencia}, {111, u"140324"_qs},
        {117, txt(u"NF-1001"_qs, 10)}, {153, u"0000000150075"_qs}, {176, credito}, {182, u"0000250"_qs},
        {189, u"0000000000100"_qs}, {215, zs(13)}, {228, u"0000000001000"_qs}, {241, u"0000000000500"_qs},
        {254, u"0000000150075"_qs}, {267, u"0000000000150"_qs}, {280, zs(13)},
        {347, txt(u"JOAO DA SILVA"_qs, 30)}, {395, u"000002"_qs},
    });
}

// Builds a kind 7 detail. The payee code has seven columns here instead of six, which moves the
// next fields one place to the right. The fee at 182 and the amounts at 189 and 280 hold text and
// blanks on purpose, to exercise lenient number reading.
QString detalhe7(const QString &ocorrencia, const QString &motivo)
{
    return sparse(400, {
        {1, u"7"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"1234"_qs}, {22, u"5"_qs},
        {23, u"00012345"_qs}, {31, u"6"_qs}, {32, u"1234567"_qs}, {39, txt(u"SEU-7"_qs, 25)},
        {64, u"12345670000000123"_qs}, {81, motivo}, {107, u"17"_qs}, {109, ocorrencia},
        {111, u"140324"_qs}, {117, txt(u"NF-7"_qs, 10)}, {153, u"0000000001000"_qs}, {176, u"000000"_qs},
        {182, u"abc    "_qs}, {189, u"  0000000200 "_qs}, {215, zs(13)}, {228, zs(13)}, {241, zs(13)},
        {254, zs(13)}, {267, zs(13)}, {280, u"          150"_qs},
    });
}

// Carries nothing but its kind. The reading tests end their lists with it, and the expected title
// counts leave it out.
const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco001Retorno400, DetailOfKindOne)
{
    TgbLoteCobranca l;
    // One stale title plus one detail would give 2 if the reader appended; the expected size is 1.
    l.Titulos = {titulo()};   // cleared by the reader
    ASSERT_TRUE(fixtures::banco("001").LerRetorno(l, {headerRetorno(), detalhe1(u"06"_qs), kTrailer}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    // Comes from the header and is trimmed, whereas the texts taken from the detail, such as
    // SeuNumero, keep their padding.
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"001"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"1234"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoAgencia, u"5"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"00012345"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"6"_qs);
    EXPECT_EQ(t.Cedente().CodigoCedente, u"123456"_qs);
    // Read from column 38, where SEU-1 also starts, hence the letter.
    EXPECT_EQ(t.Cedente().DigitoCodigoCedente, u"S"_qs);
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 25));
    EXPECT_EQ(t.NossoNumero, u"00000000123"_qs);
    EXPECT_EQ(t.NumeroDocumento, txt(u"NF-1001"_qs, 10));
    EXPECT_EQ(t.Sacado.Nome, txt(u"JOAO DA SILVA"_qs, 30));
    EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"06-Liquidação Normal"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);   // a paid title reads as paid
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());     // only read for a refusal
    EXPECT_EQ(t.Carteira, u"17"_qs);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(t.ValorDocumento, 15007500);
    EXPECT_EQ(t.ValorPago, 15007500);
    EXPECT_EQ(t.ValorAbatimento, 100000);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    // The fee field has only seven columns: 0000250 is 2.50, held as 25000.
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_EQ(t.ValorOutrasDespesas, 10000);
    EXPECT_EQ(t.ValorOutrosCreditos, 0);
}

// Each row pairs a code with both its event and its text, since the two must agree. The last row,
// 04, is a code without an entry: it gets the general event and an empty text.
TEST(Banco001Retorno400, OccurrenceMapOfKindOneFollowsTheTexts)
{
    const struct
    {
        const char *codigo;
        TTipoOcorrencia tipo;
        QString texto;
    } cases[] = {
        {"02", toRetornoRegistroConfirmado, u"02-Confirmação de Entrada de Título"_qs},
        {"03", toRetornoComandoRecusado, u"03-Comando recusado"_qs},
        {"09", toRetornoBaixado, u"09-Baixa de Título"_qs},
        {"15", toRetornoLiquidadoEmCartorio, u"15-Liquidação em Cartório"_qs},
        {"98", toRetornoDebitoCustasAntecipadas, u"98-Débito de Custas Antecipadas"_qs},
        {"04", toRetornoOutrasOcorrencias, QString()},
    };
    for (const auto &c : cases) {
        TgbLoteCobranca l;
        fixtures::banco("001").LerRetorno(l, {headerRetorno(), detalhe1(QLatin1String(c.codigo)), kTrailer});
        // Stops the test before Titulos[0] is read from an empty list.
        ASSERT_EQ(l.Titulos.size(), 1);
        EXPECT_EQ(l.Titulos[0].TipoOcorrencia, c.tipo) << c.codigo;
        EXPECT_EQ(l.Titulos[0].DescricaoOcorrenciaOriginal, c.texto) << c.codigo;
    }
    TgbLoteCobranca l;
    // Same line and reason 21 as in the paid case, but 03 is a refusal, so now the reason and its
    // text are filled.
    fixtures::banco("001").LerRetorno(l, {headerRetorno(), detalhe1(u"03"_qs), kTrailer});
    EXPECT_EQ(l.Titulos[0].MotivoRejeicaoComando, u"21"_qs);
    EXPECT_EQ(l.Titulos[0].DescricaoMotivoRejeicaoComando, u"21-Carteira inválida"_qs);
}

// The order refused, confirmed, refused matters: a title that kept values from the one before
// would show reason 66 or its text in the second or third. It also pins that 03 means a refused
// entry in kind 7, but a refused command in kind 1.
TEST(Banco001Retorno400, KindSevenAndFreshTitles)
{
    TgbLoteCobranca l;
    fixtures::banco("001").LerRetorno(l, {headerRetorno(), detalhe7(u"03"_qs, u"66"_qs), detalhe7(u"02"_qs, u"  "_qs),
                              detalhe7(u"03"_qs, u"67"_qs), kTrailer});
    ASSERT_EQ(l.Titulos.size(), 3);
    const TgbTitulo &recusado = l.Titulos[0];
    EXPECT_EQ(recusado.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando, u"66"_qs);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando, u"66-Título/carne rejeitado"_qs);
    EXPECT_EQ(recusado.SeuNumero, txt(u"SEU-7"_qs, 25));
    // The 17 digits at 64 are 1234567 followed by 0000000123. The number keeps the last ten, and
    // the formatted one keeps them all.
    EXPECT_EQ(recusado.NossoNumero, u"0000000123"_qs);
    EXPECT_EQ(recusado.FormatadoNossoNumero, u"12345670000000123"_qs);
    EXPECT_EQ(recusado.DataCredito, 0);            // year "00"
    EXPECT_EQ(recusado.ValorDespesaCobranca, 0);   // not a number
    EXPECT_EQ(recusado.ValorOutrasDespesas, 20000);  // kind 7 trims first
    EXPECT_EQ(recusado.ValorOutrosCreditos, 15000);
    EXPECT_TRUE(recusado.Sacado.Nome.isEmpty());

    EXPECT_EQ(l.Titulos[1].TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_TRUE(l.Titulos[1].MotivoRejeicaoComando.isEmpty());
    EXPECT_TRUE(l.Titulos[1].DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_TRUE(l.Titulos[2].DescricaoMotivoRejeicaoComando.isEmpty());   // 67 has no text
}

TEST(Banco001Retorno400, TheTrailerIsNeverRead)
{
    TgbLoteCobranca l;
    fixtures::banco("001").LerRetorno(l, {headerRetorno(), detalhe1(u"06"_qs), detalhe1(u"06"_qs), kTrailer});
    EXPECT_EQ(l.Titulos.size(), 2);
    // Reuses the batch on purpose: a return without details is accepted, drops the two earlier
    // titles and still takes its sequence from the header.
    fixtures::banco("001").LerRetorno(l, {headerRetorno(), kTrailer});
    EXPECT_TRUE(l.Titulos.isEmpty());
    EXPECT_EQ(l.SequenciaArquivo, 42);
}

TEST(Banco001Retorno400, Failures)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET.TXT"_qs;
    // Works on the one batch l, so what a failed read leaves there can be checked afterwards.
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { fixtures::banco("001").LerRetorno(l, linhas); }); };
    EXPECT_EQ(ler({}), u"O retorno está vazio. Não há dados para processar"_qs);
    // The line length picks the layout, so 399 columns match none and the batch is marked
    // laInvalido.
    EXPECT_EQ(ler({QString(399, u' ')}), u"Tamanho de registro inválido: 399"_qs);
    EXPECT_EQ(l.LayoutArquivo, laInvalido);
    EXPECT_EQ(ler({sparse(400, {{1, u"01REMESSA01"_qs}}), kTrailer}),
              u"RET.TXT não é um arquivo de retorno de cobrança com layout CNAB400"_qs);
    // The file code is right this time, so the reader gets as far as comparing the bank at 77.
    EXPECT_EQ(ler({sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {77, u"341"_qs}}), kTrailer}),
              u"Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL SA"_qs);
    EXPECT_EQ(ler({headerRetorno(), detalhe1(u"06"_qs, u"310299"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 176 a 181: Invalid argument to date encode"_qs);
    QString semValor = detalhe1(u"06"_qs);
    // Offset 152 is column 153. The text has a letter O among its digits and is exactly 13 long,
    // so the line stays at 400 columns and the failure comes from the amount, not the length.
    semValor.replace(152, 13, u"0000000015O75"_qs);
    EXPECT_EQ(ler({headerRetorno(), detalhe1(u"06"_qs), semValor, kTrailer}),
              u"Erro na linha 3 do arquivo, posições 153 a 165: '0000000015O75' is not a valid floating point value"_qs);
    EXPECT_EQ(l.Titulos.size(), 1);   // the title before the failure stays
}

// ---- read-back ----

TEST(Banco001LerRemessa, KindSevenLines)
{
    // Year 70 is chosen because header and details read it differently: the file date becomes
    // 1970, the title's dates 2070.
    const QString header = sparse(400, {{1, u"01REMESSA01COBRANCA"_qs}, {47, kNome}, {77, u"001"_qs}, {95, u"010170"_qs}});
    // The payee is a person and the payer a company, the reverse of the written title, so mixing
    // up the two inscriptions would show. The five amounts differ from each other for the same
    // reason.
    const QString detalhe = sparse(400, {
        {1, u"7"_qs}, {2, u"01"_qs}, {4, u"00012345678901"_qs}, {18, u"1234"_qs}, {22, u"5"_qs},
        {23, u"00012345"_qs}, {31, u"6"_qs}, {32, u"1234567"_qs}, {39, txt(u"SEU-7"_qs, 25)},
        {107, u"17"_qs}, {109, u"09"_qs}, {111, u"NF-00007"_qs}, {121, u"280270"_qs},
        {127, u"0000000001000"_qs}, {151, u"010170"_qs}, {161, u"0000000000010"_qs},
        {180, u"0000000000020"_qs}, {193, u"0000000000030"_qs}, {206, u"0000000000040"_qs},
        {219, u"02"_qs}, {221, u"12345678000190"_qs}, {235, txt(u"EMPRESA X"_qs, 37)},
        {275, txt(u"RUA A 1"_qs, 37)}, {315, txt(u"CENTRO"_qs, 12)}, {327, u"01310100"_qs},
        {335, txt(u"CAMPINAS"_qs, 15)}, {350, u"SP"_qs},
    });
    TgbLoteCobranca l;
    ASSERT_TRUE(fixtures::banco("001").LerRemessa(l, {header, detalhe, detalhe1(u"01"_qs), kTrailer}));
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(1970, 1, 1));
    ASSERT_EQ(l.Titulos.size(), 1);   // the kind "1" line is skipped
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaFisica);
    // Six of the seven digits at 32.
    EXPECT_EQ(t.Cedente().CodigoCedente, u"123456"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.DataVencimento, orv::cnab::encodeDate(2070, 2, 28));   // the century is always 20 here
    EXPECT_EQ(t.DataDocumento, orv::cnab::encodeDate(2070, 1, 1));
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-7"_qs, 25));
    EXPECT_EQ(t.NumeroDocumento, u"NF-00007"_qs);
    EXPECT_EQ(t.OcorrenciaOriginal, u"09"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRemessaProtestar);
    EXPECT_EQ(t.Carteira, u"17"_qs);
    EXPECT_EQ(t.ValorDocumento, 100000);
    EXPECT_EQ(t.ValorMoraJuros, 1000);
    EXPECT_EQ(t.ValorDesconto, 2000);
    EXPECT_EQ(t.ValorIOF, 3000);
    EXPECT_EQ(t.ValorAbatimento, 4000);
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Sacado.Nome, txt(u"EMPRESA X"_qs, 37));
    EXPECT_EQ(t.Sacado.Endereco.Rua, txt(u"RUA A 1"_qs, 37));
    EXPECT_EQ(t.Sacado.Endereco.Bairro, txt(u"CENTRO"_qs, 12));
    EXPECT_EQ(t.Sacado.Endereco.CEP(), u"01310100"_qs);
    EXPECT_EQ(t.Sacado.Endereco.Cidade, txt(u"CAMPINAS"_qs, 15));
    EXPECT_EQ(t.Sacado.Endereco.Estado(), u"SP"_qs);
    EXPECT_TRUE(t.NossoNumero.isEmpty());
    EXPECT_EQ(t.DataOcorrencia, 0);
}

// Reading accepts more than it extracts: a true result doesn't mean that titles were found.
TEST(Banco001LerRemessa, OwnFileAndOtherLayouts)
{
    TgbLoteCobranca escrito;
    escrito.LayoutArquivo = laCNAB400;
    escrito.Titulos = {titulo()};
    QStringList remessa;
    fixtures::banco("001").GerarRemessa(escrito, remessa);
    TgbLoteCobranca l;
    // GerarRemessa writes kind 1 details and LerRemessa takes titles from kind 7, so a file
    // written here can't be turned back into its titles.
    EXPECT_TRUE(fixtures::banco("001").LerRemessa(l, remessa));
    EXPECT_TRUE(l.Titulos.isEmpty());   // its details are of kind "1"

    // One line of 240 columns is enough to switch the batch to the other layout, with success
    // reported and no title read.
    EXPECT_TRUE(fixtures::banco("001").LerRemessa(l, {QString(240, u'0')}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);
    EXPECT_TRUE(l.Titulos.isEmpty());

    l.NomeArquivo = u"REM.TXT"_qs;
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("001").LerRemessa(l, {}); }),
              u"A remessa está vazio. Não há dados para processar"_qs);
    // The mirror of the return test: a return header is refused here, and the message names the
    // file from NomeArquivo.
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("001").LerRemessa(l, {headerRetorno(), kTrailer}); }),
              u"REM.TXT não é um arquivo de remessa de cobrança com layout CNAB400"_qs);
}

} // namespace
