/*
 * Exercises the CNAB240 side of the module of bank 756. The remittance half builds a batch from
 * one sample title and compares each record written: file header, lot header, segments P, Q, R and
 * S for each title, then the two trailers. The return half puts files together from builders for
 * the same kinds of record and checks how segments T and U join into titles. Segment numbers,
 * record counts and totals depend on one another, so a record added or removed changes several
 * expected values at once.
 */
#include "BankFixtures.h"
#include "GoldenLine.h"

#include <CnabValues.h>

namespace {

using namespace golden;

// The interest is a daily percentage: 0.033 % of 1000.00 is 0.33. The dates are offsets from 29
// February 2024, so the interest starts on 1 March, the discount ends on 18 February and the
// protest is 10 days away. The expected columns rely on all of these.
TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"756"_qs);
    t.editarCedente().NumeroCPFCGC = u"12.345.678/0001-90"_qs;
    t.editarCedente().CodigoCedente = u"123456"_qs;
    t.editarCedente().DigitoCodigoCedente = u"7"_qs;
    t.editarCedente().editarContaBancaria().CodigoAgencia = u"1234"_qs;
    t.editarCedente().editarContaBancaria().DigitoAgencia = u"5"_qs;
    t.editarCedente().editarContaBancaria().NumeroConta = u"12345678"_qs;
    t.editarCedente().editarContaBancaria().DigitoConta = u"9"_qs;
    t.Carteira = u"1"_qs;
    t.AceiteDocumento = adSim;
    t.Parametros = u"BAIXA=30"_qs;
    t.ValorDocumento = 10000000;            // 1000.00
    t.ValorMoraJuros = 330;                 // 0.033 % a day: 0.33
    t.DataMoraJuros = fixtures::k29022024 + 1;
    t.ValorDesconto = 50000;                // 5.00
    t.DataDesconto = fixtures::k29022024 - 11;
    t.ValorAbatimento = 100000;             // 10.00
    t.ValorMoraMulta = 20000;               // 2 %
    t.DataProtesto = fixtures::k29022024 + 10;
    return t;
}

TgbLoteCobranca lote(std::initializer_list<TgbTitulo> titulos)
{
    TgbLoteCobranca l;
    l.LayoutArquivo = laCNAB240;
    l.NumeroRemessa = 7;
    // Dates are counted in days, so half a day added is noon, which the file header writes as
    // 120000.
    l.DataArquivo = fixtures::k29022024 + 0.5;   // 12:00:00
    l.Titulos = titulos;
    return l;
}

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

// The start shared by the segments of a title: 3 + 4 + 1 + 5 + 1 + 1 + 2 = 17 characters. This is
// why the fields of each segment begin at column 18. The number runs through the whole lot, and
// the command depends on the title's occurrence.
QString inicio(int numero, const QString &letra, const QString &comando = u"01"_qs)
{
    return u"756"_qs + u"0001"_qs + u"3"_qs + num(QString::number(numero), 5) + letra + u" "_qs + comando;
}

