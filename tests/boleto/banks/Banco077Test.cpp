/*
 * Checks bank 077 in three areas: the barcode and printed texts of a title, the CNAB400
 * remittance, and the reading of a return file. The tests start from one sample title or one
 * sample return line, change the field under test, call the bank's module and compare texts, whole
 * records or the message of a failure. Records are built by 1-based positions, while QString::mid
 * and replace count from 0, so mid(108, 2) reads positions 109-110. Amounts and rates are integers
 * in ten-thousandths: 20000 is 2.00. GerarRemessa and LerRetorno also write to the batch they
 * receive, so the tests check the batch as well as the lines.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabValues.h"

namespace {

using namespace golden;
using orv::cnab::encodeDate;

const TgbBancoModulo &banco()
{
    return fixtures::banco("077");
}

// A title back from a return: the bank's nosso número, not its document number.
TgbTitulo titulo()
{
    // The payee code (12345, digit 6) differs from the account (1234567, digit 8), so an expected
    // text shows which of the two was used: the printed agency text ends in 123456, while the
    // remittance detail has 0012345678 at 28-37.
    TgbTitulo t = fixtures::titulo(u"077"_qs, {.agencia = u"0001"_qs,
                                               .numero = u"1234567"_qs,
                                               .digito = u"8"_qs,
                                               .codigoCedente = u"12345"_qs,
                                               .digitoCodigoCedente = u"6"_qs});
    t.Carteira = u"112"_qs;
    t.Parametros = u"CODIGO_INTER=7654321"_qs;
    t.NossoNumero = u"00012345678"_qs;
    t.ValorDocumento = 15007500;   // 1500.75
    return t;
}

// Compared character by character, including the blank before the carriage return; a change in the
// module's wording or line break fails the test.
const QString kSemCodigo = u"Não é possível gerar o código de barras do Inter sem o \"CODIGO_INTER\" com 7 caracteres "_qs
                           + u'\r' + u" no parametro da conta corrente"_qs;
const QString kAntesDoRetorno = u"Atenção!"_qs + u'\r'
                                + u"O boleto do Banco Inter só poderá ser impresso após o carregamento do arquivo retorno."_qs
                                + u'\r' + u"Sem o retorno, não há como saber o \"Nosso Número\"."_qs;

// ---- boleto rules ----

TEST(Banco077Boleto, FreeField)
{
    EXPECT_EQ(banco().GetNomeBanco(), u"INTER"_qs);
    TgbTitulo t = titulo();
    // The free field of a barcode has 25 digits: agency 4, carteira 3, the code from Parametros 7
    // and nosso número 11. Each part has to keep its width, or those after it would shift.
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(t), u"0001"_qs + u"112"_qs + u"7654321"_qs + u"00012345678"_qs);
    EXPECT_FALSE(t.SomenteRecibo);

    // Without an amount the title is a receipt: no code needed, and the title keeps the mark.
    TgbTitulo recibo = titulo();
    // Clearing Parametros as well proves that the code is not looked up on this path: with an
    // amount, the same empty Parametros is refused in the loop below. The text drops to 4 + 3 + 11
    // = 18 characters.
    recibo.ValorDocumento = 0;
    recibo.Parametros.clear();
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(recibo), u"0001"_qs + u"112"_qs + u"00012345678"_qs);
    EXPECT_TRUE(recibo.SomenteRecibo);

    // No parameter, six characters and eight characters: the lengths on both sides of seven are
    // refused with the same message, so a code is neither padded nor cut.
    for (const char16_t *codigo : {u"", u"CODIGO_INTER=123456", u"CODIGO_INTER=12345678"}) {
        TgbTitulo semCodigo = titulo();
        semCodigo.Parametros = QString::fromUtf16(codigo);
        EXPECT_EQ(fixtures::failure([&] { banco().GetCampoLivreCodigoBarra(semCodigo); }), kSemCodigo) << str(codigo);
    }
}

// Until the return brings the bank's number, the nosso número is the document number.
TEST(Banco077Boleto, NoBarcodeBeforeTheReturn)
{
    // The two numbers are compared by value, not as text: 00000000123 equals 123 and is refused. A
    // document number of 0, or one without digits such as NF, does not count as a match, even
    // beside a nosso número of 0. The row 12345678901 does not fit in 32 bits, so a comparison in
    // int would break it.
    const struct
    {
        const char16_t *nosso;
        const char16_t *documento;
        bool recusa;
    } casos[] = {
        {u"123", u"123", true},   {u"00000000123", u"123", true}, {u"123", u"0", false},
        {u"0", u"NF", false},     {u"124", u"123", false},        {u"12345678901", u"12345678901", true},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo();
        t.NossoNumero = QString::fromUtf16(c.nosso);
        t.NumeroDocumento = QString::fromUtf16(c.documento);
        // An empty text from failure means that nothing was thrown, which is how the accepted rows
        // are expressed.
        EXPECT_EQ(fixtures::failure([&] { banco().GetCampoLivreCodigoBarra(t); }), c.recusa ? kAntesDoRetorno : QString())
            << str(c.nosso) << " " << str(c.documento);
    }
    TgbTitulo recibo = titulo();
    recibo.NossoNumero = recibo.NumeroDocumento = u"123"_qs;
    // The mark alone lifts the refusal: the amount is still 1500.75 and the two numbers are equal,
    // which without the mark is the first refused row above.
    recibo.SomenteRecibo = true;
    EXPECT_EQ(fixtures::failure([&] { banco().GetCampoLivreCodigoBarra(recibo); }), QString());
}

TEST(Banco077Boleto, DigitAndPrintedTexts)
{
    TgbTitulo t = titulo();
    // The digit is the last character of the nosso número itself, 8 in 00012345678. An empty
    // number therefore has an empty digit instead of an error.
    EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), u"8"_qs);
    t.NossoNumero.clear();
    EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), QString());

    const struct
    {
        TEspecieDocumento especie;
        const char16_t *sigla;
    } casos[] = {{edDuplicataMercantil, u"DM"}, {edDuplicataServico, u"DS"}, {edRecibo, u"OU"}};
    for (const auto &c : casos) {
        TgbTitulo f = titulo();
        // A carteira of one character shows the padding: it is filled with blanks on the right to
        // three, both alone and inside the nosso número text. The agency text joins the agency
        // with the payee code and its digit, 0001/123456.
        f.Carteira = u"1"_qs;
        f.EspecieDocumento = c.especie;
        QString agencia, nosso, carteira, especie;
        banco().FormatarBoleto(f, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, u"0001/123456"_qs);
        EXPECT_EQ(carteira, u"1  "_qs);
        EXPECT_EQ(nosso, u"0001/1  /00012345678"_qs);
        EXPECT_EQ(especie, QString::fromUtf16(c.sigla));
    }
}

// ---- remittance ----

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

// Generates a remittance for one title and returns its detail, the line after the file header.
// QStringList::value gives an empty string when that line does not exist, so a failed generation
// shows up as a mismatch and not as an access out of range.
QString detalhe(const TgbTitulo &t)
{
    TgbLoteCobranca l = fixtures::lote400({t});
    QStringList remessa;
    banco().GerarRemessa(l, remessa);
    return remessa.value(1);
}

// Fine 2 %, interest 0.33 %, both from the day after the due date; a discount of 5.00 up to
// the day after 18/02/2024.
TEST(Banco077Remessa, EveryRecord)
{
    TgbTitulo t = titulo();
    t.ValorMoraMulta = 20000;
    t.ValorMoraJuros = 3300;
    t.ValorDesconto = 50000;
    // Eleven days before 29/02/2024 is 18/02/2024; the record carries 190224 at 202-207, one day
    // more.
    t.DataDesconto = fixtures::k29022024 - 11;
    TgbLoteCobranca l = fixtures::lote400({t});
    // The list starts with a line of its own to show that a successful generation replaces the
    // content: three lines are left, not four.
    QStringList remessa{u"antes"_qs};
    ASSERT_TRUE(banco().GerarRemessa(l, remessa));
    EXPECT_EQ(l.SequenciaArquivo, 7);
    ASSERT_EQ(remessa.size(), 3);

    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA01COBRANCA"_qs}, {20, sp(27)}, {47, kNome}, {77, u"077"_qs}, {80, txt(u"INTER"_qs, 15)},
        {95, u"290224"_qs}, {101, sp(10)}, {111, u"0000007"_qs}, {118, sp(277)}, {395, u"000001"_qs},
    })));

    // Rates are written with two decimals in four digits: 20000 is 2.00 % and becomes 0200, 3300
    // is 0.33 % and becomes 0033. The discount is an amount, 50000 becoming 0000000000500, with
    // its rate left at 0000. Positions 90-100 stay zero although the title has a nosso número. The
    // address is cut at 40 characters, in the middle of SAO PAULO.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, sp(19)}, {21, u"112"_qs}, {24, u"0001"_qs}, {28, u"0012345678"_qs}, {38, zs(25)},
        {63, sp(3)}, {66, u"2"_qs}, {67, zs(13)}, {80, u"0200"_qs}, {84, u"010324"_qs}, {90, zs(11)}, {101, sp(8)},
        {109, u"01"_qs}, {111, u"0000001001"_qs}, {121, u"290224"_qs}, {127, u"0000000150075"_qs}, {140, u"60"_qs},
        {142, sp(6)}, {148, u"99"_qs}, {150, u"N"_qs}, {151, u"000000"_qs}, {157, sp(3)}, {160, u"2"_qs},
        {161, zs(13)}, {174, u"0033"_qs}, {178, u"010324"_qs}, {184, u"1"_qs}, {185, u"0000000000500"_qs},
        {198, u"0000"_qs}, {202, u"190224"_qs}, {208, zs(13)}, {221, u"01"_qs}, {223, u"00012345678901"_qs},
        {237, txt(u"JOAO DA SILVA"_qs, 40)}, {277, u"RUA DAS FLORES 100 APTO 12 CENTRO SAO PA"_qs},
        {317, u"01310100"_qs}, {325, sp(70)}, {395, u"000002"_qs},
    })));

    // Positions 2-7 count the titles, one here, while 395-400 number the line within the file, the
    // third.
    EXPECT_TRUE(sameLine(remessa[2], line(400, {{1, u"9"_qs}, {2, u"000001"_qs}, {8, sp(387)}, {395, u"000003"_qs}})));
}

TEST(Banco077Remessa, DetailCases)
{
    // No fine, no interest, no discount: codes 0 and zeros, no made-up date.
    const QString d = detalhe(titulo());
    // Position 66 is the fine's code and 80-89 its rate and date; the interest has the same shape
    // at 160 and 174-183, and the discount takes 184-207 as 1 + 13 + 4 + 6 characters.
    EXPECT_EQ(d.mid(65, 1) + d.mid(79, 10), u"0"_qs + u"0000"_qs + u"000000"_qs);
    EXPECT_EQ(d.mid(159, 1) + d.mid(173, 10), u"0"_qs + u"0000"_qs + u"000000"_qs);
    EXPECT_EQ(d.mid(183, 24), u"0"_qs + zs(13) + u"0000"_qs + u"000000"_qs);

    TgbTitulo outro = titulo();
    outro.Sacado.TipoInscricao = tiOutro;
    // Letters and punctuation are dropped from the carteira, so CR-112 still fills the three
    // positions 21-23 with 112. The other change, tiOutro, is written as 02, where the sample's
    // payer has 01.
    outro.Carteira = u"CR-112"_qs;
    EXPECT_EQ(detalhe(outro).mid(220, 2), u"02"_qs);
    EXPECT_EQ(detalhe(outro).mid(20, 3), u"112"_qs);

    const struct
    {
        TTipoOcorrencia comando;
        const char16_t *codigo;
    } comandos[] = {
        {toRemessaRegistrar, u"01"},          {toRemessaBaixar, u"02"},
        {toRemessaConcederAbatimento, u"04"}, {toRemessaCancelarAbatimento, u"05"},
        {toRemessaAlterarVencimento, u"06"},  {toRemessaAlterarNumeroControle, u"08"},
        {toRemessaProtestar, u"09"},          {toRemessaCancelarInstrucaoProtesto, u"19"},
        {toRemessaOutrasOcorrencias, u"31"},  {toRemessaDispensarJuros, u"01"},
    };
    for (const auto &c : comandos) {
        TgbTitulo t = titulo();
        t.TipoOcorrencia = c.comando;
        EXPECT_EQ(detalhe(t).mid(108, 2), QString::fromUtf16(c.codigo)) << str(c.codigo);
    }
}

TEST(Banco077Remessa, LayoutsAndFailures)
{
    // Any layout but CNAB400: false, nothing written, but the sequence already copied.
    TgbLoteCobranca l240 = fixtures::lote400({titulo()});
    l240.LayoutArquivo = laCNAB240;
    QStringList remessa{u"antes"_qs};
    EXPECT_FALSE(banco().GerarRemessa(l240, remessa));
    EXPECT_EQ(remessa, QStringList{u"antes"_qs});
    EXPECT_EQ(l240.SequenciaArquivo, 7);

    // The batch is taken by value, so what GerarRemessa writes to it stays in the copy. The second
    // argument is the number of lines already in the list when the failure comes: records are
    // added as they are made, and a failure does not take them back.
    const auto falha = [](TgbLoteCobranca l, int linhas) {
        QStringList r;
        const QString m = fixtures::failure([&] { banco().GerarRemessa(l, r); });
        EXPECT_EQ(r.size(), linhas) << m.toStdString();
        return m;
    };
    TgbTitulo semCpf = titulo();
    // Blanks count as no registration number. As the second title is the faulty one, the header
    // and the first detail remain, two lines; the rate failures below hit the first title and
    // leave the header alone.
    semCpf.Sacado.NumeroCPFCGC = u"   "_qs;
    EXPECT_EQ(falha(fixtures::lote400({titulo(), semCpf}), 2), u"Sacado não possui CNPJ ou CPF: João da Silva"_qs);
    // Rates of 100 % have five digits: in four they would be other rates.
    TgbTitulo multa = titulo();
    // 1000000 is 100.0000, and with two decimals it reads 10000. The largest rate that fits in
    // four digits is 99.99.
    multa.ValorMoraMulta = 1000000;
    EXPECT_EQ(falha(fixtures::lote400({multa}), 1), u"O valor 10000 do campo ValorMoraMulta não cabe em 4 posições"_qs);
    TgbTitulo juros = titulo();
    juros.ValorMoraJuros = 1000000;
    EXPECT_EQ(falha(fixtures::lote400({juros}), 1), u"O valor 10000 do campo ValorMoraJuros não cabe em 4 posições"_qs);
}

// ---- return ----

QString headerRetorno()
{
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, u"077"_qs}, {95, u"150324"_qs},
                        {395, u"000001"_qs}});
}

// The numbers passed in should have the full width of their fields, 11 for the nosso número and 10
// for the document number, since callers use blanks inside that width as test data. The text at
// 241 begins with two blanks so that a refusal shows the trimming.
QString detalheRetorno(const QString &ocorrencia, const QString &nosso = u"00012345678"_qs,
                       const QString &documento = txt(u"NF-1001"_qs, 10))
{
    return sparse(400, {
        {1, u"1"_qs}, {24, u"0001"_qs}, {28, u"001234567"_qs}, {37, u"8"_qs}, {71, nosso}, {87, u"112"_qs},
        {90, ocorrencia}, {92, u"140324"_qs}, {98, documento}, {125, u"0000000150075"_qs},
        {160, u"0000000149575"_qs}, {173, u"180324"_qs}, {241, txt(u"  CEP DO SACADO INVALIDO"_qs, 140)},
    });
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco077Retorno, Detail)
{
    TgbLoteCobranca l;
    ASSERT_TRUE(banco().LerRetorno(l, {headerRetorno(), detalheRetorno(u"06"_qs), kTrailer}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.DataArquivo, encodeDate(2024, 3, 15));
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiOutro);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"077"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"0001"_qs);
    // The return line built here gives no digit for the agency; the title gets 0.
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoAgencia, u"0"_qs);
    // The account loses its leading zeros, 001234567 becoming 1234567, while the agency and the
    // nosso número keep theirs.
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"1234567"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"8"_qs);
    EXPECT_EQ(t.NossoNumero, u"00012345678"_qs);
    EXPECT_EQ(t.Carteira, u"112"_qs);
    EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs);
    EXPECT_TRUE(t.DescricaoOcorrenciaOriginal.isEmpty());
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, encodeDate(2024, 3, 14));
    // The document number keeps the blanks that fill its ten positions; code that compares it with
    // a stored number has to trim it first.
    EXPECT_EQ(t.NumeroDocumento, txt(u"NF-1001"_qs, 10));
    EXPECT_EQ(t.ValorDocumento, 15007500);
    EXPECT_EQ(t.ValorPago, 14957500);
    EXPECT_EQ(t.DataCredito, encodeDate(2024, 3, 18));
    // The seven amounts are compared as one sum, as the line fills only the amount due and the
    // amount paid.
    EXPECT_EQ(t.ValorIOF + t.ValorAbatimento + t.ValorDesconto + t.ValorMoraJuros + t.ValorOutrosCreditos
                  + t.ValorDespesaCobranca + t.ValorOutrasDespesas,
              0);
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
}

TEST(Banco077Retorno, OccurrencesAndRefusals)
{
    const struct
    {
        const char16_t *codigo;
        TTipoOcorrencia tipo;
        // The description does not follow the code in every row: 04 gets a text that starts with
        // 06 and has two blanks inside, and 05 gets none although it is a settlement too.
        const char16_t *descricao;
    } casos[] = {
        {u"02", toRetornoRegistroConfirmado, u"02-Entrada Confirmada"},
        {u"03", toRetornoRegistroRecusado, u"03-Entrada Rejeitada"},
        {u"04", toRetornoLiquidado, u"06-Liquidação  normal"},
        {u"05", toRetornoLiquidado, u""},
        {u"09", toRetornoOutrasOcorrencias, u""},
    };
    for (const auto &c : casos) {
        TgbLoteCobranca l;
        banco().LerRetorno(l, {headerRetorno(), detalheRetorno(QString::fromUtf16(c.codigo)), kTrailer});
        ASSERT_EQ(l.Titulos.size(), 1) << str(c.codigo);
        const TgbTitulo &t = l.Titulos[0];
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << str(c.codigo);
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf16(c.descricao)) << str(c.codigo);
        // The amount paid only for a settlement; a refusal's text from 241-380.
        EXPECT_EQ(t.ValorPago, c.tipo == toRetornoLiquidado ? 14957500 : 0) << str(c.codigo);
        const bool recusa = c.tipo == toRetornoRegistroRecusado;
        // The line has no reason code of its own for a refusal. The title gets the fixed 01, and
        // the explanation is the text from the line with its outer blanks removed.
        EXPECT_EQ(t.MotivoRejeicaoComando, recusa ? u"01"_qs : QString()) << str(c.codigo);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, recusa ? u"CEP DO SACADO INVALIDO"_qs : QString()) << str(c.codigo);
    }
    // texto looks up a module function by its name and returns it as a callable, so the tables can
    // be tested without building a file. An unknown rejection reason is echoed in a message, while
    // a blank occurrence gives an empty text.
    const auto texto = banco().texto(QLatin1StringView("VerificaOcorrenciaOriginal"));
    EXPECT_TRUE(texto(u"  "_qs).isEmpty());
    EXPECT_EQ(texto(u"04"_qs), u"06-Liquidação  normal"_qs);
    const auto motivo = banco().texto(QLatin1StringView("VerificaMotivoRejeicaoComando240"));
    EXPECT_EQ(motivo(u"03"_qs), u"Tarifa de Desistência"_qs);
    EXPECT_EQ(motivo(u"99"_qs), u"Código de rejeição: 99 não informado no manual do banco"_qs);
}

// Sixty settlements of their own, then the first and the thirtieth again.
QStringList muitas()
{
    QStringList linhas;
    for (int i = 1; i <= 60; ++i)
        linhas << detalheRetorno(u"06"_qs, QString::number(i).rightJustified(11, u'0'), txt(u"NF-%1"_qs.arg(i), 10));
    // The repeated lines stand at the very end, one of them 60 lines after its original, so a
    // check against only the previous line would not find them: 62 lines have to give 60 titles.
    return linhas << linhas[0] << linhas[29];
}

// A payment reported twice is read once: the same nosso número and document number. A
// key with a blank part matches nothing, and instalments of one document differ by their
// nosso número.
TEST(Banco077Retorno, OneSettlementPerTitle)
{
    const QString doc = txt(u"NF-1001"_qs, 10);
    const struct
    {
        const char *nome;
        QStringList detalhes;
        int titulos;
    } casos[] = {
        {"same title twice", {detalheRetorno(u"06"_qs), detalheRetorno(u"06"_qs)}, 1},
        {"04, 05 and 06 are one settlement", {detalheRetorno(u"04"_qs), detalheRetorno(u"05"_qs), detalheRetorno(u"06"_qs)}, 1},
        {"instalments of one document", {detalheRetorno(u"06"_qs, u"00000000001"_qs), detalheRetorno(u"06"_qs, u"00000000002"_qs)}, 2},
        {"blank document numbers", {detalheRetorno(u"06"_qs, u"00000000001"_qs, sp(10)), detalheRetorno(u"06"_qs, u"00000000001"_qs, sp(10))}, 2},
        {"blank nosso números", {detalheRetorno(u"06"_qs, sp(11)), detalheRetorno(u"06"_qs, sp(11))}, 2},
        {"an entry, then its settlement", {detalheRetorno(u"02"_qs), detalheRetorno(u"06"_qs), detalheRetorno(u"02"_qs)}, 3},
        {"the same numbers placed otherwise",
         {detalheRetorno(u"06"_qs, u" 0001234567"_qs, u"NF-1001   "_qs), detalheRetorno(u"06"_qs, u"0001234567 "_qs, u"   NF-1001"_qs)},
         1},
        {"the same nosso número and another document",
         {detalheRetorno(u"06"_qs, u"00000000001"_qs, u"NF-1001   "_qs), detalheRetorno(u"06"_qs, u"00000000001"_qs, u"NF-1002   "_qs)},
         2},
        {"many settlements, two read again", muitas(), 60},
    };
    for (const auto &c : casos) {
        TgbLoteCobranca l;
        QStringList linhas{headerRetorno()};
        linhas << c.detalhes << kTrailer;
        ASSERT_TRUE(banco().LerRetorno(l, linhas)) << c.nome;
        EXPECT_EQ(l.Titulos.size(), c.titulos) << c.nome;
    }
}

TEST(Banco077Retorno, EntryAndFailures)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET077"_qs;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { banco().LerRetorno(l, linhas); }); };
    EXPECT_EQ(ler({headerRetorno(), detalheRetorno(sp(2)), kTrailer}), u"Erro na linha 2 do arquivo, posições 90 a 91: '  ' is not a valid integer value"_qs);
    // Index 159 is position 160. The replacement has 3 + 10 = 13 characters, the width of the
    // field, so the fields behind it stay in place.
    EXPECT_EQ(ler({headerRetorno(), detalheRetorno(u"06"_qs).replace(159, 13, u"abc"_qs + sp(10)), kTrailer}),
              u"Erro na linha 2 do arquivo, posições 160 a 172: 'abc          ' is not a valid floating point value"_qs);

    // An amount due that is no number reads 0; the amount paid of another event is not read.
    QString d = detalheRetorno(u"02"_qs);
    // Both amounts are spoiled, at 125-137 and 160-172. With occurrence 06 the second would stop
    // the reading, as above; with 02 the file is read to the end.
    d.replace(124, 13, u"abc"_qs + sp(10));
    d.replace(159, 13, u"abc"_qs + sp(10));
    ASSERT_TRUE(banco().LerRetorno(l, {headerRetorno(), d, kTrailer}));
    EXPECT_EQ(l.Titulos[0].ValorDocumento, 0);
}

} // namespace
