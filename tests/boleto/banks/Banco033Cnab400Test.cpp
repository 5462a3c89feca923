/*
 * Tests bank 033's CNAB 400 support from both ends: the lines GerarRemessa writes, and the titles
 * LerRetorno and LerRemessa build from such lines. Writer tests start from one filled-in title,
 * change a few fields and compare whole records or slices with expected text; return tests
 * assemble a header, details and a trailer by hand and check the parsed fields. The last test
 * joins the two paths by feeding the writer's output to the reader. Record positions in the
 * helpers count from 1, while mid() and replace() count from 0, so mid(107, 3) is positions 108 to
 * 110. Amounts in memory are integers with four implied decimals and those in the records have
 * two, so 10000000 is written as 0000000100000.
 */
#include "BankFixtures.h"
#include "GoldenLine.h"

#include <CnabValues.h>

namespace {

using namespace golden;

// Builds the title the writer tests share. The expected records repeat these values digit by
// digit, so a change here must be carried into them. Each call returns a separate title, which a
// test can alter without touching the others.
TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"033"_qs);
    t.editarCedente().NumeroCPFCGC = u"12.345.678/0001-90"_qs;
    t.editarCedente().CodigoCedente = u"1234567"_qs;
    t.editarCedente().editarContaBancaria().CodigoAgencia = u"1234"_qs;
    // With its check digit this gives ten characters, more than the eight-digit account field
    // holds. The writer pads the number to nine digits, 012345678, puts 01234567 at position 30,
    // the ninth digit 8 at 384 and the check digit 9 at 385.
    t.editarCedente().editarContaBancaria().NumeroConta = u"12345678"_qs;
    t.editarCedente().editarContaBancaria().DigitoConta = u"9"_qs;
    t.Carteira = u"101"_qs;
    t.EmissaoBoleto = ebBancoEmite;
    t.AceiteDocumento = adSim;
    t.ValorDocumento = 10000000;            // 1000.00
    t.ValorMoraJuros = 330;                 // 0.033 % a day: 0.33
    t.ValorMoraMulta = 20000;               // 2 %
    // Eleven days before 29 February 2024, which the detail record shows as 180224.
    t.DataDesconto = fixtures::k29022024 - 11;
    t.ValorDesconto = 50000;                // 5.00
    t.ValorAbatimento = 100000;             // 10.00
    // Ten days after the due date, so the detail carries instruction 06 at position 157 and the
    // day count 10 at 392.
    t.DataProtesto = fixtures::k29022024 + 10;
    return t;
}

// Wraps titles in a batch with remittance number 7. The default layout is left in place, and that
// makes the writer produce 400-character lines.
TgbLoteCobranca lote(std::initializer_list<TgbTitulo> titulos)
{
    TgbLoteCobranca l;
    l.NumeroRemessa = 7;
    l.Titulos = titulos;
    return l;
}

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

// Expected message record for the payee that titulo() describes. The agency and account parts are
// fixed, so it only fits titles that keep that account. texto is padded to the 50 columns from 50
// to 99, and numero is the six-digit record number that closes the line.
QString mensagem(const QString &texto, const QString &numero)
{
    return line(400, {
        {1, u"2"_qs}, {2, sp(16)}, {18, u"1234"_qs}, {22, u"01234567"_qs}, {30, u"01234567"_qs}, {38, sp(10)},
        {48, u"01"_qs}, {50, txt(texto, 50)}, {100, sp(283)}, {383, u"I"_qs}, {384, u"8"_qs}, {385, u"9"_qs},
        {386, sp(9)}, {395, numero},
    });
}

