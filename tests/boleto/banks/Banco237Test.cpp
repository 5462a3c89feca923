/*
 * Tests the module for bank 237: the rules for the printed slip, the writing of the 400-column
 * remittance and the reading of the bank's return. titulo() builds the title they start from, and
 * a test changes only the fields its case is about. Written lines are compared whole with golden
 * lines, or as a slice starting at a 1-based position. For the return, headerRetorno(), detalhe()
 * and kTrailer supply the input lines in file order, and LerRetorno fills a TgbLoteCobranca from
 * them. Failures are checked by their exact message, which fixtures::failure hands back.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabValues.h"

namespace {

using namespace golden;

const TgbBancoModulo &banco()
{
    return fixtures::banco("237");
}

TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"237"_qs, {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                               .agencia = u"1234"_qs,
                                               .digitoAgencia = u"5"_qs,
                                               .numero = u"7654321"_qs,
                                               .digito = u"0"_qs,
                                               .codigoCedente = u"4567890"_qs,
                                               .digitoCodigoCedente = u"1"_qs});
    t.Carteira = u"9"_qs;
    t.ValorDocumento = 15007500;   // 1500.75
    t.ValorMoraJuros = 5000;       // 0.50
    t.setInstrucoes({u"Não receber após vencimento"_qs, u"Multa de 2% após"_qs});
    return t;
}

TEST(Banco237, BoletoRules)
{
    // Modulo 11 with weights 2 to 7 over carteira (2) and nosso número (11): a remainder r
    // gives 11 - r, "P" for 1 and "0" for 0.
    const struct
    {
        const char16_t *carteira;
        const char16_t *nossoNumero;
        const char16_t *digito;
    } digitos[] = {{u"19", u"2", u"8"}, {u"9", u"123", u"9"}, {u"9", u"2", u"P"}, {u"9", u"7", u"0"},
                   // the last two places of the carteira and the last eleven of the number
                   {u"109", u"12345678901234", u"9"},
                   // blanks are trimmed; nothing is zeros
                   {u" 9", u"123 ", u"9"}, {u"", u"", u"0"}};
    // For 9 and 123 the digits are 09 00000000123. Weights run from the right: 3×2 + 2×3 + 1×4 =
    // 16, then the 9 falls on weight 7 and adds 63, total 79. 79 mod 11 is 2, so the digit is 9.
    // With number 2 the total is 67, remainder 1, hence P; with number 7 it is 77, remainder 0,
    // hence 0.
    for (const auto &d : digitos) {
        TgbTitulo t = titulo();
        t.Carteira = QString::fromUtf16(d.carteira);
        t.NossoNumero = QString::fromUtf16(d.nossoNumero);
        EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), QString::fromUtf16(d.digito)) << t.NossoNumero.toStdString();
    }

    // A letter in the number raises the integer conversion error; it is neither skipped nor
    // counted as zero.
    TgbTitulo letra = titulo();
    letra.NossoNumero = u"12A"_qs;
    EXPECT_EQ(fixtures::failure([&] { banco().CalcularDigitoNossoNumero(letra); }),
              u"'A' is not a valid integer value"_qs);

    TgbTitulo t = titulo();
    t.NossoNumero = u"12345"_qs;
    // Agency 1234, carteira 09, number 00000012345, account 7654321 and a closing 0: 4 + 2 + 11 +
    // 7 + 1 = 25 digits. The check digit of the number, 8 for 12345, is not part of it.
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(t), u"1234090000001234576543210"_qs);

    QString agencia, nosso, carteira, especie;
    banco().FormatarBoleto(titulo(), agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"1234-5/7654321-0"_qs);
    // The carteira is printed with three places, although only two enter the check digit and the
    // free field.
    EXPECT_EQ(nosso, u"009/00000000123-9"_qs);
    EXPECT_EQ(carteira, u"009"_qs);
    EXPECT_EQ(especie, u"DM"_qs);
    TgbTitulo servico = titulo();
    servico.EspecieDocumento = edDuplicataServico;
    banco().FormatarBoleto(servico, agencia, nosso, carteira, especie);
    EXPECT_EQ(especie, u"DS"_qs);
    // especie still holds DS from the call before, so an empty result shows that the output is
    // overwritten even for a type that has no abbreviation here.
    servico.EspecieDocumento = edRecibo;
    banco().FormatarBoleto(servico, agencia, nosso, carteira, especie);
    EXPECT_TRUE(especie.isEmpty());
}

// Fills positions 47 to 76 in both directions: expected in the remittance header and fed in
// through the return header.
const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

TEST(Banco237Remessa, HeaderDetailTrailer)
{
    TgbLoteCobranca l = fixtures::lote400({titulo()});
    // The list starts with a stale entry; a size of 3 afterwards shows that GerarRemessa drops old
    // content instead of appending to it.
    QStringList remessa{u"old"_qs};
    ASSERT_TRUE(banco().GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 3);

    // The pairs are position and text, and a field starts where the one before it ends: 12 + 15 =
    // 27, 27 + 20 = 47. If one width changes, the later positions must move with it. Position 27
    // holds codigoCedente and its digit joined, 4567890 and 1.
    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA01"_qs}, {12, txt(u"COBRANCA"_qs, 15)}, {27, num(u"45678901"_qs, 20)}, {47, kNome},
        {77, u"237"_qs}, {80, txt(u"BRADESCO"_qs, 15)}, {95, u"290224"_qs}, {101, sp(8)}, {109, u"MX"_qs},
        {111, u"0000007"_qs}, {118, sp(277)}, {395, u"000001"_qs},
    })));
    // The interest at 161 is 0.50 % of 1500.75, which is 750.375 cents, written as 750. The
    // address at 275 is one text cut at 40 places, so the city ends at SAO PA. Both instructions
    // share the 60 places at 335, in capitals without accents, with two blanks between them.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, zs(19)}, {21, u"0"_qs}, {22, u"009"_qs}, {25, u"01234"_qs}, {30, u"7654321"_qs},
        {37, u"0"_qs}, {38, txt(u"SEU-1"_qs, 25)}, {63, u"000"_qs}, {66, u"00000"_qs}, {71, u"00000000123"_qs},
        {82, u"9"_qs}, {83, zs(10)}, {93, u"2N"_qs}, {95, sp(11)}, {106, u"2"_qs}, {107, sp(2)}, {109, u"01"_qs},
        {111, txt(u"SEU-1"_qs, 10)}, {121, u"290224"_qs}, {127, u"0000000150075"_qs}, {140, u"000"_qs},
        {143, u"00000"_qs}, {148, u"05"_qs}, {150, u"N"_qs}, {151, u"010124"_qs}, {157, u"00"_qs}, {159, u"00"_qs},
        // 1500.75 × 0.50, rounded.
        {161, num(u"750"_qs, 13)}, {174, u"000000"_qs}, {180, zs(13)}, {193, zs(13)}, {206, zs(13)},
        {219, u"01"_qs}, {221, u"00012345678901"_qs}, {235, txt(u"JOAO DA SILVA"_qs, 40)},
        {275, u"RUA DAS FLORES 100 APTO 12 CENTRO SAO PA"_qs}, {315, sp(12)}, {327, u"01310100"_qs},
        {335, txt(u"NAO RECEBER APOS VENCIMENTO  MULTA DE 2% APOS"_qs, 60)}, {395, u"000002"_qs},
    })));
    EXPECT_TRUE(sameLine(remessa[2], line(400, {{1, u"9"_qs}, {2, sp(393)}, {395, u"000003"_qs}})));
}

TEST(Banco237Remessa, DetailVariants)
{
    // A case gives its name, an edit of the title, a 1-based position and the text expected there.
    // A fine of 2 % gives a 2 and then 0200, the rate with two decimals. Protest gives 06 and the
    // days after the due date, or zeros when there are none. When the bank issues the slip, number
    // and digit turn to zeros and position 93 changes from 2 to 1.
    fixtures::verificarDetalhes("237", titulo(), {
        {"bank issues: no nosso número", [](TgbTitulo &t) { t.EmissaoBoleto = ebBancoEmite; }, 71, u"00000000000000000000001N"},
        {"digit P", [](TgbTitulo &t) { t.NossoNumero = u"2"_qs; }, 71, u"00000000002P"},
        {"a nosso número of more digits: the last eleven", [](TgbTitulo &t) {
             t.Carteira = u"109"_qs;
             t.NossoNumero = u"12345678901234"_qs;
         }, 71, u"456789012349"},
        {"fine of 2 %", [](TgbTitulo &t) { t.ValorMoraMulta = 20000; }, 66, u"20200"},
        {"protest 15 days after the due date", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento + 15; }, 157, u"0615"},
        {"protest on the due date", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento; }, 157, u"0000"},
        {"service invoice", [](TgbTitulo &t) { t.EspecieDocumento = edDuplicataServico; }, 148, u"12N"},
        {"discount", [](TgbTitulo &t) {
             t.DataDesconto = fixtures::k29022024;
             t.ValorDesconto = 25000;
         }, 174, u"2902240000000000250"},
        {"company", [](TgbTitulo &t) { t.Sacado.TipoInscricao = tiPessoaJuridica; }, 219, u"02"},
        {"other", [](TgbTitulo &t) { t.Sacado.TipoInscricao = tiOutro; }, 219, u"03"},
        {"no instructions", [](TgbTitulo &t) { t.setInstrucoes({}); }, 335, u"          "},
    });

    // Two titles: header 1, details 2 and 3, trailer 4.
    TgbLoteCobranca dois = fixtures::lote400({titulo(), titulo()});
    QStringList remessa;
    ASSERT_TRUE(banco().GerarRemessa(dois, remessa));
    ASSERT_EQ(remessa.size(), 4);
    // The last six places count lines, not titles, so the second title moves the trailer from 3 to
    // 4.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(remessa[i].right(6), num(QString::number(i + 1), 6));
}

TEST(Banco237Remessa, OnlyCnab400)
{
    const auto gerar = [](TgbLoteCobranca &l, QStringList &remessa) {
        return fixtures::failure([&] { banco().GerarRemessa(l, remessa); });
    };
    QStringList remessa;
    TgbLoteCobranca cnab240 = fixtures::lote400({titulo()});
    cnab240.LayoutArquivo = laCNAB240;
    EXPECT_EQ(gerar(cnab240, remessa),
              u"A geração de arquivo de remessa para o BRADESCO não está está disponível para o layout laCNAB240"_qs);
    // The same batch with laInvalido gets another message: a known layout that this bank does not
    // write is told apart from an invalid one.
    cnab240.LayoutArquivo = laInvalido;
    EXPECT_EQ(gerar(cnab240, remessa), u"Layout de arquivo inválido. Diferente de laCNAB400"_qs);
}

// ---- return ----

QString headerRetorno()
{
    // The two-digit year 70 has to come out as 1970, and the file number 42 stands among blanks to
    // show that they are ignored.
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, u"237"_qs}, {95, u"150370"_qs},
                        {109, u"  42 "_qs}, {395, u"000001"_qs}});
}

// The arguments are the parts that steer the reading: occurrence at 109, motive at 319, credit
// date at 296. The amounts all differ, so a value read from a neighbouring field shows up in the
// test. The blanks before 200 at position 280 must be accepted.
QString detalhe(const QString &ocorrencia, const QString &motivo = u"00"_qs, const QString &credito = u"180324"_qs)
{
    return sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {22, u"009"_qs}, {25, u"01234"_qs},
        {30, u"7654321"_qs}, {37, u"0"_qs}, {38, txt(u"NF-1001"_qs, 25)}, {71, u"00000000123"_qs}, {109, ocorrencia},
        {111, u"140324"_qs}, {153, u"0000000150075"_qs}, {176, u"0000000000250"_qs}, {189, u"abc          "_qs},
        {215, u"0000000000300"_qs}, {228, u"0000000001000"_qs}, {241, u"0000000000500"_qs},
        {254, u"0000000149075"_qs}, {267, u"0000000000150"_qs}, {280, u"          200"_qs}, {296, credito},
        {319, motivo},
    });
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco237Retorno, DetailAndPix)
{
    TgbLoteCobranca l;
    // A whole payload, its CRC at the end: kept as read.
    const QString payload = u"00020101021226460014BR.GOV.BCB.PIX2524pix.bradesco.com.br/qr/a163040DA4"_qs;
    // The type 4 record belongs to the detail before it and adds no title of its own, so one title
    // results. The blank in front of the payload is gone from PixQRCode().
    ASSERT_TRUE(banco().LerRetorno(l, {headerRetorno(), detalhe(u"02"_qs), sparse(400, {{1, u"4"_qs}, {29, u" "_qs + payload}}), kTrailer}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(1970, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"237"_qs);
    // The name is taken from the header line and loses its padding, whereas NumeroDocumento below
    // keeps all its 25 places.
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"01234"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"7654321"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"0"_qs);
    EXPECT_EQ(t.NumeroDocumento, txt(u"NF-1001"_qs, 25));
    EXPECT_EQ(t.NossoNumero, u"00000000123"_qs);
    EXPECT_EQ(t.Carteira, u"009"_qs);
    EXPECT_EQ(t.OcorrenciaOriginal, u"02"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"02-Entrada Confirmada"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 18));
    // Cents in the file become four decimals: 150075 × 100 = 15007500.
    EXPECT_EQ(t.ValorDocumento, 15007500);
    EXPECT_EQ(t.ValorPago, 14907500);
    EXPECT_EQ(t.ValorIOF, 30000);
    EXPECT_EQ(t.ValorAbatimento, 100000);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    EXPECT_EQ(t.ValorOutrosCreditos, 20000);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_EQ(t.ValorOutrasDespesas, 0);   // not a number
    EXPECT_EQ(t.PixQRCode(), payload);
}

TEST(Banco237Retorno, OccurrencesAndMotives)
{
    TgbLoteCobranca l;
    // Titles come out in the order of their details, so the indexes below follow these lines. The
    // motive xx under 07 and 05 is no number and would stop the reading if it were parsed there.
    ASSERT_TRUE(banco().LerRetorno(l, {
        headerRetorno(),
        detalhe(u"03"_qs, u"99"_qs),
        detalhe(u"24"_qs, u"48"_qs),
        detalhe(u"32"_qs, u"75"_qs),
        detalhe(u"07"_qs, u"xx"_qs, u"000000"_qs),
        detalhe(u"05"_qs, u"xx"_qs, sp(6)),
        detalhe(u"06"_qs),
        sparse(400, {{1, u"4"_qs}, {29, u"not read: the title was paid"_qs}}),
        kTrailer,
    }));
    ASSERT_EQ(l.Titulos.size(), 6);
    EXPECT_EQ(l.Titulos[0].TipoOcorrencia, toRetornoRegistroRecusado);
    // Motive 99 puts its whole text in MotivoRejeicaoComando and leaves the description empty.
    // Motive 48, in the next title, keeps code and text in separate fields.
    EXPECT_EQ(l.Titulos[0].MotivoRejeicaoComando, u"99 - Outros motivos"_qs);
    EXPECT_TRUE(l.Titulos[0].DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(l.Titulos[1].DescricaoOcorrenciaOriginal, u"23-Entrada rejeitada por CEP Irregular"_qs);
    EXPECT_EQ(l.Titulos[1].MotivoRejeicaoComando, u"48"_qs);
    EXPECT_EQ(l.Titulos[1].DescricaoMotivoRejeicaoComando, u"48-CEP irregular"_qs);
    EXPECT_EQ(l.Titulos[2].TipoOcorrencia, toRetornoComandoRecusado);
    EXPECT_EQ(l.Titulos[2].DescricaoMotivoRejeicaoComando,
              u"75-Débito não agendado – Tipo de número de inscrição do debitado inválido"_qs);
    // Not refusals: the motive positions are not read; no credit date when it is zeros or blank.
    EXPECT_EQ(l.Titulos[3].TipoOcorrencia, toRetornoOutrasOcorrencias);
    EXPECT_TRUE(l.Titulos[3].DescricaoOcorrenciaOriginal.isEmpty());
    EXPECT_TRUE(l.Titulos[3].MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(l.Titulos[3].DataCredito, 0);
    EXPECT_EQ(l.Titulos[4].TipoOcorrencia, toRetornoOutrasOcorrencias);   // 05 is not this bank's
    EXPECT_EQ(l.Titulos[4].DataCredito, 0);
    EXPECT_EQ(l.Titulos[5].TipoOcorrencia, toRetornoLiquidado);
    // After a 02 the same kind of record does fill the payload, as DetailAndPix shows.
    EXPECT_TRUE(l.Titulos[5].PixQRCode().isEmpty());
}

TEST(Banco237Retorno, Failures)
{
    TgbLoteCobranca l;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { banco().LerRetorno(l, linhas); }); };

    // A damaged detail stops the reading; the titles before it stay.
    EXPECT_EQ(ler({headerRetorno(), detalhe(u"02"_qs), detalhe(u"  "_qs), kTrailer}), u"Erro na linha 3 do arquivo, posições 109 a 110: '  ' is not a valid integer value"_qs);
    EXPECT_EQ(l.Titulos.size(), 1);
    // 03 is a refusal, so its motive is parsed and A1 fails.
    EXPECT_EQ(ler({headerRetorno(), detalhe(u"03"_qs, u"A1"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 319 a 320: 'A1' is not a valid integer value"_qs);
    // 31 February has six good digits but is no calendar date, so it fails instead of giving an
    // empty credit date as zeros do.
    EXPECT_EQ(ler({headerRetorno(), detalhe(u"06"_qs, u"00"_qs, u"310224"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 296 a 301: Invalid argument to date encode"_qs);
}

} // namespace
