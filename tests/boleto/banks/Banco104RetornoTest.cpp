/*
 * Return files of bank 104 are built line by line, read through LerRetorno and compared with the
 * lot and titles that come out. The numbers given to sparse are one-based columns of the layout.
 * With 240 columns a title is gathered from a segment T and the segment U after it, the payee
 * coming from the file header, the date and sequence from the lot header; with 400 columns a
 * detail line makes a title of its own. Amounts enter in cents and come out in ten-thousandths, so
 * 10000 becomes 1000000. Malformed lines are checked by the message of the failure.
 */
#include "BankFixtures.h"
#include "GoldenLine.h"

#include <CnabValues.h>

namespace {

using namespace golden;

// Filled out to the 30 columns of the name field. The tests expect Nome without the padding, so
// they compare it with the bare text and not with this constant.
const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

// A header as the SIGCB writer makes it: zeros at 33-52, the payee code at 59-64.
QString headerSigcb()
{
    // The 2 at column 18 comes back as tiPessoaJuridica. The 5 at column 58 belongs to the branch,
    // not to the payee code, for which this header carries no digit.
    return sparse(240, {{1, u"104"_qs}, {4, u"0000"_qs}, {8, u"0"_qs}, {18, u"2"_qs}, {19, u"12345678000190"_qs},
                        {33, zs(20)}, {53, u"01234"_qs}, {58, u"5"_qs}, {59, u"123456"_qs}, {65, zs(7)}, {73, kNome},
                        {143, u"2"_qs}});
}

// The code starts at column 37 and its digit, 3, stands at column 48. Eleven characters fill
// columns 37 to 47 exactly; a longer codigo would run into the digit, a shorter one would leave a
// gap before it.
QString headerSicob(const QString &codigo)
{
    return sparse(240, {{1, u"104"_qs}, {4, u"0000"_qs}, {8, u"0"_qs}, {18, u"1"_qs}, {19, u"12345678901"_qs},
                        {33, u"1234"_qs}, {37, codigo}, {48, u"3"_qs}, {53, u"01234"_qs}, {58, u"5"_qs}, {73, kNome},
                        {143, u"2"_qs}});
}

// The lot's sequence (columns 184 to 191) and date (192 to 199, day first) are given here and not
// in the file header, so the defaults are what SequenciaArquivo 42 and 15 March 2024 are read
// from.
QString headerLote(const QString &sequencia = u"00000042"_qs, const QString &data = u"15032024"_qs)
{
    return sparse(240, {{1, u"1040001"_qs}, {8, u"1"_qs}, {9, u"T01"_qs}, {184, sequencia}, {192, data}});
}

// The occurrence takes columns 16 and 17 and the motive columns 214 and 215. Both must be two
// characters wide, as the failure messages and the expected texts depend on the exact columns.
QString segmentoT(const QString &ocorrencia, const QString &motivo = sp(2))
{
    // The document's 10000 cents at column 82 and the fee's 250 at column 199 come back as 1000000
    // and 25000. The payer's type at column 133 is 1, a person, although the number after it has
    // fourteen digits.
    return sparse(240, {{1, u"10400013"_qs}, {9, u"00001"_qs}, {14, u"T"_qs}, {16, ocorrencia}, {49, u"00000123"_qs},
                        {61, txt(u"SEU-1"_qs, 8)}, {74, u"29022024"_qs}, {82, u"000000000010000"_qs}, {133, u"1"_qs},
                        {135, u"12345678901234"_qs}, {149, txt(u"JOAO DA SILVA"_qs, 40)},
                        {199, u"000000000000250"_qs}, {214, motivo}});
}

QString segmentoU()
{
    // Each amount has its own value, so that a field read from the wrong column shows up: 150 for
    // interest, 500 for discount, 1000 for rebate, 9965 for the amount paid. The 100 at column 108
    // has five leading blanks, which the read must accept.
    return sparse(240, {{1, u"10400013"_qs}, {9, u"00002"_qs}, {14, u"U"_qs}, {18, u"000000000000150"_qs},
                        {33, u"000000000000500"_qs}, {48, u"000000000001000"_qs}, {63, zs(15)},
                        {78, u"000000000009965"_qs}, {108, u"     0000000100"_qs}, {123, zs(15)},
                        {138, u"14032024"_qs}, {146, u"15032024"_qs}});
}

// Column 8 tells the kinds of line apart in these files: 0 for the file header, 1 for the lot
// header, 3 for a segment, 5 for the lot trailer and 9 for the file trailer.
const QString kTrailerLote = sparse(240, {{1, u"10400015"_qs}});
const QString kTrailerArquivo = sparse(240, {{1, u"10499999"_qs}});

TEST(Banco104Retorno240, SegmentsTAndU)
{
    TgbLoteCobranca l;
    ASSERT_TRUE(fixtures::banco("104").LerRetorno(l, {headerSigcb(), headerLote(), segmentoT(u"06"_qs), segmentoU(),
                                                      kTrailerLote, kTrailerArquivo}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 1);
    // This refers into l.Titulos, so l must not be read into again while t is in use.
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"Liquidação"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero, u"00000123"_qs);
    // SeuNumero keeps the blanks of its eight columns, unlike the names, which are expected
    // trimmed.
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 8));
    EXPECT_EQ(t.DataVencimento, fixtures::k29022024);
    EXPECT_EQ(t.ValorDocumento, 1000000);
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, u"12345678901234"_qs);
    EXPECT_EQ(t.Sacado.Nome, u"JOAO DA SILVA"_qs);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    // The SIGCB header's payee code, in eight digits, with the digit computed.
    EXPECT_EQ(t.Cedente().CodigoCedente, u"00123456"_qs);
    EXPECT_EQ(t.Cedente().DigitoCodigoCedente, u"0"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"00123456"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"0"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"01234"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoAgencia, u"5"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"104"_qs);
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorAbatimento, 100000);
    EXPECT_EQ(t.ValorPago, 996500);   // the segment U's
    EXPECT_EQ(t.ValorOutrasDespesas, 10000);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 15));
}