TEST(Banco756Remessa240, EveryRecord)
{
    TgbLoteCobranca l = lote({titulo()});
    QStringList remessa;
    ASSERT_TRUE(fixtures::banco("756").GerarRemessa(l, remessa));
    // One title gives two headers, four segments and two trailers.
    ASSERT_EQ(remessa.size(), 8);

    // The agency 1234 and the account 12345678 are filled with zeros to 5 and 12 columns, each
    // followed by its own digit.
    EXPECT_TRUE(sameLine(remessa[0], line(240, {
        {1, u"756"_qs}, {4, u"0000"_qs}, {8, u"0"_qs}, {9, sp(9)}, {18, u"2"_qs}, {19, u"12345678000190"_qs},
        {33, sp(20)}, {53, u"01234"_qs}, {58, u"5"_qs}, {59, u"000012345678"_qs}, {71, u"9"_qs}, {72, u"0"_qs},
        {73, kNome}, {103, txt(u"SICOOB"_qs, 30)}, {133, sp(10)}, {143, u"1"_qs}, {144, u"29022024"_qs},
        {152, u"120000"_qs}, {158, u"000007"_qs}, {164, u"081"_qs}, {167, zs(5)}, {172, sp(69)},
    })));

    EXPECT_TRUE(sameLine(remessa[1], line(240, {
        {1, u"756"_qs}, {4, u"0001"_qs}, {8, u"1"_qs}, {9, u"R"_qs}, {10, u"01"_qs}, {12, sp(2)}, {14, u"040"_qs},
        {17, sp(1)}, {18, u"2"_qs}, {19, u"012345678000190"_qs}, {34, sp(20)}, {54, u"01234"_qs}, {59, u"5"_qs},
        {60, u"000012345678"_qs}, {72, u"9"_qs}, {73, sp(1)}, {74, kNome}, {104, sp(80)}, {184, u"00000007"_qs},
        {192, u"29022024"_qs}, {200, zs(8)}, {208, sp(33)},
    })));

    // The payee issues the boleto: its nosso número 123 with the check digit 5.
    EXPECT_TRUE(sameLine(remessa[2], line(240, {
        {1, inicio(1, u"P"_qs)}, {18, u"01234"_qs}, {23, u"5"_qs}, {24, u"000012345678"_qs}, {36, u"9"_qs},
        {37, sp(1)}, {38, u"0000001235"_qs}, {48, u"01"_qs}, {50, u"01"_qs}, {52, u"4"_qs}, {53, sp(5)},
        {58, u"1"_qs}, {59, u"0"_qs}, {60, sp(1)}, {61, u"22"_qs}, {63, num(u"SEU-1"_qs, 15)}, {78, u"29022024"_qs},
        {86, u"000000000100000"_qs}, {101, zs(5)}, {106, sp(1)}, {107, u"02"_qs}, {109, u"A"_qs},
        {110, u"01012024"_qs}, {118, u"1"_qs}, {119, u"01032024"_qs}, {127, u"000000000000033"_qs}, {142, u"1"_qs},
        {143, u"18022024"_qs}, {151, u"000000000000500"_qs}, {166, zs(15)}, {181, u"000000000001000"_qs},
        {196, num(u"SEU-1"_qs, 25)}, {221, u"1"_qs}, {222, u"10"_qs}, {224, u"0"_qs}, {225, u"30 "_qs},
        {228, u"09"_qs}, {230, zs(10)}, {240, sp(1)},
    })));

    // Street, number and complement share one field of 40 columns; district, city and state have
    // their own.
    EXPECT_TRUE(sameLine(remessa[3], line(240, {
        {1, inicio(2, u"Q"_qs)}, {18, u"1"_qs}, {19, u"000012345678901"_qs}, {34, txt(u"JOAO DA SILVA"_qs, 40)},
        {74, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)}, {114, txt(u"CENTRO"_qs, 15)}, {129, u"01310100"_qs},
        {137, txt(u"SAO PAULO"_qs, 15)}, {152, u"SP"_qs}, {154, u"0"_qs}, {155, zs(15)}, {170, sp(40)},
        {210, zs(3)}, {213, sp(28)},
    })));

    // The fine is written as a percentage, 200 standing for 2.00, next to the date 1 March.
    EXPECT_TRUE(sameLine(remessa[4], line(240, {
        {1, inicio(3, u"R"_qs)}, {18, zs(48)}, {66, u"2"_qs}, {67, u"01032024"_qs}, {75, u"000000000000200"_qs},
        {90, sp(110)}, {200, zs(16)}, {216, sp(1)}, {217, zs(12)}, {229, sp(2)}, {231, u"0"_qs}, {232, sp(9)},
    })));

    EXPECT_TRUE(sameLine(remessa[5], line(240, {{1, inicio(4, u"S"_qs)}, {18, u"3"_qs}, {19, sp(222)}})));

    // The record count takes in both ends of the lot: its header, four segments and this trailer
    // make 6. Next come the number of titles and the sum of their values, 1000.00.
    EXPECT_TRUE(sameLine(remessa[6], line(240, {
        {1, u"756"_qs}, {4, u"0001"_qs}, {8, u"5"_qs}, {9, sp(9)}, {18, u"000006"_qs}, {24, u"000001"_qs},
        {30, u"00000000000100000"_qs}, {47, zs(69)}, {116, sp(125)},
    })));

    // The second count covers the whole file, both file records included: 6 in the lot plus 2 is
    // 8.
    EXPECT_TRUE(sameLine(remessa[7], line(240, {
        {1, u"756"_qs}, {4, u"9999"_qs}, {8, u"9"_qs}, {9, sp(9)}, {18, u"000001"_qs}, {24, u"000008"_qs},
        {30, zs(6)}, {36, sp(205)},
    })));
}