TEST(Banco033Remessa400, EveryRecord)
{
    TgbTitulo t = titulo();
    // The accents and lower case are deliberate: the record must come out as NAO RECEBER APOS O
    // VENCIMENTO.
    t.setDemonstrativoItens({u"Não receber após o vencimento"_qs});
    TgbLoteCobranca l = lote({t});
    QStringList remessa;
    ASSERT_TRUE(fixtures::banco("033").GerarRemessa(l, remessa));
    EXPECT_EQ(l.SequenciaArquivo, 7);   // the remittance number
    // One header, one detail, one message and one trailer.
    ASSERT_EQ(remessa.size(), 4);

    // The fields in these lists meet end to end: each starts where the one before it stops, and
    // the last ends at 400. When a width changes, the starts after it must move too, or a gap or
    // overlap appears.
    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA01"_qs}, {12, txt(u"COBRANCA"_qs, 15)}, {27, u"1234"_qs}, {31, u"01234567"_qs},
        {39, u"01234567"_qs}, {47, kNome}, {77, u"033"_qs}, {80, txt(u"SANTANDER"_qs, 15)}, {95, u"010124"_qs},
        {101, zs(16)}, {117, sp(275)}, {392, u"007"_qs}, {395, u"000001"_qs},
    })));

    // Worked values: the 2 % fine is flag 4 at 78 and 0200 at 79, with two implied decimals.
    // Interest of 0.033 % a day on 1000.00 is 0.33, written as 33 cents at 161. The seven digits
    // at 63 are followed by their check digit at 70.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"1234"_qs}, {22, u"01234567"_qs},
        {30, u"01234567"_qs}, {38, txt(u"SEU-1"_qs, 25)}, {63, u"0000123"_qs}, {70, u"6"_qs}, {71, zs(6)},
        {77, sp(1)}, {78, u"4"_qs}, {79, u"0200"_qs}, {83, u"00"_qs}, {85, zs(13)}, {98, sp(4)}, {102, zs(6)},
        {108, u"1"_qs}, {109, u"01"_qs}, {111, txt(u"NF-1001"_qs, 10)}, {121, u"290224"_qs},
        {127, u"0000000100000"_qs}, {140, u"033"_qs}, {143, u"00000"_qs}, {148, u"01"_qs}, {150, u"A"_qs},
        {151, u"010124"_qs}, {157, u"06"_qs}, {159, u"00"_qs}, {161, u"0000000000033"_qs}, {174, u"180224"_qs},
        {180, u"0000000000500"_qs}, {193, zs(13)}, {206, u"0000000001000"_qs}, {219, u"01"_qs},
        {221, u"00012345678901"_qs}, {235, txt(u"JOAO DA SILVA"_qs, 40)},
        {275, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)}, {315, txt(u"CENTRO"_qs, 12)}, {327, u"01310100"_qs},
        {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs}, {352, sp(30)}, {382, sp(1)}, {383, u"I"_qs},
        {384, u"8"_qs}, {385, u"9"_qs}, {386, sp(6)}, {392, u"10"_qs}, {394, sp(1)}, {395, u"000002"_qs},
    })));

    // The message follows its own title and takes the next record number, 3.
    EXPECT_TRUE(sameLine(remessa[2], mensagem(u"NAO RECEBER APOS O VENCIMENTO"_qs, u"000003"_qs)));

    // The trailer counts every line including itself, hence 4 both at position 2 and at 395, and
    // carries the total of 1000.00.
    EXPECT_TRUE(sameLine(remessa[3], line(400, {
        {1, u"9"_qs}, {2, u"000004"_qs}, {8, u"0000000100000"_qs}, {21, zs(374)}, {395, u"000004"_qs},
    })));
}