// The kind of header decides where the payee code comes from. In the first case the 870 in front
// is dropped and eight digits are left; in the second, eleven digits without that prefix are kept
// whole. Both take the 3 at column 48 as their digit, while the third has its digit worked out.
TEST(Banco104Retorno240, PayeeCodes)
{
    const struct
    {
        QString header;
        QString codigo;
        QString digito;
    } cases[] = {
        {headerSicob(u"870"_qs + u"00004567"_qs), u"00004567"_qs, u"3"_qs},
        {headerSicob(u"12345678901"_qs), u"12345678901"_qs, u"3"_qs},
        {headerSigcb(), u"00123456"_qs, u"0"_qs},
    };
    for (const auto &c : cases) {
        TgbLoteCobranca l;
        fixtures::banco("104").LerRetorno(l, {c.header, headerLote(), segmentoT(u"02"_qs), kTrailerLote, kTrailerArquivo});
        // A fatal check, since the lines below index the first title and must not run on an empty
        // list.
        ASSERT_EQ(l.Titulos.size(), 1);
        EXPECT_EQ(l.Titulos[0].Cedente().CodigoCedente, c.codigo);
        EXPECT_EQ(l.Titulos[0].Cedente().DigitoCodigoCedente, c.digito);
    }
}

// A group of neither segment makes no title: the bank's routine appended an empty one for a
// segment Y, which a host would take for a title of the file.
TEST(Banco104Retorno240, GroupsAndOtherSegments)
{
    const QString y = sparse(240, {{1, u"10400013"_qs}, {14, u"Y"_qs}});
    TgbLoteCobranca l;
    // The segment Y parts the first T from the U. If it did not end the group, the U would fill in
    // the first title and two titles would come out instead of three. Blanks for the sequence and
    // zeros for the date are read as 0 and do not fail.
    ASSERT_TRUE(fixtures::banco("104").LerRetorno(l, {headerSigcb(), headerLote(sp(8), zs(8)), segmentoT(u"17"_qs), y,
                                                      segmentoU(), segmentoT(u"30"_qs, u"ab"_qs), kTrailerLote,
                                                      kTrailerArquivo}));
    EXPECT_EQ(l.DataArquivo, 0);
    EXPECT_EQ(l.SequenciaArquivo, 0);
    ASSERT_EQ(l.Titulos.size(), 3);
    EXPECT_EQ(l.Titulos[0].TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(l.Titulos[0].ValorPago, l.Titulos[0].ValorDocumento);   // no U: the document's amount
    EXPECT_TRUE(l.Titulos[1].NossoNumero.isEmpty());                   // a U alone
    // The payee of the header is filled in with a segment T, so a title made from a U alone has no
    // payee name.
    EXPECT_TRUE(l.Titulos[1].Cedente().Nome.isEmpty());
    EXPECT_EQ(l.Titulos[1].ValorPago, 996500);
    EXPECT_EQ(l.Titulos[2].TipoOcorrencia, toRetornoRegistroRecusado);
    // With 240 columns the code stays in MotivoRejeicaoComando and its text goes to
    // DescricaoMotivoRejeicaoComando. Letters are valid codes here.
    EXPECT_EQ(l.Titulos[2].MotivoRejeicaoComando, u"ab"_qs);
    EXPECT_EQ(l.Titulos[2].DescricaoMotivoRejeicaoComando, u"Cod Desconto Obrigatório p/ Cód Mov = 7"_qs);

    // The same lot is read into again: the three titles from before must be gone, and the sequence
    // goes from 0 to 42. A lot with both trailers and no segment is a valid file without titles.
    ASSERT_TRUE(fixtures::banco("104").LerRetorno(l, {headerSigcb(), headerLote(), kTrailerLote, kTrailerArquivo}));
    EXPECT_TRUE(l.Titulos.isEmpty());
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);
    EXPECT_EQ(l.SequenciaArquivo, 42);
}