TEST(Banco756Remessa240, TitlesIssueAndWriteOff)
{
    TgbTitulo banco = titulo();
    banco.EmissaoBoleto = ebBancoEmite;
    banco.ValorDocumento = 5000;   // 0.50
    // This replaces the whole parameter text, so BAIXA=30 from the sample title is lost along with
    // it.
    banco.Parametros = u"PROTESTO=DU"_qs;
    banco.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado;
    TgbTitulo semBaixa = titulo();
    // A BAIXA that is not a number is written as blanks and raises no error.
    semBaixa.Parametros = u"BAIXA=x"_qs;
    semBaixa.DataProtesto = 0;
    semBaixa.ValorMoraJuros = 0;
    TgbLoteCobranca l = lote({banco, semBaixa});
    QStringList remessa;
    fixtures::banco("756").GerarRemessa(l, remessa);
    ASSERT_EQ(remessa.size(), 12);
    const QString letras = u"PQRSPQRS"_qs;
    // The second title goes on with number 5 rather than starting again at 1. The command is set
    // for each title and repeated on its four segments: 31 for the change of address, 01 for the
    // other.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(remessa[2 + i].left(17), inicio(i + 1, letras.mid(i, 1), i < 4 ? u"31"_qs : u"01"_qs));
    // 8 segments and the two ends of the lot make 10 records, for 2 titles worth 0.50 + 1000.00 =
    // 1000.50.
    EXPECT_EQ(remessa[10].mid(17, 29), u"000010"_qs + u"000002"_qs + u"00000000000100050"_qs);
    EXPECT_EQ(remessa[11].mid(23, 6), u"000012"_qs);

    const QString &p = remessa[2];
    EXPECT_EQ(p.mid(37, 10), zs(10));          // the bank numbers it
    // Columns 52 to 57 depend on who issues the boleto: 3 and zeros for the bank, against 4 and
    // blanks when the payee does it.
    EXPECT_EQ(p.mid(51, 6), u"3"_qs + zs(5));
    EXPECT_EQ(p.mid(60, 2), u"11"_qs);
    EXPECT_EQ(p.mid(220, 7), u"2"_qs + u"10"_qs + u"0"_qs + sp(3));   // in working days; no BAIXA
    const QString &outro = remessa[6];
    // Type, date and amount take 1 + 8 + 15 = 24 columns. The title still has an interest date,
    // but without a rate that is written as zeros too.
    EXPECT_EQ(outro.mid(117, 24), u"0"_qs + zs(23));   // no interest: "0"
    // Without a protest date the code is 3 and the days are 00.
    EXPECT_EQ(outro.mid(220, 7), u"3"_qs + u"00"_qs + u"0"_qs + sp(3));
}

TEST(Banco756Remessa240, Failures)
{
    QStringList remessa;
    // The batch is passed by value, so a temporary can be used. The output list is shared by the
    // attempts, and its size after each failure tells how far that run got.
    const auto gerar = [&](TgbLoteCobranca l) { return fixtures::failure([&] { fixtures::banco("756").GerarRemessa(l, remessa); }); };
    EXPECT_EQ(gerar(lote({})), u"Não há títulos para gerar remessa"_qs);
    TgbLoteCobranca cnab400 = lote({titulo()});
    cnab400.LayoutArquivo = laCNAB400;
    // Here the writer itself checks the layout, so calling it by its published name does not get
    // round the rule.
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("756").escritor(QLatin1StringView("GerarRemessaCNAB240"))(cnab400, remessa); }),
              u"CNAB240 é o único layout disponível para o banco 756 - BANCOOB"_qs);

    TgbTitulo outro = titulo();
    outro.editarCedente().editarContaBancaria().Banco.setCodigo(u"001"_qs);
    EXPECT_EQ(gerar(lote({titulo(), outro})), u"O título (Nosso Número: 123) não pertence ao banco 756 (BANCOOB)"_qs);
    // Two headers and the four segments of the first title. The bank is checked title by title as
    // the file is written, not for the whole batch beforehand.
    EXPECT_EQ(remessa.size(), 6);

    TgbTitulo abatimento = titulo();
    abatimento.TipoOcorrencia = toRemessaConcederAbatimento;
    abatimento.SeuNumero = u"S9"_qs;
    EXPECT_EQ(gerar(lote({abatimento})), u"Ocorrência inválida em remessa - Nosso número: 123 / Seu número: S9"_qs);
    // Only the two headers: the occurrence is refused before any segment of the title is added.
    EXPECT_EQ(remessa.size(), 2);

    TgbTitulo reemite = titulo();
    reemite.EmissaoBoleto = ebBancoReemite;
    EXPECT_EQ(gerar(lote({titulo(), reemite})),
              u"Identificação inválida de emissão de boleto em remessa - Nosso número: 123 / Seu número: SEU-1"_qs);
    EXPECT_EQ(remessa.size(), 6);   // the first title's segments stay
}

