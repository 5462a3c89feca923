// Banks 275 and 356: one remittance and one return, their boleto rules apart.
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"

namespace {

using namespace golden;
using orv::CodePair;

// What the two banks write differently in the remittance. The tests that loop over these rows
// expect the same records from both apart from the code, the name and the carteira.
struct Banco
{
    const char *codigo;
    const char16_t *nome;
    const char16_t *nomeHeader;   // 80-94: the name cut to 15
    // Both come from Carteira "2": bank 275 writes it after three blanks, bank 356 as 021 after
    // one.
    const char16_t *carteira;     // 105-108
};

// The 15-place cut of the second name falls just after "ABN", so its header text ends in a blank
// that belongs to the field.
const Banco kBancos[] = {
    {"275", u"Banco Real S.A.", u"BANCO REAL S.A.", u"   2"},
    {"356", u"Banco Real ABN AMRO", u"BANCO REAL ABN ", u" 021"},
};

// Agency, account and digit are full-width values, so padding plays no part in them. The nosso
// número 123, the document number SEU-1 and the due date come from the fixture. Amounts have four
// decimals.
TgbTitulo titulo(const char *banco)
{
    TgbTitulo t = fixtures::titulo(QLatin1String(banco), {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                                          .agencia = u"1234"_qs,
                                                          .numero = u"7654321"_qs,
                                                          .digito = u"0"_qs});
    t.Carteira = u"2"_qs;
    t.ValorDocumento = 15007500;   // 1500.75
    t.ValorMoraJuros = 5000;       // 0.50
    t.ValorAbatimento = 100000;    // 10.00
    return t;
}

// The digit is modulo 10 of the nosso número (15 digits in 275, 13 in 356), agency and
// account: 2 for 123, 1234 and 7654321.
TEST(BancoReal, BoletoRules)
{
    const TgbBancoModulo &b275 = fixtures::banco("275");
    const TgbBancoModulo &b356 = fixtures::banco("356");
    EXPECT_EQ(b275.GetNomeBanco(), u"Banco Real S.A."_qs);
    EXPECT_EQ(b356.GetNomeBanco(), u"Banco Real ABN AMRO"_qs);
    // Doubling every second digit from the right and adding the digits of the products, 7654321
    // gives 26, 1234 gives 14 and 123 gives 8. The sum 48 is 2 short of 50. Zeros in front add
    // nothing, so the widths of 15 and 13 lead to the same digit.
    EXPECT_EQ(b275.CalcularDigitoNossoNumero(titulo("275")), u"2"_qs);
    EXPECT_EQ(b356.CalcularDigitoNossoNumero(titulo("356")), u"2"_qs);

    TgbTitulo t = titulo("275");
    t.NossoNumero = u"5"_qs;
    // Agency, carteira in two places, nosso número in eleven, account and account digit: 4 + 2 +
    // 11 + 7 + 1 = 25. The last 0 is the account's stored digit, not a computed one.
    EXPECT_EQ(b275.GetCampoLivreCodigoBarra(t), u"1234"_qs + u"02"_qs + u"00000000005"_qs + u"7654321"_qs + u"0"_qs);
    // Bank 356 orders it differently: agency, account, computed digit and nosso número in thirteen
    // places, 4 + 7 + 1 + 13 = 25. The carteira is not in it.
    EXPECT_EQ(b356.GetCampoLivreCodigoBarra(titulo("356")), u"1234"_qs + u"7654321"_qs + u"2"_qs + u"0000000000123"_qs);

    QString agencia, nosso, carteira, especie;
    b275.FormatarBoleto(titulo("275"), agencia, nosso, carteira, especie);
    // 275 shows the stored account digit 0 after the account and puts the computed 2 after the
    // nosso número.
    EXPECT_EQ(agencia, u"1234/7654321-0"_qs);
    EXPECT_EQ(nosso, u"000000000000123-2"_qs);
    EXPECT_EQ(carteira, u"2"_qs);
    EXPECT_EQ(especie, u"DM"_qs);
    b356.FormatarBoleto(titulo("356"), agencia, nosso, carteira, especie);
    // In 356 the computed 2 stands after the account, in place of the stored digit 0, and the
    // nosso número is shown without a digit.
    EXPECT_EQ(agencia, u"1234/7654321-2"_qs);
    EXPECT_EQ(nosso, u"0000000000123"_qs);
    EXPECT_EQ(carteira, u"02"_qs);
    EXPECT_EQ(especie, u"DM"_qs);
}

// The remittance header must contain this name, and the return header is built from it.
const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

TEST(BancoRealRemessa, HeaderDetailTrailer)
{
    for (const Banco &b : kBancos) {
        const QString codigo = QLatin1String(b.codigo);
        TgbLoteCobranca l = fixtures::lote400({titulo(b.codigo)});
        // The list starts with a line in it to show that a new file replaces the old content:
        // three records must come out, not four.
        QStringList remessa{u"old"_qs};
        ASSERT_TRUE(fixtures::banco(b.codigo).GerarRemessa(l, remessa)) << b.codigo;
        ASSERT_EQ(remessa.size(), 3);

        // Agency and account sit at 28 and 33, each after a "0" of its own. The fields listed fill
        // the 400 places, so a shift anywhere in the line is noticed.
        EXPECT_TRUE(sameLine(remessa[0], line(400, {
            {1, u"0"_qs}, {2, txt(u"1REMESSA01COBRANCA"_qs, 25)}, {27, u"0"_qs}, {28, u"1234"_qs}, {32, u"0"_qs},
            {33, u"7654321"_qs}, {40, sp(7)}, {47, kNome}, {77, codigo}, {80, QString::fromUtf16(b.nomeHeader)},
            {95, u"290224"_qs}, {101, u"01600BPI"_qs}, {109, sp(286)}, {395, u"000001"_qs},
        }))) << b.codigo;
        // The nosso número gets seven places here, from 65, without its check digit. The document
        // number goes in twice, in 25 places at 38 and in ten at 111. Without a discount date, 174
        // to 179 hold 999999 and the amount after them is zero.
        EXPECT_TRUE(sameLine(remessa[1], line(400, {
            {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"0"_qs}, {19, u"1234"_qs}, {23, u"0"_qs},
            {24, u"7654321"_qs}, {31, sp(7)}, {38, txt(u"SEU-1"_qs, 25)}, {63, u"00"_qs}, {65, u"0000123"_qs},
            {72, u"0000"_qs}, {76, zs(13)}, {89, sp(7)}, {96, zs(9)}, {105, QString::fromUtf16(b.carteira)},
            {109, u"01"_qs}, {111, txt(u"SEU-1"_qs, 10)}, {121, u"290224"_qs}, {127, u"0000000150075"_qs},
            {140, codigo}, {143, zs(5)}, {148, u"01"_qs}, {150, u"N"_qs}, {151, u"010124"_qs}, {157, u"00"_qs},
            {159, sp(2)}, {161, u"0"_qs}, {162, u"000000000050"_qs}, {174, u"999999"_qs}, {180, zs(13)},
            {193, zs(13)}, {206, u"0000000001000"_qs}, {219, u"01"_qs},
            // A person's CPF: its first nine digits, "000" and its last two.
            {221, u"123456789"_qs + u"000"_qs + u"01"_qs}, {235, txt(u"JOAO DA SILVA"_qs, 40)},
            {275, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)}, {315, txt(u"CENTRO"_qs, 12)}, {327, u"01310100"_qs},
            {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs}, {352, sp(40)}, {392, u"007"_qs}, {395, u"000002"_qs},
        }))) << b.codigo;
        // After the 9 come the number of titles in six places and their total in thirteen, with
        // two decimals: 1500.75 is 0000000150075.
        EXPECT_TRUE(sameLine(remessa[2], line(400, {
            {1, u"9"_qs}, {2, u"000001"_qs}, {8, u"0000000150075"_qs}, {21, sp(374)}, {395, u"000003"_qs},
        }))) << b.codigo;
    }
}