TEST(Banco104Retorno240, MotivesAndFailures)
{
    // A code without a text of its own falls back to the code and "Outros motivos". The motive is
    // not converted to a number in this layout, so "//" gets the fallback too where a conversion
    // would fail.
    const struct
    {
        QString motivo;
        QString texto;
    } cases[] = {
        {u"45"_qs, u"45 - Nome do sacado nao informado"_qs},
        {u"04"_qs, u"04 - Outros motivos"_qs},
        {u"ZZ"_qs, u"Código Movimento Inválido p/ Segmento Y8"_qs},
        {u"//"_qs, u"// - Outros motivos"_qs},
        {u"00"_qs, u"00 - Outros motivos"_qs},
    };
    for (const auto &c : cases) {
        TgbLoteCobranca l;
        fixtures::banco("104").LerRetorno(l, {headerSigcb(), headerLote(), segmentoT(u"03"_qs, c.motivo), kTrailerLote, kTrailerArquivo});
        ASSERT_EQ(l.Titulos.size(), 1);
        EXPECT_EQ(l.Titulos[0].DescricaoMotivoRejeicaoComando, c.texto) << c.motivo.toStdString();
    }

    fixtures::falhasCabecalho240("104", headerSigcb(), headerLote());
    TgbLoteCobranca l;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { fixtures::banco("104").LerRetorno(l, linhas); }); };
    // Without the lot trailer three lines are left, and the read reports an empty return, whereas
    // the four lines of a lot without segments are accepted.
    EXPECT_EQ(ler({headerSigcb(), headerLote(), kTrailerArquivo}), u"O retorno está vazio. Não há dados para processar"_qs);
    EXPECT_EQ(ler({headerSigcb(), headerLote(), segmentoT(u"0x"_qs), kTrailerLote, kTrailerArquivo}), u"Erro na linha 3 do arquivo, posições 16 a 17: '0x' is not a valid integer value"_qs);
    EXPECT_EQ(ler({headerSigcb(), headerLote(u"0000004x"_qs), kTrailerLote, kTrailerArquivo}), u"Erro na linha 2 do arquivo, posições 184 a 191: '0000004x' is not a valid integer value"_qs);
}