// Covers how codes are chosen from the title's enums, first by a table and then by one title
// stripped of its optional data.
TEST(Banco033Remessa400, DetailVariants)
{
    const struct
    {
        // The first digit expected comes from carteira and emissao together: 101 gives 1 when the
        // bank issues, and 5 with ebClienteEmite or ebBancoNaoReemite, while 102 and 201 give 4.
        // The next two digits are the command and the last two the document type;
        // toRemessaDispensarJuros, edCheque, edFatura and edOutros have no code of their own here
        // and give 00.
        QString carteira;
        TEmissaoBoleto emissao;
        TTipoOcorrencia comando;
        TEspecieDocumento especie;
        QString esperado;   // 108-110, 148-149
    } cases[] = {
        {u"101"_qs, ebBancoEmite, toRemessaRegistrar, edDuplicataMercantil, u"101"_qs + u"01"_qs},
        {u"101"_qs, ebClienteEmite, toRemessaAlterarNumeroControle, edNotaPromissoria, u"507"_qs + u"02"_qs},
        {u"102"_qs, ebBancoEmite, toRemessaProtestar, edApoliceSeguro, u"409"_qs + u"03"_qs},
        {u"201"_qs, ebBancoReemite, toRemessaBaixar, edRecibo, u"402"_qs + u"05"_qs},
        {u"101"_qs, ebBancoNaoReemite, toRemessaConcederAbatimento, edDuplicataServico, u"504"_qs + u"06"_qs},
        {u"101"_qs, ebBancoEmite, toRemessaCancelarAbatimento, edCheque, u"105"_qs + u"00"_qs},
        {u"101"_qs, ebBancoEmite, toRemessaAlterarVencimento, edFatura, u"106"_qs + u"00"_qs},
        {u"101"_qs, ebBancoEmite, toRemessaDispensarJuros, edOutros, u"100"_qs + u"00"_qs},
    };
    for (const auto &c : cases) {
        TgbTitulo t = titulo();
        t.Carteira = c.carteira;
        t.EmissaoBoleto = c.emissao;
        t.TipoOcorrencia = c.comando;
        t.EspecieDocumento = c.especie;
        TgbLoteCobranca l = lote({t});
        QStringList remessa;
        fixtures::banco("033").GerarRemessa(l, remessa);
        // Joins positions 108 to 110 with 148 and 149. For the second case that is 5, 07 and 02,
        // so the text is 50702.
        EXPECT_EQ(remessa[1].mid(107, 3) + remessa[1].mid(147, 2), c.esperado) << c.esperado.toStdString();
    }

    // Neither fine, protest, discount date nor interest; an empty account; a company payer.
    TgbTitulo t = titulo();
    t.ValorMoraMulta = 0;
    t.ValorMoraJuros = 0;
    t.DataDesconto = 0;
    // A protest date equal to the due date counts as no protest: both the instruction at 157 and
    // the days at 392 become 00.
    t.DataProtesto = t.DataVencimento;   // not after the due date
    t.AceiteDocumento = adNao;
    t.editarCedente().editarContaBancaria().NumeroConta.clear();
    t.editarCedente().editarContaBancaria().DigitoConta.clear();
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.editarCedente().TipoInscricao = tiOutro;
    // One message makes remessa[2] a message record; without it that index would be the trailer.
    t.setDemonstrativoItens({u"m"_qs});
    TgbLoteCobranca l = lote({t});
    QStringList remessa;
    fixtures::banco("033").GerarRemessa(l, remessa);
    const QString &d = remessa[1];
    EXPECT_EQ(d.mid(1, 2), u"03"_qs);
    // An empty account fills the numeric field at 30 with zeros, while its ninth digit and check
    // digit at 384 and 385 turn to blanks.
    EXPECT_EQ(d.mid(29, 8), zs(8));
    // Fine flag and fine rate together: the flag drops from 4 to 0 and the rate to 0000.
    EXPECT_EQ(d.mid(77, 5), u"00000"_qs);
    EXPECT_EQ(d.mid(149, 1), u"N"_qs);
    EXPECT_EQ(d.mid(156, 2), u"00"_qs);
    // Thirteen digits of interest followed by six of discount date.
    EXPECT_EQ(d.mid(160, 19), zs(19));   // no interest, no discount date
    EXPECT_EQ(d.mid(218, 2), u"02"_qs);
    // Twelve characters from 383: the letter I, two blanks for the missing account digits, six
    // filler blanks, then protest days 00 and one blank.
    EXPECT_EQ(d.mid(382, 12), u"I"_qs + sp(8) + u"00 "_qs);
    EXPECT_EQ(remessa[2].mid(382, 3), u"I  "_qs);
}

