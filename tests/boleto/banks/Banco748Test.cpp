/*
 * Exercises the module of bank 748 in three areas: boleto calculations and printed fields, the
 * CNAB400 remittance it writes, and the CNAB400 return it reads. One sample title feeds the boleto
 * and remittance tests, which change their own copy of it. Written lines are compared with golden
 * lines laid out by 1-based column, while return files are put together from small record builders
 * and read into a batch. Titles hold amounts as integers with four decimals and the files carry
 * two, so 15007500 in a title is 150075 in a column. Failure tests also check what a stopped run
 * leaves behind.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"

namespace {

using namespace golden;
using orv::CodePair;

const TgbBancoModulo &banco()
{
    return fixtures::banco("748");
}

// Returned by value, so a test may alter its copy without touching another test. The check digits
// spelled out in the expected lines depend on the agency, the payee code, its digit and the nosso
// número set here: change one of them and those literals must be worked out again.
TgbTitulo titulo()
{
    // Station 05, payee 12345.
    TgbTitulo t = fixtures::titulo(u"748"_qs, {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                               .agencia = u"0710"_qs,
                                               .codigoCedente = u"0512345"_qs,
                                               .digitoCodigoCedente = u"6"_qs});
    t.NossoNumero = u"124"_qs;
    t.Carteira = u"1"_qs;
    t.ValorDocumento = 15007500;   // 1500.75
    t.ValorMoraJuros = 5000;       // 0.50
    t.ValorAbatimento = 100000;    // 10.00
    return t;
}

// The digit is modulo 11 (weights 2 to 9) of agency 0710, payee 512345, its digit 6, year 24,
// "2" and 00124: 9. The free field's last digit is modulo 11 of the 24 before it.
TEST(Banco748, BoletoRules)
{
    const TgbTitulo t = titulo();
    // The digits 0710 512345 6 24 2 00124, weighted 2 to 9 from the right and starting again at 2,
    // add up to 222. That leaves 2 when divided by 11, and 11 - 2 = 9.
    EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), u"9"_qs);
    // The parts have 1, 1, 9, 4, 6, 1, 2 and 1 digits, 25 in all. The weighted sum of the first 24
    // is 351, which leaves 10, so the last digit is 11 - 10 = 1.
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(t), u"1"_qs + u"1"_qs + u"242001249"_qs + u"0710"_qs + u"512345"_qs
                                                     + u"6"_qs + u"10"_qs + u"1"_qs);
    TgbTitulo zero = titulo();
    // With 12345 in place of 00124 the weighted sum becomes 254, which leaves 1; 11 - 1 = 10 does
    // not fit in one digit.
    zero.NossoNumero = u"12345"_qs;   // a sum leaving 11 - r above 9: the digit is 0
    EXPECT_EQ(banco().CalcularDigitoNossoNumero(zero), u"0"_qs);

    QString agencia, nosso, carteira, especie;
    // The four strings are outputs, filled by reference. In the agency text the payee code 0512345
    // is split after its second character and its digit 6 is joined to the rest, giving 05 and
    // 123456.
    banco().FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"0710.05.123456"_qs);
    EXPECT_EQ(nosso, u"24/200124-9"_qs);
    EXPECT_EQ(carteira, u"1"_qs);
    EXPECT_EQ(especie, u"DM"_qs);

    // Each row is a kind, the parameter and the abbreviation expected. The parameter changes the
    // result both ways: a receipt goes from empty to RC, a service invoice from DSI to DS. An
    // invoice (edFatura) stays empty even with it set.
    const struct
    {
        TEspecieDocumento especie;
        bool parametro;   // ESPECIE_DOCUMENTO set: the printed abbreviations
        const char16_t *codigo;
    } especies[] = {
        {edDuplicataServico, false, u"DSI"}, {edRecibo, false, u""},        {edNotaPromissoria, false, u""},
        {edRecibo, true, u"RC"},             {edDuplicataServico, true, u"DS"}, {edFatura, true, u""},
    };
    for (const auto &e : especies) {
        TgbTitulo k = titulo();
        k.EspecieDocumento = e.especie;
        if (e.parametro)
            k.Parametros = u"ESPECIE_DOCUMENTO=S"_qs;
        banco().FormatarBoleto(k, agencia, nosso, carteira, especie);
        EXPECT_EQ(especie, QString::fromUtf16(e.codigo)) << e.especie << e.parametro;
    }
}

// The bank numbers titles in five digits: leading zeros do not count, a sixth digit does,
// also in a number beyond the integer range.
TEST(Banco748, NossoNumeroOfFiveDigits)
{
    const QString mensagem = u"Atenção! O Sicredi aceita apenas 5 caracteres no \"Nosso Número\"."_qs;
    // In -12345 the sign alone is enough for a refusal, although only five digits follow it.
    for (const char16_t *nn : {u"123456", u"1234567890123", u"-12345"}) {
        TgbTitulo t = titulo();
        t.NossoNumero = QString::fromUtf16(nn);
        EXPECT_EQ(fixtures::failure([&] { banco().CalcularDigitoNossoNumero(t); }), mensagem)
            << t.NossoNumero.toStdString();
    }
    // 0000099999 is ten characters long but worth 99999, the highest number accepted. These cases
    // check only that nothing is thrown, not which digit comes out.
    for (const char16_t *nn : {u"00123", u"0000099999", u"99999"}) {
        TgbTitulo t = titulo();
        t.NossoNumero = QString::fromUtf16(nn);
        EXPECT_TRUE(fixtures::failure([&] { banco().CalcularDigitoNossoNumero(t); }).isEmpty())
            << t.NossoNumero.toStdString();
    }
}

// The fields follow each other without a gap, so each start plus its width gives the next start:
// 12 + 15 = 27, and the last one ends at column 400. Keep that when a field is changed.
const QString kHeader = line(400, {
    {1, u"01REMESSA01"_qs}, {12, txt(u"COBRANCA"_qs, 15)}, {27, u"12346"_qs}, {32, u"12345678000190"_qs},
    {46, sp(31)}, {77, u"748"_qs}, {80, txt(u"SICREDI"_qs, 15)}, {95, u"20240229"_qs}, {103, sp(8)},
    {111, u"0000007"_qs}, {118, sp(273)}, {391, u"2.00"_qs}, {395, u"000001"_qs},
});

TEST(Banco748Remessa, HeaderDetailTrailer)
{
    TgbLoteCobranca l = fixtures::lote400({titulo()});
    // The list starts with a stale line, and the count of three below holds only if the writer
    // clears its output before adding the header.
    QStringList remessa{u"old"_qs};
    ASSERT_TRUE(banco().GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 3);

    EXPECT_TRUE(sameLine(remessa[0], kHeader));
    // Amounts lose two decimals on the way to the file: 15007500 becomes 150075 and the rebate
    // 100000 becomes 1000. The interest is written as an amount, 5000 giving 50, that is 0.50. The
    // title's own number is filled with zeros on the left even though it holds letters.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, u"AAA"_qs}, {5, sp(12)}, {17, u"AAB"_qs}, {20, sp(28)}, {48, u"242001249"_qs},
        {57, sp(6)}, {63, u"20240101"_qs}, {71, u" "_qs}, {72, u"N"_qs}, {73, u" "_qs}, {74, u"B"_qs},
        {75, u"0000"_qs}, {79, sp(4)}, {83, zs(10)}, {93, u"0000"_qs}, {97, sp(12)}, {109, u"01"_qs},
        {111, u"00000SEU-1"_qs}, {121, u"290224"_qs}, {127, u"0000000150075"_qs}, {140, sp(9)},
        {149, u"I"_qs}, {150, u"N"_qs}, {151, u"010124"_qs}, {157, u"0000"_qs}, {161, u"0000000000050"_qs},
        {174, u"000000"_qs}, {180, zs(13)}, {193, zs(13)}, {206, u"0000000001000"_qs}, {219, u"1"_qs},
        {220, u"0"_qs}, {221, u"00012345678901"_qs}, {235, txt(u"JOAO DA SILVA"_qs, 40)},
        // Street, number, complement, district, city and state, cut to 40.
        {275, u"RUA DAS FLORES 100 APTO 12 CENTRO SAO PA"_qs}, {315, zs(11)}, {326, u" "_qs},
        {327, u"01310100"_qs}, {335, zs(5)}, {340, sp(55)}, {395, u"000002"_qs},
    })));
    // The payee field repeats the five characters of the header. The last six columns count lines
    // from the header as 1, so the trailer's number is also the number of lines in the file.
    EXPECT_TRUE(sameLine(remessa[2], line(400, {{1, u"91748"_qs}, {6, u"12346"_qs}, {11, sp(384)}, {395, u"000003"_qs}})));
}

// A title charged through PIX: an "H" in the detail and a record "8" right after it, each
// numbered in turn.
TEST(Banco748Remessa, PixRecords)
{
    TgbTitulo a = titulo();
    // The key is given with blanks around it, yet it appears nowhere in the record 8 checked
    // below, whose columns 41 to 394 are blank.
    a.Parametros = u"ANEXO=3;CHAVE_PIX= pix@papelaria.com.br "_qs;
    TgbTitulo b = a;
    b.NossoNumero = u"125"_qs;
    b.SeuNumero = u"77"_qs;
    TgbLoteCobranca l = fixtures::lote400({a, b});
    QStringList remessa;
    ASSERT_TRUE(banco().GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 6);
    // Columns 5 to 16, all blank for the plain title above; the H falls in column 6.
    EXPECT_EQ(remessa[1].mid(4, 12), u" H"_qs + sp(10));
    EXPECT_TRUE(sameLine(remessa[2], line(400, {
        {1, u"8"_qs}, {2, u"242001249"_qs}, {11, sp(7)}, {18, u"H"_qs}, {19, sp(12)}, {31, u"00000SEU-1"_qs},
        {41, sp(354)}, {395, u"000003"_qs},
    })));
    // Going from 124 to 125 raises the digit of weight 2 by one, so the sum grows from 222 to 224.
    // That leaves 4, and the check digit is 11 - 4 = 7.
    EXPECT_EQ(remessa[3].mid(47, 9), u"242001257"_qs);
    EXPECT_EQ(remessa[3].right(6), u"000004"_qs);
    EXPECT_EQ(remessa[4].left(10), u"8242001257"_qs);
    EXPECT_EQ(remessa[4].mid(30, 10), u"0000000077"_qs);
    EXPECT_EQ(remessa[4].right(6), u"000005"_qs);
    EXPECT_EQ(remessa[5].right(6), u"000006"_qs);
}

// Protest, kind letter, who issues the boleto and the fine, field by field.
TEST(Banco748Remessa, DetailVariants)
{
    // Each row gives a label, a change to a fresh title, the 1-based column where the comparison
    // starts and the text expected there. The columns are those of the full detail line above, so
    // its values are the ones each change departs from.
    fixtures::verificarDetalhes("748", titulo(), {
        {"protest 15 days after the due date", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento + 15; }, 157, u"0615"},
        {"protest: kind A", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento + 15; }, 149, u"A"},
        {"protest on the due date", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento; }, 157, u"0000"},
        {"service invoice", [](TgbTitulo &t) { t.EspecieDocumento = edDuplicataServico; }, 149, u"J"},
        {"bank issues", [](TgbTitulo &t) { t.EmissaoBoleto = ebBancoEmite; }, 72, u"S A"},
        {"fine of 2 %", [](TgbTitulo &t) { t.ValorMoraMulta = 20000; }, 93, u"0200"},
        {"fine of 99.99 %", [](TgbTitulo &t) { t.ValorMoraMulta = 999900; }, 93, u"9999"},
        {"accepted", [](TgbTitulo &t) { t.AceiteDocumento = adSim; }, 150, u"S"},
        {"discount date", [](TgbTitulo &t) { t.DataDesconto = fixtures::k29022024; }, 174, u"290224"},
        {"company", [](TgbTitulo &t) { t.Sacado.TipoInscricao = tiPessoaJuridica; }, 219, u"20"},
        {"other", [](TgbTitulo &t) { t.Sacado.TipoInscricao = tiOutro; }, 219, u"30"},
        {"short CEP", [](TgbTitulo &t) { t.Sacado.Endereco.setCEP(u"1234"_qs); }, 327, u"12340000"},
    });

    // The account's own table of kinds, whatever the protest.
    const CodePair<TEspecieDocumento, char16_t> especies[] = {
        {edDuplicataMercantil, u'A'}, {edDuplicataMercantialIndicacao, u'A'}, {edDuplicataRural, u'B'},
        {edNotaPromissoria, u'C'},    {edNotaPromissoriaRural, u'D'},         {edNotaSeguro, u'E'},
        {edRecibo, u'G'},             {edLetraCambio, u'H'},                  {edNotaDebito, u'I'},
        {edDuplicataServico, u'J'},   {edDuplicataServicoIndicacao, u'J'},    {edOutros, u'K'},
        {edCheque, u'K'},
    };
    for (const auto &e : especies) {
        TgbTitulo t = titulo();
        // The value is 1 here and S in the boleto test, and both switch the parameter on.
        t.Parametros = u"ESPECIE_DOCUMENTO=1"_qs;
        t.EspecieDocumento = e.key;
        t.DataProtesto = t.DataVencimento + 5;
        // Index 148 counts from zero and is column 149, the kind letter.
        EXPECT_EQ(fixtures::detalheRemessa("748", t).at(148), QChar(e.value)) << e.key;
    }
}

TEST(Banco748Remessa, Failures)
{
    const auto gerar = [](TgbLoteCobranca &l, QStringList &remessa) {
        return fixtures::failure([&] { banco().GerarRemessa(l, remessa); });
    };
    TgbTitulo semCpf = titulo();
    semCpf.Sacado.NumeroCPFCGC = u"  "_qs;
    // The title at fault comes second on purpose: the header and the first detail are already in
    // the list when the error is raised, and both stay there.
    TgbLoteCobranca l = fixtures::lote400({titulo(), semCpf});
    QStringList remessa;
    EXPECT_EQ(gerar(l, remessa), u"Sacado não possui CNPJ ou CPF: João da Silva"_qs);
    EXPECT_EQ(remessa.size(), 2);

    TgbTitulo longo = titulo();
    longo.NossoNumero = u"123456"_qs;
    l = fixtures::lote400({longo});
    EXPECT_EQ(gerar(l, remessa), u"Atenção! O Sicredi aceita apenas 5 caracteres no \"Nosso Número\"."_qs);
    // The same list is used for each attempt. It held two lines after the previous failure and
    // holds only the new header now, so a run that fails has still cleared the old output.
    EXPECT_EQ(remessa.size(), 1);

    // The payee's code is among the digits the nosso número is checked over.
    TgbTitulo torto = titulo();
    torto.editarCedente().CodigoCedente = u"05A2345"_qs;
    l = fixtures::lote400({titulo(), torto});
    EXPECT_EQ(gerar(l, remessa), u"'A' is not a valid integer value"_qs);
    EXPECT_EQ(remessa.size(), 2);

    // Only CNAB400: another layout writes nothing and is no error.
    TgbLoteCobranca cnab240 = fixtures::lote400({titulo()});
    cnab240.LayoutArquivo = laCNAB240;
    remessa = QStringList{u"kept"_qs};
    EXPECT_FALSE(banco().GerarRemessa(cnab240, remessa));
    EXPECT_EQ(remessa, QStringList{u"kept"_qs});
    ASSERT_NE(banco().escritor(QLatin1StringView("GerarRemessaCNAB400")), nullptr);
    // The layout is tested by GerarRemessa, not by the writer. Called by its published name, the
    // writer ignores the batch's CNAB240 and replaces the kept line with a header, a detail and a
    // trailer.
    EXPECT_TRUE(banco().escritor(QLatin1StringView("GerarRemessaCNAB400"))(cnab240, remessa));
    EXPECT_EQ(remessa.size(), 3);
}

// A payee code shorter than the bank's seven characters still gives lines of 400.
TEST(Banco748Remessa, ShortPayeeCode)
{
    TgbTitulo t = titulo();
    t.editarCedente().CodigoCedente = u"123"_qs;
    t.editarCedente().DigitoCodigoCedente.clear();
    TgbLoteCobranca l = fixtures::lote400({t});
    QStringList remessa;
    ASSERT_TRUE(banco().GerarRemessa(l, remessa));
    // With the code 123 and no digit only the 3 reaches this field, filled with zeros to its five
    // columns. The trailer must carry the same 00003.
    EXPECT_EQ(remessa[0].mid(26, 5), u"00003"_qs);
    EXPECT_TRUE(sameLine(remessa[2], line(400, {{1, u"91748"_qs}, {6, u"00003"_qs}, {11, sp(384)}, {395, u"000003"_qs}})));
}

// ---- return ----

QString headerRetorno(const QString &sequencia = u"  00042"_qs)
{
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {27, u"12346"_qs}, {46, txt(u"PAPELARIA SAO JOSE LTDA"_qs, 31)},
                        {77, u"748"_qs}, {95, u"20240315"_qs}, {111, sequencia}, {395, u"000001"_qs}});
}

// The amounts all differ, so a value read from the wrong columns shows up in the test. Some
// columns are awkward on purpose: 189 holds letters and 280 an amount padded with blanks. The
// occurrence date is day, month and two-digit year, while the credit date starts with a four-digit
// year.
QString detalhe(const QString &ocorrencia, const QString &motivo = sp(2), const QString &credito = u"20240318"_qs)
{
    return sparse(400, {
        {1, u"1"_qs}, {51, u"00124"_qs}, {109, ocorrencia}, {111, u"140324"_qs}, {117, txt(u"SEU-1"_qs, 10)},
        {153, u"0000000150075"_qs}, {176, u"0000000000250"_qs}, {189, u"abc          "_qs},
        {215, u"0000000000999"_qs}, {228, u"0000000001000"_qs}, {241, u"0000000000500"_qs},
        {254, u"0000000149075"_qs}, {267, u"0000000000150"_qs}, {280, u"          200"_qs}, {319, motivo},
        {329, credito},
    });
}

// Carries the text of the PIX code from column 135. In the file it has to come right after the
// detail it belongs to.
QString pix(const QString &texto)
{
    return sparse(400, {{1, u"8"_qs}, {2, u"242001249"_qs}, {135, texto}});
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco748Retorno, DetailAndPix)
{
    TgbLoteCobranca l;
    // The wrong layout and the leftover title are set so that the checks below prove the reader
    // overwrites both.
    l.LayoutArquivo = laCNAB240;
    l.Titulos = {titulo()};   // cleared by the reader
    const QString payload = u"00020101021226830014BR.GOV.BCB.PIX"_qs;
    // The payload is surrounded by blanks in the record and must come out without them.
    ASSERT_TRUE(banco().LerRetorno(l, {headerRetorno(), detalhe(u"02"_qs), pix(u"  "_qs + payload + u"   "_qs), kTrailer}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"748"_qs);
    // Columns 27 to 31 of the header supply both the account number and the payee code.
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"12346"_qs);
    EXPECT_EQ(t.Cedente().CodigoCedente, u"12346"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.NossoNumero, u"00124"_qs);
    EXPECT_EQ(t.NumeroDocumento, u"00124"_qs);
    // Unlike the payee's name, this text keeps the blanks that fill its ten columns.
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 10));
    EXPECT_EQ(t.OcorrenciaOriginal, u"02"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"02-Entrada Confirmada"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 18));
    EXPECT_EQ(t.ValorDocumento, 15007500);
    EXPECT_EQ(t.ValorPago, 14907500);
    // The detail has 9.99 in columns 215 to 227, so zero here shows that the reader leaves them
    // alone.
    EXPECT_EQ(t.ValorIOF, 0);   // the bank does not report it
    EXPECT_EQ(t.ValorAbatimento, 100000);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    EXPECT_EQ(t.ValorOutrosCreditos, 20000);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_EQ(t.ValorOutrasDespesas, 0);   // not a number
    EXPECT_TRUE(t.Carteira.isEmpty());
    EXPECT_EQ(t.PixQRCode(), payload);
}

TEST(Banco748Retorno, OccurrencesMotivesAndCreditDate)
{
    TgbLoteCobranca l;
    // Seven details and one PIX record, so seven titles are expected; the PIX record adds none.
    // Each detail pairs an occurrence with a motive or a credit date that takes a different path.
    ASSERT_TRUE(banco().LerRetorno(l, {
        headerRetorno(),
        detalhe(u"03"_qs, u"a1"_qs),
        detalhe(u"03"_qs, u"ZZ"_qs),
        detalhe(u"24"_qs, u"01"_qs),
        detalhe(u"30"_qs, u"XB"_qs),
        detalhe(u"05"_qs, u"A1"_qs, u"00000000"_qs),
        detalhe(u"06"_qs, sp(2), sp(8)),
        pix(u"not read: the title was paid"_qs),
        detalhe(u"07"_qs),
        kTrailer,
    }));
    ASSERT_EQ(l.Titulos.size(), 7);
    EXPECT_EQ(l.Titulos[0].TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(l.Titulos[0].MotivoRejeicaoComando, u"a1"_qs);
    // The motive is looked up without regard to case, while the code kept in the title stays a1 as
    // it was read.
    EXPECT_EQ(l.Titulos[0].DescricaoMotivoRejeicaoComando, u"A1 - Praça do pagador não cadastrada."_qs);
    // An unknown motive is no error: it gets a general text with nothing before the dash.
    EXPECT_EQ(l.Titulos[1].DescricaoMotivoRejeicaoComando, u" - Outros motivos"_qs);
    EXPECT_EQ(l.Titulos[2].TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(l.Titulos[2].DescricaoOcorrenciaOriginal, u"23-Entrada rejeitada por CEP Irregular"_qs);
    EXPECT_EQ(l.Titulos[2].DescricaoMotivoRejeicaoComando, u"01 - Código do banco inválido"_qs);
    EXPECT_EQ(l.Titulos[3].TipoOcorrencia, toRetornoComandoRecusado);
    EXPECT_EQ(l.Titulos[3].DescricaoMotivoRejeicaoComando, u"XB - Pago com cheque – bloqueado 144 horas"_qs);
    // A payment without registration: no motive, and no credit date yet (its occurrence's).
    EXPECT_EQ(l.Titulos[4].TipoOcorrencia, toRetornoLiquidadoSemRegistro);
    EXPECT_EQ(l.Titulos[4].DescricaoOcorrenciaOriginal, u"05-Liquidação Sem Registro"_qs);
    EXPECT_TRUE(l.Titulos[4].MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(l.Titulos[4].DataCredito, l.Titulos[4].DataOcorrencia);
    EXPECT_EQ(l.Titulos[5].TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(l.Titulos[5].DataCredito, l.Titulos[5].DataOcorrencia);
    // The record 8 after this title has text in it but is passed over, because occurrence 06 is a
    // payment.
    EXPECT_TRUE(l.Titulos[5].PixQRCode().isEmpty());
    // An occurrence outside the table is still read as a title, of the general type and with no
    // description.
    EXPECT_EQ(l.Titulos[6].TipoOcorrencia, toRetornoOutrasOcorrencias);
    EXPECT_TRUE(l.Titulos[6].DescricaoOcorrenciaOriginal.isEmpty());

    // The occurrence texts, published by name.
    const auto ocorrencia = banco().texto(QLatin1StringView("VerificaOcorrenciaOriginal"));
    ASSERT_NE(ocorrencia, nullptr);
    EXPECT_EQ(ocorrencia(u"23"_qs), u"22-Entrada do Título em Cartório"_qs);
    EXPECT_TRUE(ocorrencia(u"  "_qs).isEmpty());
}

TEST(Banco748Retorno, Failures)
{
    TgbLoteCobranca l;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { banco().LerRetorno(l, linhas); }); };
    // The error quotes the sequence without its surrounding blanks, but a blank occurrence,
    // further down, is quoted with them.
    EXPECT_EQ(ler({headerRetorno(u"  4x   "_qs), kTrailer}), u"Erro na linha 1 do arquivo, posições 111 a 117: '4x' is not a valid integer value"_qs);
    // String index 94 is column 95. 31 February has valid digits but is no date, so the date check
    // is what fails.
    EXPECT_EQ(ler({headerRetorno().replace(94, 8, u"20240231"_qs), kTrailer}), u"Erro na linha 1 do arquivo, posições 95 a 102: Invalid argument to date encode"_qs);

    // A damaged detail stops the reading; the titles before it stay.
    EXPECT_EQ(ler({headerRetorno(), detalhe(u"02"_qs), detalhe(u"  "_qs), kTrailer}), u"Erro na linha 3 do arquivo, posições 109 a 110: '  ' is not a valid integer value"_qs);
    EXPECT_EQ(l.Titulos.size(), 1);
    EXPECT_EQ(ler({headerRetorno(), detalhe(u"06"_qs, sp(2), u"20241301"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 329 a 336: Invalid argument to date encode"_qs);
    QString valor = detalhe(u"06"_qs);
    // The title's value is read strictly and stops the file, unlike the letters in column 189,
    // which the earlier test sees read as zero.
    valor.replace(152, 13, u"00000001500x5"_qs);
    EXPECT_EQ(ler({headerRetorno(), valor, kTrailer}), u"Erro na linha 2 do arquivo, posições 153 a 165: '00000001500x5' is not a valid floating point value"_qs);
    // The detail that failed is not added, and the titles of earlier runs on the same batch are
    // gone.
    EXPECT_TRUE(l.Titulos.isEmpty());
}

} // namespace