// ---- return ----

QString headerArquivo()
{
    return sparse(240, {{1, u"756"_qs}, {4, u"0000"_qs}, {8, u"0"_qs}, {18, u"2"_qs}, {19, u"12345678000190"_qs},
                        {54, u"1234"_qs}, {58, u"5"_qs}, {59, u"000012345678"_qs}, {71, u"9"_qs}, {73, kNome},
                        {143, u"2"_qs}});
}

QString headerLote()
{
    return sparse(240, {{1, u"756"_qs}, {4, u"0001"_qs}, {8, u"1"_qs}, {9, u"T01"_qs}, {184, u"00000042"_qs},
                        {192, u"15032024"_qs}});
}

// The first half of a title: number, due date, value, payer, fee and motive. The number must fill
// 15 columns and the motive 10 when they take part in a check, since blanks in them are
// meaningful.
QString segmentoT(const QString &movimento, const QString &numero = u"000000000012345"_qs, const QString &motivo = sp(10))
{
    return sparse(240, {{1, u"75600013"_qs}, {9, u"00001"_qs}, {14, u"T"_qs}, {16, movimento}, {59, numero},
                        {74, u"29022024"_qs}, {82, u"000000000100000"_qs}, {133, u"1"_qs}, {134, u"000012345678901"_qs},
                        {149, txt(u"JOAO DA SILVA"_qs, 40)}, {199, u"000000000000250"_qs}, {214, motivo}});
}

// The second half: amounts and dates. Outside the zero fields each amount is different, so mixed
// columns would be noticed. The one at 108 is padded with blanks in front, and the reader must
// accept it as 1.00.
QString segmentoU(const QString &credito = u"15032024"_qs)
{
    return sparse(240, {{1, u"75600013"_qs}, {9, u"00002"_qs}, {14, u"U"_qs}, {18, u"000000000000150"_qs},
                        {33, u"000000000000500"_qs}, {48, u"000000000001000"_qs}, {63, zs(15)},
                        {78, u"000000000099650"_qs}, {108, u"     0000000100"_qs}, {123, zs(15)},
                        {138, u"14032024"_qs}, {146, credito}});
}

const QString kTrailerLote = sparse(240, {{1, u"75600015"_qs}});
const QString kTrailerArquivo = sparse(240, {{1, u"75699999"_qs}});

TEST(Banco756Retorno240, SegmentsTAndU)
{
    TgbLoteCobranca l;
    // One T followed by its U gives a single title. The payee's data come from the file header and
    // are copied to the title.
    ASSERT_TRUE(fixtures::banco("756").LerRetorno(l, {headerArquivo(), headerLote(), segmentoT(u"06"_qs), segmentoU(),
                                                      kTrailerLote, kTrailerArquivo}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"06-Liquidação  normal"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    // The single number of segment T fills all three members, without its leading zeros.
    EXPECT_EQ(t.NumeroDocumento, u"12345"_qs);
    EXPECT_EQ(t.NossoNumero, u"12345"_qs);
    EXPECT_EQ(t.SeuNumero, u"12345"_qs);
    EXPECT_EQ(t.DataVencimento, fixtures::k29022024);
    EXPECT_EQ(t.ValorDocumento, 10000000);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"756"_qs);
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"1234"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoAgencia, u"5"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"12345678"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"9"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    // The payer's document keeps the full 15 columns, zeros included, unlike the numbers above.
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, u"000012345678901"_qs);
    EXPECT_EQ(t.Sacado.Nome, u"JOAO DA SILVA"_qs);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorAbatimento, 100000);
    EXPECT_EQ(t.ValorPago, 9965000);
    EXPECT_EQ(t.ValorOutrasDespesas, 10000);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 15));
}