// The message lines make one text of at most 500 characters, cut into records of 50.
TEST(Banco033Remessa400, MessageRecords)
{
    const QString x49(49, u'x');
    const QString X49(49, u'X');
    // mensagens goes in as the title's lines; registros lists the expected text of each record
    // before padding. In the first case 120 characters give records of 50, 50 and 20. In the
    // second each line is trimmed and the two are joined by one blank.
    const struct
    {
        QStringList mensagens;
        QStringList registros;
    } cases[] = {
        {{QString(50, u'a') + QString(50, u'b') + QString(20, u'c')},
         {QString(50, u'A'), QString(50, u'B'), QString(20, u'C')}},
        {{u"  primeira  "_qs, u"segunda"_qs}, {u"PRIMEIRA SEGUNDA"_qs}},
        {{}, {}},
        // A line past 500 is cut there.
        {{QString(600, u'a')}, QStringList(10, QString(50, u'A'))},
        // Ten lines of 49 and their blanks are 499 characters; the blank before an eleventh
        // is the 500th, and the eleventh has no room left.
        {QStringList(11, x49), QStringList(10, X49 + u' ')},
        // Exactly 500 before a further line, whose blank would be the 501st character: still
        // ten records, not an eleventh of one blank.
        {QStringList(9, x49) + QStringList{QString(50, u'y'), u"fim"_qs},
         QStringList(9, X49 + u' ') + QStringList{QString(50, u'Y')}},
    };
    for (const auto &c : cases) {
        TgbTitulo t = titulo();
        t.setDemonstrativoItens(c.mensagens);
        TgbLoteCobranca l = lote({t});
        QStringList remessa;
        fixtures::banco("033").GerarRemessa(l, remessa);
        // The fixed three are header, detail and trailer. This has to stop the test on a mismatch,
        // because the loop below indexes remessa by the expected count.
        ASSERT_EQ(remessa.size(), 3 + c.registros.size()) << c.mensagens.join(u'|').toStdString();
        // Header and detail are records 1 and 2, so message i is at index 2 + i and carries number
        // 3 + i.
        for (qsizetype i = 0; i < c.registros.size(); ++i)
            EXPECT_TRUE(sameLine(remessa[2 + i], mensagem(c.registros[i], num(QString::number(3 + i), 6))));
    }

    // The boleto the payee issues carries no message records.
    TgbTitulo t = titulo();
    t.EmissaoBoleto = ebClienteEmite;
    t.setDemonstrativoItens({x49});
    TgbLoteCobranca l = lote({t});
    QStringList remessa;
    fixtures::banco("033").GerarRemessa(l, remessa);
    EXPECT_EQ(remessa.size(), 3);
    EXPECT_EQ(remessa[1].mid(107, 1), u"5"_qs);
}

// The two amounts add up to 100.50, written as 0000000010050. Neither title has messages, so the
// four lines are header, two details and trailer.
TEST(Banco033Remessa400, TrailerCountsLinesAndSumsAmounts)
{
    TgbTitulo a = titulo();
    a.ValorDocumento = 1000000;   // 100.00
    TgbTitulo b = titulo();
    b.ValorDocumento = 5000;      // 0.50
    TgbLoteCobranca l = lote({a, b});
    QStringList remessa;
    fixtures::banco("033").GerarRemessa(l, remessa);
    ASSERT_EQ(remessa.size(), 4);
    EXPECT_EQ(remessa[3].left(20), u"9"_qs + u"000004"_qs + u"0000000010050"_qs);
    EXPECT_EQ(remessa[3].right(6), u"000004"_qs);
}