// ---- CNAB400 ----

QString header400(const QString &data = u"150324"_qs)
{
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, u"104"_qs}, {95, data}, {390, u"00042"_qs},
                        {395, u"000001"_qs}});
}

QString detalhe400(const QString &ocorrencia, const QString &motivo = sp(3))
{
    // The shared fixture adds the amounts that esperarValoresRetorno400 checks later, so the two
    // must be changed together. The occurrence date, the 14th, and the credit date, the 16th,
    // differ so that a swap would be noticed.
    return fixtures::comValoresRetorno400(sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"1234"_qs}, {22, u"456789"_qs},
        {38, txt(u"NF-1001"_qs, 18)}, {59, u"000000000000123"_qs}, {80, motivo}, {107, u"14"_qs}, {109, ocorrencia},
        {111, u"140324"_qs}, {176, u"0000000000250"_qs}, {294, u"160324"_qs},
    }));
}

const QString kTrailer400 = sparse(400, {{1, u"9"_qs}});

TEST(Banco104Retorno400, Detail)
{
    TgbLoteCobranca l;
    ASSERT_TRUE(fixtures::banco("104").LerRetorno(l, {header400(), detalhe400(u"21"_qs), kTrailer400}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.SequenciaArquivo, 42);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"1234"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"456789"_qs);
    // The account is the six digits at column 22, and the title gets no digit for it.
    EXPECT_TRUE(t.Cedente().ContaBancaria().DigitoConta.isEmpty());
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"104"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.NumeroDocumento, txt(u"NF-1001"_qs, 18));
    EXPECT_EQ(t.NossoNumero, u"000000000000123"_qs);
    EXPECT_EQ(t.Carteira, u"14"_qs);
    EXPECT_EQ(t.OcorrenciaOriginal, u"21"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"Liquidação"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 16));
    fixtures::esperarValoresRetorno400(t);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_EQ(t.ValorOutrasDespesas, 0);
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
}