TEST(BancoRealRemessa, DetailVariants)
{
    // Each entry has a label, a change to the title, the first place to look at and the text
    // expected from there.
    fixtures::verificarDetalhes("275", titulo("275"), {
        {"a person as payee", [](TgbTitulo &t) {
             // The expected text covers two fields: "01" for a person, then 987654321, "000" and
             // the last two digits 00.
             t.editarCedente().TipoInscricao = tiPessoaFisica;
             t.editarCedente().NumeroCPFCGC = u"987.654.321-00"_qs;
         }, 2, u"0198765432100000"},
        {"a short CPF", [](TgbTitulo &t) { t.Sacado.NumeroCPFCGC = u"1-23"_qs; }, 221, u"00000000100023"},
        {"a CPF of more digits: the first eleven", [](TgbTitulo &t) { t.Sacado.NumeroCPFCGC = u"123.456.789-0123"_qs; },
         221, u"12345678900001"},
        {"a CNPJ of more digits: the last fourteen", [](TgbTitulo &t) {
             // The payer has to be made a company first, since a person's number is cut from the
             // other end: a CPF keeps its first digits, a CNPJ its last. The sixteen digits
             // 1234567890123456 lose the leading 12.
             t.Sacado.TipoInscricao = tiPessoaJuridica;
             t.Sacado.NumeroCPFCGC = u"1.234.567.890/1234-56"_qs;
         }, 221, u"34567890123456"},
        {"a nosso número of more digits: the last seven", [](TgbTitulo &t) { t.NossoNumero = u"123456789"_qs; }, 65,
         u"3456789"},
        {"a nosso número with a letter", [](TgbTitulo &t) { t.NossoNumero = u"12a"_qs; }, 65, u"000012A"},
        {"a company as payer", [](TgbTitulo &t) {
             // The text starts at 219, so it checks the code 02 together with the fourteen digits
             // of the CNPJ.
             t.Sacado.TipoInscricao = tiPessoaJuridica;
             t.Sacado.NumeroCPFCGC = u"98.765.432/0001-10"_qs;
         }, 219, u"0298765432000110"},
        {"3 days to protest are none", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento + 3; }, 157, u"00"},
        {"4 days to protest", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento + 4; }, 157, u"04"},
        {"10 days to protest", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento + 10; }, 157, u"10"},
        {"discount", [](TgbTitulo &t) {
             // The date replaces the 999999 of a title without discount. The adjacent literals
             // join into one text of 6 + 13 + 13 characters, covering discount date, discount and
             // IOF.
             t.DataDesconto = fixtures::k29022024;
             t.ValorDesconto = 25000;
             // 1234 is 0.1234, of which the two decimals of the file keep 12 cents.
             t.ValorIOF = 1234;
         }, 174, u"290224" u"0000000000250" u"0000000000012"},
        {"accepted", [](TgbTitulo &t) { t.AceiteDocumento = adSim; }, 150, u"A"},
        {"state of one letter", [](TgbTitulo &t) { t.Sacado.Endereco.setEstado(u"S"_qs); }, 350, u" S"},
    });

    // The command for registering, 01, is missing here because the full detail record above
    // already covers it.
    const CodePair<TTipoOcorrencia, const char16_t *> comandos[] = {
        {toRemessaBaixar, u"02"},           {toRemessaConcederAbatimento, u"04"},
        {toRemessaCancelarAbatimento, u"05"}, {toRemessaAlterarVencimento, u"06"},
        {toRemessaAlterarNumeroControle, u"07"}, {toRemessaProtestar, u"09"},
        {toRemessaCancelarInstrucaoProtesto, u"10"}, {toRemessaConcederDesconto, u"17"},
    };
    for (const auto &c : comandos) {
        TgbTitulo t = titulo("275");
        t.TipoOcorrencia = c.key;
        EXPECT_EQ(fixtures::detalheRemessa("275", t).mid(108, 2), QString::fromUtf16(c.value)) << c.key;
    }
    // Several kinds share a code: both service duplicates give 08, both promissory notes 02, and
    // the rural duplicate 01.
    const CodePair<TEspecieDocumento, const char16_t *> especies[] = {
        {edDuplicataMercantialIndicacao, u"01"}, {edDuplicataRural, u"01"}, {edDuplicataServico, u"08"},
        {edDuplicataServicoIndicacao, u"08"},    {edNotaPromissoria, u"02"}, {edNotaPromissoriaRural, u"02"},
        {edNotaSeguro, u"03"},                   {edRecibo, u"05"},          {edCheque, u"99"},
    };
    for (const auto &e : especies) {
        TgbTitulo t = titulo("275");
        t.EspecieDocumento = e.key;
        EXPECT_EQ(fixtures::detalheRemessa("275", t).mid(147, 2), QString::fromUtf16(e.value)) << e.key;
    }

    // The trailer counts the titles and adds up their amounts.
    TgbTitulo segundo = titulo("356");
    // Different from the first amount, so the trailer's total cannot be one title counted twice:
    // 1500.75 + 25.00 = 1525.75.
    segundo.ValorDocumento = 250000;   // 25.00
    TgbLoteCobranca dois = fixtures::lote400({titulo("356"), segundo});
    QStringList remessa;
    ASSERT_TRUE(fixtures::banco("356").GerarRemessa(dois, remessa));
    ASSERT_EQ(remessa.size(), 4);
    EXPECT_EQ(remessa[3].left(20), u"9000002"_qs + u"0000000152575"_qs);
    EXPECT_EQ(remessa[3].right(6), u"000004"_qs);
}