// Shows what the caller's list holds after each kind of refusal. An invalid layout is reported by
// returning false, whereas bad data raises an exception whose text fixtures::failure hands back.
TEST(Banco033Remessa400, LayoutsAndFailures)
{
    QStringList remessa{u"antes"_qs};
    TgbLoteCobranca invalido = lote({titulo()});
    invalido.LayoutArquivo = laInvalido;
    EXPECT_FALSE(fixtures::banco("033").GerarRemessa(invalido, remessa));
    // A refused layout is detected before the list is touched, so its earlier content survives.
    EXPECT_EQ(remessa, QStringList{u"antes"_qs});

    TgbLoteCobranca vazio = lote({});
    // A batch without titles fails on access to title 0, instead of giving a file with only header
    // and trailer.
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("033").GerarRemessa(vazio, remessa); }), u"List index out of bounds (0)"_qs);

    TgbTitulo outro = titulo();
    // Only the second title belongs to another bank. The check is made title by title while
    // writing, so the failure comes after the first detail is in the list. A caller must not take
    // a non-empty list as a finished file.
    outro.editarCedente().editarContaBancaria().Banco.setCodigo(u"353"_qs);
    TgbLoteCobranca l = lote({titulo(), outro});
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("033").GerarRemessa(l, remessa); }),
              u"Titulo não pertence ao banco 033 - Banco Santander"_qs);
    EXPECT_EQ(remessa.size(), 2);   // the header and the first title stay

    TgbTitulo longe = titulo();
    // Protest days have two columns. 100 days do not fit, and the writer raises an error instead
    // of cutting the number.
    longe.DataProtesto = longe.DataVencimento + 100;
    l = lote({longe});
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("033").GerarRemessa(l, remessa); }),
              u"O valor 100 do campo DiasProtesto não cabe em 2 posições"_qs);
}

// ---- return ----

QString header(const QString &sequencia = u"042"_qs)
{
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, u"033"_qs}, {95, u"150324"_qs},
                        {392, sequencia}, {395, u"000001"_qs}});
}

// Return detail with replaceable occurrence, motive and credit date. comValoresRetorno400 fills in
// further amounts, which esperarValoresRetorno400 checks in the Detail test, so the two belong
// together. The amount at 189 is padded with blanks instead of zeros, to show that the reader
// accepts both.
QString detalhe(const QString &ocorrencia, const QString &motivo = sp(2), const QString &credito = u"160324"_qs)
{
    return fixtures::comValoresRetorno400(sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"1234"_qs}, {22, u"12345678"_qs},
        {38, txt(u"SEU-1"_qs, 25)}, {63, u"12345676"_qs}, {108, u"5"_qs}, {109, ocorrencia}, {111, u"140324"_qs},
        {117, txt(u"NF-1001"_qs, 10)}, {137, motivo}, {176, u"0000000000250"_qs}, {189, u"          100"_qs},
        {296, credito},
    }));
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco033Retorno400, Detail)
{
    TgbLoteCobranca l;
    ASSERT_TRUE(fixtures::banco("033").LerRetorno(l, {header(), detalhe(u"06"_qs), kTrailer}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.SequenciaArquivo, 42);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"033"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"1234"_qs);
    EXPECT_TRUE(t.Cedente().ContaBancaria().DigitoAgencia.isEmpty());
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"12345678"_qs);
    EXPECT_TRUE(t.Cedente().ContaBancaria().DigitoConta.isEmpty());
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    // Text fields such as this one keep their padding blanks, while the payee's name from the
    // header is trimmed.
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 25));
    // The formatted number keeps all eight characters as read. NossoNumero drops the last one, the
    // check digit, and pads the remaining 1234567 to eight digits.
    EXPECT_EQ(t.FormatadoNossoNumero, u"12345676"_qs);
    EXPECT_EQ(t.NossoNumero, u"01234567"_qs);
    // The digit at 108 is stored as it is; LerRemessa, in contrast, turns a 1 there into 101.
    EXPECT_EQ(t.Carteira, u"5"_qs);
    EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"06-Liquidação Normal"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.NumeroDocumento, txt(u"NF-1001"_qs, 10));
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
    fixtures::esperarValoresRetorno400(t);
    // 0000000000250 is 2.50 with two decimals, so 25000 with four.
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_EQ(t.ValorOutrasDespesas, 10000);
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 16));
}

