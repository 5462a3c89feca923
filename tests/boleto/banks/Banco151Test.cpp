/*
 * Bank 151's boleto texts and barcode field are checked first, then its refusal to write
 * remittances, then the reading of its 240-column return files. Tests of the first group change a
 * small title built by titulo() and pass it to the bank's module; the return tests build lines at
 * one-based columns and compare the titles that LerRetorno leaves in the lot. A 400-column return
 * is recognized but not read: the call gives false and leaves no titles.
 */
#include "BankFixtures.h"
#include "GoldenLine.h"

#include <CnabValues.h>

namespace {

using namespace golden;

// Branch and account are given without leading zeros, so the tests also cover the padding: 123
// becomes 0123 and 456789 becomes 0456789. The payee is a person, which gives modality 01.
TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"151"_qs);
    t.editarCedente().TipoInscricao = tiPessoaFisica;
    t.editarCedente().editarContaBancaria().CodigoAgencia = u"123"_qs;
    t.editarCedente().editarContaBancaria().NumeroConta = u"456789"_qs;
    t.editarCedente().editarContaBancaria().DigitoConta = u"5"_qs;
    t.NossoNumero = u"1234567"_qs;
    return t;
}

TEST(Banco151, BoletoRules)
{
    const TgbBancoModulo &b = fixtures::banco("151");
    EXPECT_EQ(b.GetNomeBanco(), u"Nossa Caixa"_qs);
    // 0123 01 0456789 5 99 1234567 weighted by 31973197319731319731973: 421.
    TgbTitulo t = titulo();
    // The sum 421 ends in 1, and 10 less 1 gives the digit 9.
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"9"_qs);
    // The 25 characters are 99, the number 1234567, branch 0123, modality 1, account 456789, bank
    // 151 and two check digits. Doubling every other digit from the right and adding the digits of
    // the products gives 103, which agrees with the 7. Weights 2 to 7 from the right, over those
    // 23 digits and the 7, give 511, which leaves 5 when divided by 11 and agrees with the 6.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), u"99123456701231456789151"_qs + u"7"_qs + u"6"_qs);

    // A company: modality 04, and "4" in the barcode.
    TgbTitulo empresa = titulo();
    empresa.editarCedente().TipoInscricao = tiPessoaJuridica;
    // Index 13 comes after the 99, the seven digits of the number and the four of the branch, so
    // this is the modality.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(empresa).mid(13, 1), u"4"_qs);
    QString agencia, nosso, carteira, especie;
    b.FormatarBoleto(empresa, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"0123 04 0456789 5"_qs);

    // The four strings are results and are overwritten by each call. The title changes too: the
    // call sets the place of payment and the instruction checked below.
    b.FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"0123 01 0456789 5"_qs);
    EXPECT_EQ(nosso, u"991234567 9"_qs);
    EXPECT_EQ(carteira, u"CIDENT"_qs);
    EXPECT_EQ(especie, u"DM"_qs);
    EXPECT_EQ(t.LocalPagamento(), u"PAGUE PREFERENCIALMENTE NO BANCO NOSSA CAIXA S.A."_qs);
    const QString instrucao = u"TEXTO E EMISSÃO DO BOLETO DE RESPONSABILIDADE DO CEDENTE"_qs;
    EXPECT_EQ(t.Instrucoes(), QStringList{instrucao});

    // Formatted again, the title keeps one line of it, before the ones it had.
    TgbTitulo comInstrucoes = titulo();
    comInstrucoes.setInstrucoes({u"Não receber após o vencimento"_qs});
    b.FormatarBoleto(comInstrucoes, agencia, nosso, carteira, especie);
    b.FormatarBoleto(comInstrucoes, agencia, nosso, carteira, especie);
    EXPECT_EQ(comInstrucoes.Instrucoes(), (QStringList{instrucao, u"Não receber após o vencimento"_qs}));

    // The list must hold pairs of one type, which is why the last one spells out QString(). A
    // cheque has no code with this bank and gives an empty text.
    for (const auto &[tipo, codigo] : {std::pair{edAluguel, u"AL"_qs}, std::pair{edContribuicaoConfederativa, u"CC"_qs},
                                       std::pair{edFatura, u"FT"_qs}, std::pair{edNotaPromissoriaRural, u"NPR"_qs},
                                       std::pair{edCheque, QString()}}) {
        TgbTitulo k = titulo();
        k.EspecieDocumento = tipo;
        b.FormatarBoleto(k, agencia, nosso, carteira, especie);
        EXPECT_EQ(especie, codigo);
    }
}

