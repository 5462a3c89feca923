/*
 * Checks the module for bank 041 through what it gives out: control digits, barcode field, printed
 * texts, remittance lines and the titles read from a return file. A base title is built afresh and
 * changed in the few fields a case is about. Expected remittance lines are laid out by 1-based
 * column, and return files are made the same way, as a header, details and a trailer, then read
 * into a lote. Amounts are held with four decimals and go into the file in cents, so 15007500 is
 * written as 150075.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabValues.h"
#include "boleto/core/Relogio.h"

namespace {

using namespace golden;

const TgbBancoModulo &banco()
{
    return fixtures::banco("041");
}

// Returned by value, so a test may change its title without touching the next one. The expected
// texts below follow from these values: the payee 1234567 with digit 8 becomes 012345678, for
// example, so a change here moves expectations in several tests.
TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"041"_qs, {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                               .agencia = u"1234"_qs,
                                               .digitoAgencia = u"5"_qs,
                                               .codigoCedente = u"1234567"_qs,
                                               .digitoCodigoCedente = u"8"_qs});
    t.NossoNumero = u"12345"_qs;
    t.ValorDocumento = 15007500;   // 1500.75
    t.ValorMoraJuros = 5000;       // 0.50
    t.setInstrucoes({u"Não receber após vencimento"_qs, u"Multa de 2% após"_qs});
    return t;
}

// Two control digits: D1 by modulo 10, D2 by modulo 11 (weights 2 to 7) of the digits and D1;
// a remainder of 1 raises D1 and D2 is computed again.
TEST(Banco041, BoletoRules)
{
    // Traced for 00012345: modulo 10, weights 2 and 1 from the right, sums 1+4+6+2+2 = 15, so D1
    // is 5. Modulo 11 over 000123455 sums 10+15+16+15+12+7 = 75, remainder 9, and 11 - 9 gives D2
    // 2. For 16, D1 6 sums to 34, remainder 1; D1 7 sums to 36, remainder 3, which gives 8. For
    // 123 the sums 10 and 22 divide evenly and both digits are 0.
    const struct
    {
        const char16_t *nossoNumero;
        const char16_t *digitos;
    } casos[] = {
        {u"12345", u"52"},   // 00012345
        {u"16", u"78"},      // D1 6 gives a remainder of 1: D1 becomes 7
        {u"123", u"00"},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo();
        t.NossoNumero = QString::fromUtf16(c.nossoNumero);
        EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), QString::fromUtf16(c.digitos)) << t.NossoNumero.toStdString();
    }

    // Agency 11025 and payee 12345678 lose their last digit; a four-digit agency is first
    // formatted to five, so 1102 gives 0110.
    TgbTitulo t = titulo();
    t.editarCedente().editarContaBancaria().CodigoAgencia = u"11025"_qs;
    t.editarCedente().CodigoCedente = u"12345678"_qs;
    t.NossoNumero = u"1"_qs;
    // The first 23 characters end in the fixed 40, and the last two are control digits over those
    // 23, found as for the nosso número. Here the modulo 10 sum is 42, which gives 8, and the
    // modulo 11 sum is 196, remainder 9, which gives 2.
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(t), u"2"_qs + u"1"_qs + u"1102"_qs + u"1234567"_qs + u"00000001"_qs + u"40"_qs + u"82"_qs);
    t.editarCedente().editarContaBancaria().CodigoAgencia = u"1102"_qs;
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(t).mid(2, 4), u"0110"_qs);

    // The carteira starts with a value, so the empty result below proves that FormatarBoleto
    // overwrites it.
    QString agencia, nosso, carteira = u"x"_qs, especie;
    banco().FormatarBoleto(titulo(), agencia, nosso, carteira, especie);
    // The agency 1234 padded to 01234 and its digit 5 make 012345, with the hyphen after the
    // fourth character. The payee and its digit are padded to nine.
    EXPECT_EQ(agencia, u"0123-45/012345678"_qs);
    EXPECT_EQ(nosso, u"00012345-52"_qs);
    EXPECT_TRUE(carteira.isEmpty());
    EXPECT_EQ(especie, u"DM"_qs);
}

// The remittance header carries the name padded with blanks to the 30 columns 47 to 76; the return
// tests expect it back without them.
const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

TEST(Banco041Remessa, HeaderDetailTrailer)
{
    // Noon of 15/03/2024, the half being half a day. The clock has to be fixed before GerarRemessa
    // runs, or the date at 95 would follow the day of the run.
    const orv::cnab::RelogioFixo hoje(orv::cnab::encodeDate(2024, 3, 15) + 0.5);
    TgbLoteCobranca l = fixtures::lote400({titulo()});
    // The leftover entry shows that the list is replaced, not added to: three lines come out, not
    // four.
    QStringList remessa{u"old"_qs};
    ASSERT_TRUE(banco().GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 3);

    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA"_qs}, {10, sp(17)}, {27, u"1234"_qs}, {31, u"012345678"_qs}, {40, sp(7)}, {47, kNome},
        {77, u"041BANRISUL"_qs}, {88, sp(7)}, {95, u"150324"_qs}, {101, sp(294)}, {395, u"000001"_qs},
    })));
    // The fields meet without a gap, each position being the one before plus its width, as 63 + 10
    // = 73, so a widened field moves those after it. The 750 at 162 matches 0.50 % of 1500.75,
    // that is 7.50375, in whole cents.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, sp(16)}, {18, u"1234"_qs}, {22, u"012345678"_qs}, {31, sp(7)},
        {38, num(u"NF-1001"_qs, 25)}, {63, u"0001234552"_qs},
        // The instruction lines, their line break as two blanks, cut to 32.
        {73, u"NAO RECEBER APOS VENCIMENTO  MUL"_qs}, {105, sp(3)}, {108, u"1"_qs}, {109, u"01"_qs},
        {111, txt(u"SEU-1"_qs, 10)}, {121, u"290224"_qs}, {127, u"0000000150075"_qs}, {140, u"041"_qs},
        {143, sp(5)}, {148, u"08"_qs}, {150, u"N"_qs}, {151, u"010124"_qs}, {157, u"23"_qs}, {159, sp(2)},
        {161, u"0"_qs}, {162, num(u"750"_qs, 12)}, {174, u"000000"_qs}, {180, zs(13)}, {193, zs(26)},
        {219, u"01"_qs}, {221, u"00012345678901"_qs}, {235, txt(u"JOAO DA SILVA"_qs, 35)}, {270, sp(5)},
        {275, txt(u"RUA DAS FLORES 100 APTO 12 CENTRO"_qs, 40)}, {315, sp(7)}, {322, sp(5)},
        {327, u"01310100"_qs}, {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs}, {352, sp(18)}, {370, sp(2)},
        {372, sp(23)}, {395, u"000002"_qs},
    })));
    EXPECT_TRUE(sameLine(remessa[2], line(400, {
        {1, u"9"_qs}, {2, sp(26)}, {28, u"0000000150075"_qs}, {41, sp(354)}, {395, u"000003"_qs},
    })));
}

TEST(Banco041Remessa, DetailVariants)
{
    // A row gives its name, a change to the title, a 1-based position and the text expected there.
    // Changes do not build up from row to row: the fine alone gives 18 at 157, although earlier
    // rows set a protest, which would win and give 09.
    fixtures::verificarDetalhes("041", titulo(), {
        {"protest 10 days after the due date", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento + 10; }, 157, u"09"},
        {"protest days", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento + 10; }, 370, u"10"},
        {"a fine: instruction", [](TgbTitulo &t) { t.ValorMoraMulta = 20000; }, 157, u"18"},
        {"a fine of 2 % in tenths", [](TgbTitulo &t) { t.ValorMoraMulta = 20000; }, 322, u"02000"},
        {"a fine, no protest", [](TgbTitulo &t) { t.ValorMoraMulta = 20000; }, 370, u"  "},
        {"protest and fine", [](TgbTitulo &t) {
             t.ValorMoraMulta = 20000;
             t.DataProtesto = t.DataVencimento + 5;
         }, 157, u"09"},
        {"bank issues", [](TgbTitulo &t) { t.EmissaoBoleto = ebBancoEmite; }, 148, u"06"},
        {"CEP of five digits", [](TgbTitulo &t) { t.Sacado.Endereco.setCEP(u"12345"_qs); }, 327, u"12345000"},
        {"company", [](TgbTitulo &t) { t.Sacado.TipoInscricao = tiPessoaJuridica; }, 219, u"02"},
        {"other", [](TgbTitulo &t) { t.Sacado.TipoInscricao = tiOutro; }, 219, u"99"},
        {"discount", [](TgbTitulo &t) {
             // The expected text spans two fields, the date 290224 at 174 and thirteen digits at
             // 180, where 2.50 is 250 cents.
             t.DataDesconto = fixtures::k29022024;
             t.ValorDesconto = 25000;
         }, 174, u"2902240000000000250"},
    });

    // The trailer counts the titles and adds up their amounts.
    TgbTitulo segundo = titulo();
    segundo.ValorDocumento = 250000;   // 25.00
    TgbLoteCobranca dois = fixtures::lote400({titulo(), segundo});
    QStringList remessa;
    ASSERT_TRUE(banco().GerarRemessa(dois, remessa));
    ASSERT_EQ(remessa.size(), 4);
    EXPECT_EQ(remessa[2].right(6), u"000003"_qs);
    // mid counts from 0, so 27 is position 28. The sum is 15007500 + 250000 = 15257500, in cents
    // 152575. Line numbers run on from the header's 1, so the second detail is 3 and the trailer
    // 4.
    EXPECT_EQ(remessa[3].mid(27, 13), u"0000000152575"_qs);
    EXPECT_EQ(remessa[3].right(6), u"000004"_qs);
}

// 63-72: the nosso número and its two digits, whatever the width it comes in (a number of more
// than eight digits is written as such, its last ten characters); trimmed as a number on its own
// is, so that no blank stands between it and its digits. A number with another character is
// refused naming it.
TEST(Banco041Remessa, NossoNumeroAndItsDigits)
{
    // The control digits come from the last eight digits. For 123456789 these are 23456789 and
    // give 91; the whole number with them is 12345678991, whose last ten characters are
    // 2345678991. A missing number counts as zeros.
    fixtures::verificarDetalhes("041", titulo(), {
        {"eight digits", [](TgbTitulo &t) { t.NossoNumero = u"00000123"_qs; }, 63, u"0000012300"},
        {"remainder 1", [](TgbTitulo &t) { t.NossoNumero = u"16"_qs; }, 63, u"0000001678"},
        {"none", [](TgbTitulo &t) { t.NossoNumero.clear(); }, 63, u"0000000000"},
        {"nine digits", [](TgbTitulo &t) { t.NossoNumero = u"123456789"_qs; }, 63, u"2345678991"},
        {"in blanks", [](TgbTitulo &t) { t.NossoNumero = u" 77 "_qs; }, 63, u"0000007781"},
    });
    TgbTitulo letra = titulo();
    letra.NossoNumero = u"1a"_qs;
    EXPECT_EQ(fixtures::falhaRemessa("041", letra), u"O valor \"1a\" do campo NossoNumero deve ter só dígitos"_qs);
}

// ---- return ----

QString headerRetorno()
{
    // The sequence stands behind blanks in the nine columns 386 to 394, so reading it as 42 also
    // shows that the blanks are skipped.
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, u"041"_qs}, {95, u"150324"_qs},
                        {386, u"      042"_qs}, {395, u"000001"_qs}});
}

// The defaults give a blank motive and a credit date, so a test passes just what its case changes.
// The amounts all differ, so one read from the wrong columns cannot match by chance. The one at
// 280 has blanks in place of leading zeros, which the reader must accept.
QString detalhe(const QString &ocorrencia, const QString &motivo = sp(2), const QString &credito = u"180324"_qs)
{
    return sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"1234"_qs}, {22, u"0012345"_qs}, {29, u"6"_qs},
        {63, u"00012345"_qs}, {108, u"1"_qs}, {109, ocorrencia}, {111, u"140324"_qs}, {127, txt(u"SEU-1"_qs, 10)},
        {153, u"0000000150075"_qs}, {176, u"0000000000250"_qs}, {189, u"0000000000100"_qs},
        {215, u"0000000000999"_qs}, {228, u"0000000001000"_qs}, {241, u"0000000000500"_qs},
        {254, u"0000000149075"_qs}, {267, u"0000000000150"_qs}, {280, u"          200"_qs}, {296, credito},
        {383, motivo},
    });
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco041Retorno, Details)
{
    TgbLoteCobranca l;
    ASSERT_TRUE(banco().LerRetorno(l, {headerRetorno(), detalhe(u"06"_qs), kTrailer}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    // ASSERT leaves the test when the count is wrong, before Titulos[0] would reach past the list.
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"041"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"1234"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"0012345"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"6"_qs);
    EXPECT_EQ(t.NossoNumero, u"00012345"_qs);
    // Both numbers come from the eight characters at 63.
    EXPECT_EQ(t.NumeroDocumento, u"00012345"_qs);
    EXPECT_EQ(t.Carteira, u"1"_qs);
    // Kept with the blanks of its ten columns, unlike the payee's name, which is trimmed.
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 10));
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"06-Liquidação  normal"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 18));
    EXPECT_EQ(t.ValorDocumento, 15007500);
    EXPECT_EQ(t.ValorPago, 14907500);
    EXPECT_EQ(t.ValorIOF, 10000);             // from 189-201, as the other expenses
    EXPECT_EQ(t.ValorOutrasDespesas, 10000);
    EXPECT_EQ(t.ValorAbatimento, 100000);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    EXPECT_EQ(t.ValorOutrosCreditos, 20000);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
}

// Each detail is a title of its own: a motive or a credit date never carries over.
TEST(Banco041Retorno, MotivesAndNothingLeftOver)
{
    TgbLoteCobranca l;
    // A motive is kept on the refusals, while the settled 06 drops its 99. A motive without a
    // known text keeps its code in front of "Outros motivos" and leaves the description empty. A
    // credit date of zeros or of blanks gives 0.
    ASSERT_TRUE(banco().LerRetorno(l, {
        headerRetorno(),
        detalhe(u"03"_qs, u"02"_qs),
        detalhe(u"06"_qs, u"99"_qs, u"000000"_qs),
        detalhe(u"24"_qs, u"99"_qs, sp(6)),
        detalhe(u"32"_qs, u"AB"_qs),
        detalhe(u"99"_qs, u"30"_qs),
        kTrailer,
    }));
    ASSERT_EQ(l.Titulos.size(), 5);
    EXPECT_EQ(l.Titulos[0].TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(l.Titulos[0].DescricaoMotivoRejeicaoComando,
              u"02–Agência/Conta/Número de Controle – Inválido Cobrança Partilhada"_qs);
    EXPECT_EQ(l.Titulos[1].TipoOcorrencia, toRetornoLiquidado);
    EXPECT_TRUE(l.Titulos[1].MotivoRejeicaoComando.isEmpty());
    EXPECT_TRUE(l.Titulos[1].DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(l.Titulos[1].DataCredito, 0);
    EXPECT_EQ(l.Titulos[2].DescricaoOcorrenciaOriginal, u"23-Entrada rejeitada por CEP Irregular"_qs);
    EXPECT_EQ(l.Titulos[2].TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(l.Titulos[2].MotivoRejeicaoComando, u"99 - Outros motivos"_qs);
    EXPECT_TRUE(l.Titulos[2].DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(l.Titulos[2].DataCredito, 0);
    EXPECT_EQ(l.Titulos[3].TipoOcorrencia, toRetornoComandoRecusado);
    EXPECT_EQ(l.Titulos[3].MotivoRejeicaoComando, u"AB - Outros motivos"_qs);   // no number: no failure
    EXPECT_TRUE(l.Titulos[4].DescricaoOcorrenciaOriginal.isEmpty());
    EXPECT_EQ(l.Titulos[4].TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(l.Titulos[4].DescricaoMotivoRejeicaoComando,
              u"30-Desconto a conceder não confere: Instrução de desconto inválida Taxa ou valor inválido"_qs);
}

TEST(Banco041Retorno, Failures)
{
    TgbLoteCobranca l;
    // Gives back the failure's text. The lote is held by reference, so what was read before the
    // failure can be looked at afterwards.
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { banco().LerRetorno(l, linhas); }); };
    // A sequence that is no number reads 0.
    ASSERT_TRUE(banco().LerRetorno(l, {headerRetorno().replace(385, 9, u"   abc   "_qs), kTrailer}));
    EXPECT_EQ(l.SequenciaArquivo, 0);
    EXPECT_TRUE(l.Titulos.isEmpty());

    EXPECT_EQ(ler({headerRetorno(), detalhe(u"02"_qs), detalhe(u"0x"_qs), kTrailer}), u"Erro na linha 3 do arquivo, posições 109 a 110: '0x' is not a valid integer value"_qs);
    EXPECT_EQ(l.Titulos.size(), 1);
    QString iof = detalhe(u"02"_qs);
    // Offset 188 is position 189, and 13 characters replace 13, so the later columns stay in
    // place. Amounts are digits without a separator, so the comma fails, and the message quotes
    // the field with its blanks.
    iof.replace(188, 13, u"12,50        "_qs);
    EXPECT_EQ(ler({headerRetorno(), iof, kTrailer}), u"Erro na linha 2 do arquivo, posições 189 a 201: '12,50        ' is not a valid floating point value"_qs);
}

} // namespace