// Each case is read as the second detail of a file. A motive is interpreted for occurrence 03 but
// ignored for 11, although both cases pass 08. The lookup needs the exact two characters: 08 is
// found, but 8 followed by a blank gets the general text, as does 99.
TEST(Banco033Retorno400, OccurrencesMotivesAndCreditDates)
{
    const struct
    {
        QString ocorrencia;
        QString motivo;
        // Blanks, zeros or a mix of them mean no credit date and give 0. The text 160324 gives
        // 45367, the day number of 16 March 2024.
        QString credito;
        TTipoOcorrencia tipo;
        QString descricao;
        QString descricaoMotivo;
        orv::DateTime dataCredito;
    } cases[] = {
        {u"03"_qs, u"RA"_qs, u"160324"_qs, toRetornoRegistroRecusado, u"03-Registro Recusado"_qs,
         u"ra-produto não e cobrança"_qs, 45367},
        {u"03"_qs, u"99"_qs, sp(6), toRetornoRegistroRecusado, u"03-Registro Recusado"_qs, u" - Outros motivos"_qs, 0},
        {u"03"_qs, u"8 "_qs, zs(6), toRetornoRegistroRecusado, u"03-Registro Recusado"_qs, u" - Outros motivos"_qs, 0},
        {u"03"_qs, u"08"_qs, u"  0000"_qs, toRetornoRegistroRecusado, u"03-Registro Recusado"_qs,
         u"08-Nosso Número inválido"_qs, 0},
        {u"11"_qs, u"08"_qs, u"160324"_qs, toRetornoTituloEmSer, QString(), QString(), 45367},
        {u"10"_qs, sp(2), u"160324"_qs, toRetornoBaixado, u"10-Baixado Conf. Instruções"_qs, QString(), 45367},
        {u"05"_qs, sp(2), u"160324"_qs, toRetornoTipoCobrancaAlterado, u"05-Liquidação de Tít. não Reg."_qs, QString(), 45367},
        {u"15"_qs, sp(2), u"160324"_qs, toRetornoProtestado, u"15-Confirmação de Protesto"_qs, QString(), 45367},
        {u"29"_qs, sp(2), u"160324"_qs, toRetornoEnderecoSacadoAlterado, u"29-Débito Custas Cartoriais"_qs, QString(), 45367},
        {u"98"_qs, sp(2), u"160324"_qs, toRetornoOutrasOcorrencias, u"98-Amortização"_qs, QString(), 45367},
    };
    for (const auto &c : cases) {
        TgbLoteCobranca l;
        // An earlier detail with a description: the next one never inherits it.
        fixtures::banco("033").LerRetorno(l, {header(), detalhe(u"06"_qs), detalhe(c.ocorrencia, c.motivo, c.credito), kTrailer});
        ASSERT_EQ(l.Titulos.size(), 2);
        const TgbTitulo &t = l.Titulos[1];
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.ocorrencia.toStdString();
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, c.descricao) << c.ocorrencia.toStdString();
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, c.descricaoMotivo) << c.motivo.toStdString();
        // The motive code is kept only together with a description. Otherwise both fields stay
        // empty, even when the line held a code.
        EXPECT_EQ(t.MotivoRejeicaoComando, c.descricaoMotivo.isEmpty() ? QString() : c.motivo);
        EXPECT_EQ(t.DataCredito, c.dataCredito) << c.credito.toStdString();
    }
}