// The refusal must come before anything is written, so the line already in the list has to be
// there unchanged, and alone, after the failure.
TEST(Banco151, NoRemittance)
{
    TgbLoteCobranca l;
    l.Titulos = {titulo()};
    QStringList remessa{u"antes"_qs};
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("151").GerarRemessa(l, remessa); }),
              u"Geração de arquivo remessa não está disponível para o banco 151 - Nossa Caixa"_qs);
    EXPECT_EQ(remessa, QStringList{u"antes"_qs});
}

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

QString headerArquivo()
{
    // The twelve digits at column 59 are the account and the 5 at column 71 its digit. The title
    // takes both for the payee code as well, so CodigoCedente and NumeroConta are expected to be
    // equal.
    return sparse(240, {{1, u"151"_qs}, {4, u"0000"_qs}, {8, u"0"_qs}, {18, u"2"_qs}, {19, u"12345678000190"_qs},
                        {53, u"00123"_qs}, {58, u"4"_qs}, {59, u"000000456789"_qs}, {71, u"5"_qs}, {73, kNome},
                        {143, u"2"_qs}});
}

QString headerLote(const QString &sequencia = u"00000042"_qs, const QString &data = u"15032024"_qs)
{
    return sparse(240, {{1, u"1510001"_qs}, {8, u"1"_qs}, {9, u"T01"_qs}, {184, sequencia}, {192, data}});
}

QString segmentoT(const QString &ocorrencia, const QString &motivo = sp(10))
{
    // The columns are not those of bank 104: the due date starts at 72, the amount at 80, and the
    // motive takes ten columns from 226. Lines of one bank can't stand in for the other's.
    return sparse(240, {{1, u"15100013"_qs}, {9, u"00001"_qs}, {14, u"T"_qs}, {16, ocorrencia}, {49, u"1234567"_qs},
                        {59, txt(u"SEU-1"_qs, 13)}, {72, u"29022024"_qs}, {80, u"000000000010000"_qs}, {131, u"1"_qs},
                        {132, u"000012345678901"_qs}, {147, txt(u"JOAO DA SILVA"_qs, 40)},
                        {210, u"000000000000250"_qs}, {226, motivo}});
}

QString segmentoU()
{
    // The first three amounts are 15 digits wide but start 16 columns apart, at 18, 34 and 50. The
    // zeros at column 149 stand for a missing credit date and must give 0.
    return sparse(240, {{1, u"15100013"_qs}, {9, u"00002"_qs}, {14, u"U"_qs}, {18, u"000000000000150"_qs},
                        {34, u"000000000000500"_qs}, {50, u"000000000001000"_qs}, {65, zs(15)},
                        {111, u"     0000000100"_qs}, {126, u"000000000000300"_qs}, {141, u"14032024"_qs},
                        {149, zs(8)}});
}

const QString kTrailerLote = sparse(240, {{1, u"15100015"_qs}});
const QString kTrailerArquivo = sparse(240, {{1, u"15199999"_qs}});

TEST(Banco151Retorno, SegmentsTAndU)
{
    TgbLoteCobranca l;
    ASSERT_TRUE(fixtures::banco("151").LerRetorno(l, {headerArquivo(), headerLote(), segmentoT(u"06"_qs), segmentoU(),
                                                      kTrailerLote, kTrailerArquivo}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs);
    // This bank gives no text for the occurrence, though its type is recognized.
    EXPECT_TRUE(t.DescricaoOcorrenciaOriginal.isEmpty());
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero, u"1234567"_qs);
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 13));
    EXPECT_EQ(t.DataVencimento, fixtures::k29022024);
    EXPECT_EQ(t.ValorDocumento, 1000000);
    EXPECT_EQ(t.ValorPago, 1000000);   // the segment U leaves it
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, u"000012345678901"_qs);
    EXPECT_EQ(t.Sacado.Nome, u"JOAO DA SILVA"_qs);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"151"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"00123"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoAgencia, u"4"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"000000456789"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"5"_qs);
    EXPECT_EQ(t.Cedente().CodigoCedente, u"000000456789"_qs);
    EXPECT_EQ(t.Cedente().DigitoCodigoCedente, u"5"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorAbatimento, 100000);
    EXPECT_EQ(t.ValorIOF, 0);
    EXPECT_EQ(t.ValorOutrasDespesas, 10000);
    // The 300 cents at column 126 come back as 30000, apart from the 100 at column 111, which goes
    // to ValorOutrasDespesas.
    EXPECT_EQ(t.ValorOutrosCreditos, 30000);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, 0);
}