TEST(BancoRealRemessa, OnlyCnab400)
{
    const auto gerar = [](const char *banco, TgbLoteCobranca &l, QStringList &remessa) {
        return fixtures::failure([&] { fixtures::banco(banco).GerarRemessa(l, remessa); });
    };
    // Another layout leaves the file empty.
    TgbLoteCobranca l = fixtures::lote400({titulo("356")});
    QStringList remessa;
    // This bank refuses another layout with an exception and has emptied the list by then, so the
    // "old" line is lost.
    l.LayoutArquivo = laCNAB240;
    remessa = QStringList{u"old"_qs};
    EXPECT_EQ(gerar("356", l, remessa), u"CNAB400 é o único layout de cobrança disponível para o banco 356 - Banco Real ABN AMRO"_qs);
    EXPECT_TRUE(remessa.isEmpty());
    // laInvalido gets the same treatment as a known but unsupported layout: an exception naming
    // the bank, not a false result.
    l.LayoutArquivo = laInvalido;
    EXPECT_EQ(gerar("275", l, remessa), u"CNAB400 é o único layout de cobrança disponível para o banco 275 - Banco Real S.A."_qs);
}

// ---- return ----

QString headerRetorno(const char *banco)
{
    // The file's number at 109 has blanks in front of its zeros; reading it must still give 42.
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, QLatin1String(banco)}, {95, u"150324"_qs},
                        {109, u"  000042"_qs}, {395, u"000001"_qs}});
}