TEST(Banco033Retorno400, Failures)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET033"_qs;
    // A file with header and trailer alone is valid and gives an empty title list, and sequence
    // 000 is read as 0.
    EXPECT_TRUE(fixtures::banco("033").LerRetorno(l, {header(u"000"_qs), kTrailer}));
    EXPECT_TRUE(l.Titulos.isEmpty());
    EXPECT_EQ(l.SequenciaArquivo, 0);

    // Every call fills the same batch, so what a failed read leaves in l can be checked
    // afterwards.
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { fixtures::banco("033").LerRetorno(l, linhas); }); };
    EXPECT_EQ(ler({}), u"O retorno está vazio. Não há dados para processar"_qs);
    EXPECT_EQ(ler({QString(399, u' ')}), u"Tamanho de registro inválido: 399"_qs);
    // A line length that matches no layout also resets the layout, which the successful read above
    // had set.
    EXPECT_EQ(l.LayoutArquivo, laInvalido);
    EXPECT_EQ(ler({sparse(400, {{1, u"02RETORNO01COBRANCX"_qs}}), kTrailer}),
              u"RET033 não é um arquivo de retorno de cobrança com layout CNAB400"_qs);
    // Index 76 is position 77, the bank code in the header.
    EXPECT_EQ(ler({header().replace(76, 3, u"353"_qs), kTrailer}), u"Este não é um retorno de cobrança do banco 033 - Banco Santander"_qs);
    EXPECT_EQ(ler({header(u" x "_qs), kTrailer}), u"Erro na linha 1 do arquivo, posições 392 a 394: 'x' is not a valid integer value"_qs);
    EXPECT_EQ(ler({header(), detalhe(sp(2)), kTrailer}), u"Erro na linha 2 do arquivo, posições 109 a 110: '  ' is not a valid integer value"_qs);
    // 31 February has the right shape but is no date, so it fails on encoding.
    EXPECT_EQ(ler({header(), detalhe(u"06"_qs).replace(110, 6, u"310224"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 111 a 116: Invalid argument to date encode"_qs);
    QString semValor = detalhe(u"06"_qs);
    semValor.replace(152, 13, u"12,50        "_qs);
    EXPECT_EQ(ler({header(), semValor, kTrailer}), u"Erro na linha 2 do arquivo, posições 153 a 165: '12,50        ' is not a valid floating point value"_qs);
    // Calls the 400 reader directly by name, bypassing the choice of layout by line length, so
    // that the reader's own length check is reached.
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("033").leitor(QLatin1StringView("LerRetornoCNAB400"))(l, {header().left(240)}); }),
              u"Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes"_qs);
}

// ---- read-back ----