TEST(Banco151Retorno, GroupsMotivesAndLayouts)
{
    TgbLoteCobranca l;
    // Occurrence 02 has no U, 03 has one, and 26 follows the line Y. The U must go to the T just
    // before it, so the 15000 of interest is expected in the second title and not in the first.
    ASSERT_TRUE(fixtures::banco("151").LerRetorno(l, {headerArquivo(), headerLote(zs(8), zs(8)), segmentoT(u"02"_qs),
                                                      segmentoT(u"03"_qs, u"0000000045"_qs), segmentoU(),
                                                      sparse(240, {{1, u"15100013"_qs}, {14, u"Y"_qs}}),
                                                      segmentoT(u"26"_qs, u"0000000004"_qs), kTrailerLote,
                                                      kTrailerArquivo}));
    EXPECT_EQ(l.DataArquivo, 0);
    EXPECT_EQ(l.SequenciaArquivo, 0);
    ASSERT_EQ(l.Titulos.size(), 3);   // the line Y makes no title
    EXPECT_EQ(l.Titulos[0].ValorMoraJuros, 0);   // the next T starts a title of its own
    EXPECT_EQ(l.Titulos[1].TipoOcorrencia, toRetornoRegistroRecusado);
    // The ten digits are converted, so 0000000045 is found as 45. The text replaces the code in
    // this field and the description stays empty; a motive without a text, 0000000004 below, keeps
    // its ten digits.
    EXPECT_EQ(l.Titulos[1].MotivoRejeicaoComando, u"45 - Nome do sacado nao informado"_qs);
    EXPECT_TRUE(l.Titulos[1].DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(l.Titulos[1].ValorMoraJuros, 15000);
    EXPECT_EQ(l.Titulos[2].TipoOcorrencia, toRetornoComandoRecusado);
    EXPECT_EQ(l.Titulos[2].MotivoRejeicaoComando, u"0000000004 - Outros motivos"_qs);

    QStringList retorno400{QString(400, u' '), QString(400, u'9')};
    // No failure is raised here, so a caller has to look at the result. The titles of the read
    // before must be gone even though nothing was read.
    EXPECT_FALSE(fixtures::banco("151").LerRetorno(l, retorno400));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_TRUE(l.Titulos.isEmpty());

    fixtures::falhasCabecalho240("151", headerArquivo(), headerLote());
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { fixtures::banco("151").LerRetorno(l, linhas); }); };
    // The x makes the motive fail as a number, and the message names its ten columns and the line
    // counted from 1.
    EXPECT_EQ(ler({headerArquivo(), headerLote(), segmentoT(u"03"_qs, u"00000000x5"_qs), kTrailerLote, kTrailerArquivo}),
              u"Erro na linha 3 do arquivo, posições 226 a 235: '00000000x5' is not a valid integer value"_qs);
    EXPECT_EQ(ler({headerArquivo(), headerLote(), kTrailerArquivo}), u"O retorno está vazio. Não há dados para processar"_qs);
    EXPECT_EQ(ler({QString(239, u' ')}), u"Tamanho de registro inválido: 239"_qs);
    // Calling the 240-column reader by name skips the choice by record length, so it has to refuse
    // the 400-column lines itself. The list is doubled to four lines, as a shorter file can be
    // reported as empty instead.
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("151").leitor(QLatin1StringView("LerRetornoCNAB240"))(l, retorno400 + retorno400); }),
              u"Tamanho de registro diferente de 240 bytes. Tamanho = 400 bytes"_qs);
}

} // namespace