// The parameters are the two fields that vary between lines. The amount at 280 is padded with
// blanks where the others have zeros, and the 99 at 319 is there to show that a motive is not
// taken over.
QString detalhe(const QString &ocorrencia, const QString &credito = u"180324"_qs)
{
    return sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {19, u"1234"_qs}, {24, u"0012345"_qs},
        {45, u"000000000000123"_qs}, {108, u"2"_qs}, {109, ocorrencia}, {111, u"140324"_qs},
        {153, u"0000000150075"_qs}, {215, u"0000000000300"_qs}, {228, u"0000000001000"_qs},
        {241, u"0000000000500"_qs}, {254, u"0000000149075"_qs}, {267, u"0000000000150"_qs},
        {280, u"          200"_qs}, {296, credito}, {319, u"99"_qs},
    });
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(BancoRealRetorno, Details)
{
    for (const Banco &b : kBancos) {
        TgbLoteCobranca l;
        // Three details in one file, of which the first has a credit date and the other two have
        // none. The order matters: a date carried over from the line before would show up in the
        // second title.
        ASSERT_TRUE(fixtures::banco(b.codigo).LerRetorno(l, {
            headerRetorno(b.codigo), detalhe(u"03"_qs), detalhe(u"06"_qs, u"000000"_qs), detalhe(u"24"_qs, sp(6)), kTrailer,
        })) << b.codigo;
        EXPECT_EQ(l.LayoutArquivo, laCNAB400);
        EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
        EXPECT_EQ(l.SequenciaArquivo, 42);
        ASSERT_EQ(l.Titulos.size(), 3);
        const TgbTitulo &t = l.Titulos[0];
        EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
        EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
        EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), QLatin1String(b.codigo));
        EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"1234"_qs);
        EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"0012345"_qs);
        // The account's seven places also become the payee code, with their leading zeros.
        EXPECT_EQ(t.Cedente().CodigoCedente, u"0012345"_qs);
        // Modulo 11 (weights 2 to 9) of agency and account.
        EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"8"_qs);
        EXPECT_EQ(t.NossoNumero, u"000000000000123"_qs);
        EXPECT_EQ(t.Carteira, u"2"_qs);
        EXPECT_TRUE(t.SeuNumero.isEmpty());
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"03-Entrada Rejeitada"_qs);
        EXPECT_EQ(t.TipoOcorrencia, toRetornoRegistroRecusado);
        EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());   // the bank reports none
        EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
        EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 18));
        EXPECT_EQ(t.ValorDocumento, 15007500);
        EXPECT_EQ(t.ValorPago, 14907500);
        EXPECT_EQ(t.ValorIOF, 30000);
        EXPECT_EQ(t.ValorAbatimento, 100000);
        EXPECT_EQ(t.ValorDesconto, 50000);
        EXPECT_EQ(t.ValorMoraJuros, 15000);
        // 2.00, read from the field padded with blanks.
        EXPECT_EQ(t.ValorOutrosCreditos, 20000);
        // Not yet credited, zeros or blanks: no credit date, and nothing of the line before.
        EXPECT_EQ(l.Titulos[1].TipoOcorrencia, toRetornoLiquidado);
        EXPECT_EQ(l.Titulos[1].DataCredito, 0);
        EXPECT_EQ(l.Titulos[2].DescricaoOcorrenciaOriginal, u"23-Entrada rejeitada por CEP Irregular"_qs);
        EXPECT_EQ(l.Titulos[2].DataCredito, 0);
    }
}

TEST(BancoRealRetorno, Failures)
{
    TgbLoteCobranca l;
    const auto ler = [&](const QStringList &linhas) {
        return fixtures::failure([&] { fixtures::banco("356").LerRetorno(l, linhas); });
    };
    // The 8 characters replaced from index 108 are places 109 to 116. The message quotes the value
    // without its leading blanks.
    EXPECT_EQ(ler({headerRetorno("356").replace(108, 8, u"  00004x"_qs), kTrailer}), u"Erro na linha 1 do arquivo, posições 109 a 116: '00004x' is not a valid integer value"_qs);
    // 31 February passes as digits and fails as a date. The detail before it is valid on purpose,
    // for the check that follows.
    EXPECT_EQ(ler({headerRetorno("356"), detalhe(u"02"_qs), detalhe(u"02"_qs, u"310224"_qs), kTrailer}),
              u"Erro na linha 3 do arquivo, posições 296 a 301: Invalid argument to date encode"_qs);
    // Titles read before the failure stay in the lot, and the failing line adds none. A caller
    // that catches the error is left with a partial lot.
    EXPECT_EQ(l.Titulos.size(), 1);
}

} // namespace