TEST(Banco033LerRemessa, ReadsBackTheWriter)
{
    TgbTitulo t = titulo();
    t.TipoOcorrencia = toRemessaProtestar;
    TgbTitulo controle = titulo();
    controle.TipoOcorrencia = toRemessaAlterarNumeroControle;
    controle.Carteira = u"102"_qs;
    TgbLoteCobranca escrito = lote({t, controle});
    QStringList remessa;
    fixtures::banco("033").GerarRemessa(escrito, remessa);

    TgbLoteCobranca l;
    ASSERT_TRUE(fixtures::banco("033").LerRemessa(l, remessa));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.DataArquivo, fixtures::k01012024);
    ASSERT_EQ(l.Titulos.size(), 2);
    const TgbTitulo &r = l.Titulos[0];
    EXPECT_EQ(r.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(r.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(r.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(r.Cedente().ContaBancaria().Banco.Codigo(), u"033"_qs);
    EXPECT_EQ(r.Cedente().ContaBancaria().CodigoAgencia, u"1234"_qs);
    EXPECT_EQ(r.Cedente().ContaBancaria().NumeroConta, u"012345678"_qs);   // nine digits, as written
    EXPECT_EQ(r.Cedente().ContaBancaria().DigitoConta, u"9"_qs);
    // The code given was 1234567, yet nine digits come back: the eight written ones, 01234567,
    // plus the digit at 384. DigitoCodigoCedente likewise comes from 385.
    EXPECT_EQ(r.Cedente().CodigoCedente, u"012345678"_qs);
    EXPECT_EQ(r.Cedente().DigitoCodigoCedente, u"9"_qs);
    EXPECT_EQ(r.SeuNumero, txt(u"SEU-1"_qs, 25));
    // The number was written at position 63, but the remittance reader leaves this field empty.
    EXPECT_TRUE(r.NossoNumero.isEmpty());
    EXPECT_EQ(r.NumeroDocumento, txt(u"NF-1001"_qs, 10));
    EXPECT_EQ(r.Carteira, u"101"_qs);
    EXPECT_EQ(r.OcorrenciaOriginal, u"09"_qs);
    EXPECT_EQ(r.TipoOcorrencia, toRemessaProtestar);
    EXPECT_EQ(r.DataVencimento, fixtures::k29022024);
    EXPECT_EQ(r.DataDocumento, fixtures::k01012024);
    EXPECT_EQ(r.ValorDocumento, 10000000);
    // The title went in with a rate, 330 for 0.033 %, and comes back with an amount, 3300 for
    // 0.33. The same field thus holds a different unit after reading.
    EXPECT_EQ(r.ValorMoraJuros, 3300);   // the interest of a day as written: 0.33
    EXPECT_EQ(r.ValorDesconto, 50000);
    EXPECT_EQ(r.ValorIOF, 0);
    EXPECT_EQ(r.ValorAbatimento, 100000);
    EXPECT_EQ(r.ValorDespesaCobranca, 0);
    EXPECT_EQ(r.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(r.Sacado.NumeroCPFCGC, u"00012345678901"_qs);
    EXPECT_EQ(r.Sacado.Nome, txt(u"JOAO DA SILVA"_qs, 40));
    EXPECT_EQ(r.Sacado.Endereco.Rua, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40));
    EXPECT_EQ(r.Sacado.Endereco.Bairro, txt(u"CENTRO"_qs, 12));
    EXPECT_EQ(r.Sacado.Endereco.CEP(), u"01310100"_qs);
    EXPECT_EQ(r.Sacado.Endereco.Cidade, txt(u"SAO PAULO"_qs, 15));
    EXPECT_EQ(r.Sacado.Endereco.Estado(), u"SP"_qs);
    EXPECT_EQ(r.DataOcorrencia, 0);
    EXPECT_EQ(r.ValorPago, 0);
    EXPECT_EQ(l.Titulos[1].TipoOcorrencia, toRemessaOutrasOcorrencias);   // the writer's "07"
    EXPECT_TRUE(l.Titulos[1].Carteira.isEmpty());                          // indicator 4: not 101

    // Accounts that differ only in their last digit, written at 384, are two payees.
    TgbTitulo outraConta = titulo();
    outraConta.editarCedente().editarContaBancaria().NumeroConta = u"12345679"_qs;
    // The first two titles have equal payees and come back sharing one. The third has the same
    // first eight digits, 01234567, so a comparison of position 30 alone would merge it with them,
    // and its account number would be lost.
    escrito = lote({titulo(), titulo(), outraConta});
    fixtures::banco("033").GerarRemessa(escrito, remessa);
    ASSERT_TRUE(fixtures::banco("033").LerRemessa(l, remessa));
    ASSERT_EQ(l.Titulos.size(), 3);
    EXPECT_TRUE(l.Titulos[1].compartilhaCedente(l.Titulos[0]));
    EXPECT_EQ(l.Titulos[2].Cedente().ContaBancaria().NumeroConta, u"012345679"_qs);
    EXPECT_EQ(l.Titulos[2].Cedente().CodigoCedente, u"012345679"_qs);
    EXPECT_EQ(l.Titulos[0].Cedente().ContaBancaria().NumeroConta, u"012345678"_qs);

    // A 240-character line selects the other layout. The read succeeds and clears the three titles
    // left from the read before.
    EXPECT_TRUE(fixtures::banco("033").LerRemessa(l, {QString(240, u'0')}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);
    EXPECT_TRUE(l.Titulos.isEmpty());

    l.NomeArquivo = u"REM033"_qs;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { fixtures::banco("033").LerRemessa(l, linhas); }); };
    EXPECT_EQ(ler({}), u"A remessa está vazia. Não há dados para processar"_qs);
    // A return header is refused here, since the reader looks for the opening text of a
    // remittance.
    EXPECT_EQ(ler({header(), kTrailer}), u"REM033 não é um arquivo de remessa de cobrança"_qs);
    QString outroBanco = remessa.first();
    outroBanco.replace(76, 3, u"001"_qs);
    EXPECT_EQ(ler({outroBanco, remessa.last()}), u"Este não é um retorno de cobrança do banco 033 - Banco Santander"_qs);
    // Again called by name, so the 399-character line meets the 400 reader's own check and its
    // message, not the one for an unknown length.
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("033").leitor(QLatin1StringView("LerRemessaCNAB400"))(l, {remessa.first().left(399)}); }),
              u"Tamanho de registro diferente de 400 bytes. Tamanho = 399 bytes"_qs);
}

} // namespace