// A line of another segment is stepped over (a walk waiting for the segment it reads would
// stop on it for ever); a U
// alone is a title without the payee.
TEST(Banco756Retorno240, GroupsNumbersAndMotives)
{
    const QString y = sparse(240, {{1, u"75600013"_qs}, {14, u"Y"_qs}});
    TgbLoteCobranca l;
    // The Y between T and U breaks the pair, so three titles come out: the first T, the U alone,
    // and the last T, which has no U.
    ASSERT_TRUE(fixtures::banco("756").LerRetorno(l, {headerArquivo(), headerLote(), segmentoT(u"02"_qs, sp(15)), y,
                                                      segmentoU(u"00000000"_qs), segmentoT(u"45"_qs), kTrailerLote,
                                                      kTrailerArquivo}));
    ASSERT_EQ(l.Titulos.size(), 3);
    EXPECT_EQ(l.Titulos[0].NossoNumero, u"0"_qs);                    // blanks read as 0
    // Zero, because the U holding the 996.50 was not joined to this title.
    EXPECT_EQ(l.Titulos[0].ValorPago, 0);
    EXPECT_TRUE(l.Titulos[1].Cedente().Nome.isEmpty());               // a U alone
    // A credit date of zeros stays zero; the occurrence date is not used in its place.
    EXPECT_EQ(l.Titulos[1].DataCredito, 0);
    EXPECT_EQ(l.Titulos[2].TipoOcorrencia, toRetornoDadosAlterados);

    const struct
    {
        QString motivo;
        QString texto;
    } motivos[] = {
        {u"21"_qs + sp(8), u"Tarifa de Gravação Eletrônica = CRA"_qs},
        {u"03"_qs + sp(8), u"Tarifa de Desistência"_qs},
        {u"99"_qs + sp(8), u"Código de rejeição: 99         não informado no manual do banco"_qs},
    };
    for (const auto &m : motivos) {
        // The batch is reused on each turn, and the count of one title holds because the reader
        // clears the earlier ones.
        fixtures::banco("756").LerRetorno(l, {headerArquivo(), headerLote(), segmentoT(u"26"_qs, u"1"_qs, m.motivo), kTrailerLote, kTrailerArquivo});
        ASSERT_EQ(l.Titulos.size(), 1);
        EXPECT_EQ(l.Titulos[0].TipoOcorrencia, toRetornoComandoRecusado);
        // The code is kept with all its ten columns, which is why the text for the unknown 99
        // shows its blanks before the message.
        EXPECT_EQ(l.Titulos[0].MotivoRejeicaoComando, m.motivo);
        EXPECT_EQ(l.Titulos[0].DescricaoMotivoRejeicaoComando, m.texto);
    }
    const auto motivo = fixtures::banco("756").texto(QLatin1StringView("VerificaMotivoRejeicaoComando240"));
    EXPECT_TRUE(motivo(u"  "_qs).isEmpty());
    // The lookup takes 4 without a leading zero and 08 with blanks around it.
    EXPECT_EQ(motivo(u"4"_qs), u"Tarifa de Protesto"_qs);
    EXPECT_EQ(motivo(u" 08 "_qs), u"Custas de Protesto"_qs);
}

TEST(Banco756Retorno240, Failures)
{
    // Runs the header checks shared by the CNAB240 banks on these two records; the cases below
    // deal with the segments and the end of the file.
    fixtures::falhasCabecalho240("756", headerArquivo(), headerLote());
    TgbLoteCobranca l;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { fixtures::banco("756").LerRetorno(l, linhas); }); };
    EXPECT_EQ(ler({headerArquivo(), headerLote(), segmentoT(u"x6"_qs), kTrailerLote, kTrailerArquivo}), u"Erro na linha 3 do arquivo, posições 16 a 17: 'x6' is not a valid integer value"_qs);
    QString vencimentoInvalido = segmentoT(u"06"_qs);
    // Index 73 is column 74. 30 February must be refused, and the message has to name the line and
    // the columns of the due date.
    vencimentoInvalido.replace(73, 8, u"30022024"_qs);
    EXPECT_EQ(ler({headerArquivo(), headerLote(), vencimentoInvalido, kTrailerLote, kTrailerArquivo}),
              u"Erro na linha 3 do arquivo, posições 74 a 81: Invalid argument to date encode"_qs);
    // The last line is the lot trailer, of type 5. Without the file trailer the return is refused,
    // even though the title in it is complete.
    EXPECT_EQ(ler({headerArquivo(), headerLote(), segmentoT(u"06"_qs), kTrailerLote}),
              u"O arquivo está incompleto: a última linha não é o registro trailer (tipo 9)"_qs);
}

} // namespace