// Zeros or blanks for a date mean 0, no date. Two-digit years fall in either century: 311299 is
// day 36525, 31 December 1999, and 010105 is day 38353, 1 January 2005.
TEST(Banco104Retorno400, DatesMotivesAndSkippedLines)
{
    const struct
    {
        QString data;
        orv::DateTime esperada;
    } datas[] = {
        {zs(6), 0}, {sp(6), 0}, {u"311299"_qs, 36525}, {u"010105"_qs, 38353},
    };
    for (const auto &d : datas) {
        TgbLoteCobranca l;
        fixtures::banco("104").LerRetorno(l, {header400(d.data), detalhe400(u"06"_qs), kTrailer400});
        EXPECT_EQ(l.DataArquivo, d.esperada) << d.data.toStdString();
    }

    // The motive's text takes the place of the code; the next detail has none of it.
    const QString outro = sparse(400, {{1, u"5"_qs}, {109, u"xx"_qs}});
    TgbLoteCobranca l;
    // The "5" line has "xx" where a detail has its occurrence. It must be passed over before that
    // field is converted, or the whole read would fail.
    ASSERT_TRUE(fixtures::banco("104").LerRetorno(l, {header400(), detalhe400(u"99"_qs, u"045"_qs), outro,
                                                      detalhe400(u"06"_qs, u"045"_qs), detalhe400(u"99"_qs, u"077"_qs),
                                                      detalhe400(u"99"_qs, u"003"_qs), kTrailer400}));
    ASSERT_EQ(l.Titulos.size(), 4);   // the "5" line is skipped
    EXPECT_EQ(l.Titulos[0].TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(l.Titulos[0].MotivoRejeicaoComando, u"45 - Data de Vencimento com prazo mais de 1 ano"_qs);
    EXPECT_TRUE(l.Titulos[0].DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(l.Titulos[0].DescricaoOcorrenciaOriginal, u"Rejeição do Título – Cód. Rejeição informado nasPOS 80 a 82"_qs);
    // Occurrence 06 means changed data with 400 columns but a settlement with 240, so the two
    // layouts need separate tables. Its motive 045 is ignored, as this is no rejection.
    EXPECT_EQ(l.Titulos[1].TipoOcorrencia, toRetornoDadosAlterados);
    EXPECT_TRUE(l.Titulos[1].MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(l.Titulos[2].MotivoRejeicaoComando, u"77 - Alteracao de  Prazo  de  Devolução  Inválida"_qs);
    // A known motive is shown by its number, 045 as 45, while one without a text keeps the three
    // characters of the file.
    EXPECT_EQ(l.Titulos[3].MotivoRejeicaoComando, u"003 - Outros motivos"_qs);
}

TEST(Banco104Retorno400, TextsAndFailures)
{
    const TgbBancoModulo &b = fixtures::banco("104");
    const auto ocorrencia240 = b.texto(QLatin1StringView("VerificaOcorrenciaOriginal"));
    const auto ocorrencia400 = b.texto(QLatin1StringView("VerificaOcorrenciaOriginal400"));
    // Asking for the text of an unknown or non-numeric code gives an empty string. That is milder
    // than reading a file, where such an occurrence makes the read fail.
    for (const QString &semTexto : {u"  "_qs, u"07"_qs, u"AB"_qs})
        EXPECT_TRUE(ocorrencia240(semTexto).isEmpty()) << semTexto.toStdString();
    EXPECT_EQ(ocorrencia240(u"02"_qs), u"Entrada Confirmada"_qs);
    EXPECT_EQ(ocorrencia240(u"53"_qs), u"Título DDA recusado pela CIP"_qs);
    EXPECT_EQ(ocorrencia400(u"05"_qs), u"Vencimento Alterado 05"_qs);
    EXPECT_TRUE(ocorrencia400(u"13"_qs).isEmpty());

    TgbLoteCobranca l;
    l.NomeArquivo = u"RET104"_qs;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { b.LerRetorno(l, linhas); }); };
    EXPECT_EQ(ler({header400(), kTrailer400}), u"O retorno está vazio. Não há dados para processar"_qs);
    // QString counts from 0, so index 18 is column 19, the last letter of COBRANCA. Index 76 below
    // is likewise column 77, where the bank code starts.
    EXPECT_EQ(ler({header400().replace(18, 1, u"X"_qs), detalhe400(u"06"_qs), kTrailer400}),
              u"RET104 não é um arquivo de retorno de cobrança com layout CNAB400"_qs);
    EXPECT_EQ(ler({header400().replace(76, 3, u"151"_qs), detalhe400(u"06"_qs), kTrailer400}),
              u"Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"_qs);
    // Unlike the 240-column motive, this one is converted to a number for a rejection, so 0x5
    // fails. The trailing blank in the next occurrence, "2 ", is refused as well.
    EXPECT_EQ(ler({header400(), detalhe400(u"99"_qs, u"0x5"_qs), kTrailer400}), u"Erro na linha 2 do arquivo, posições 80 a 82: '0x5' is not a valid integer value"_qs);
    EXPECT_EQ(ler({header400(), detalhe400(u"2 "_qs), kTrailer400}), u"Erro na linha 2 do arquivo, posições 109 a 110: '2 ' is not a valid integer value"_qs);
    EXPECT_EQ(ler({QString(241, u' ')}), u"Tamanho de registro inválido: 241"_qs);
}

} // namespace
