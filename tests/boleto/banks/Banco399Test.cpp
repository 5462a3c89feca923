/*
 * Runs the bank module for code 399 (HSBC) through its three jobs: boleto rules, remittance and
 * return. The boleto and remittance tests start from titulo(), change the fields a case is about,
 * and compare check digits, free fields, printed texts or 400-character records with expected
 * text. The return tests go the other way: headerRetorno, detalheCsb and detalheCnr build bank
 * lines, and LerRetorno turns them into the titles of a TgbLoteCobranca. Refusals are compared by
 * their full message. Field lists count positions from 1, while mid() and replace() count from 0,
 * so position 109 is index 108.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabValues.h"

namespace {

using namespace golden;
using orv::cnab::encodeDate;

const TgbBancoModulo &banco()
{
    // The tests share this accessor and get a const module, so what a case varies has to travel in
    // the title or the batch.
    return fixtures::banco("399");
}

// Carteira CSB: RANGE 12345, payee code 1234567890 with its digit 1.
TgbTitulo titulo(const QString &carteira = u"CSB"_qs)
{
    // Fields not set here come from the shared fixture. The expected values below rest on its
    // nosso número 123 and its due date of 29/02/2024, so a change there breaks digits and records
    // in many tests.
    TgbTitulo t = fixtures::titulo(u"399"_qs, {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                               .agencia = u"1234"_qs,
                                               .codigoCedente = u"1234567890"_qs,
                                               .digitoCodigoCedente = u"1"_qs});
    t.Carteira = carteira;
    // Parametros is a list of KEY=value pairs separated by semicolons. This assignment replaces
    // what the fixture put there, and later cases append to it with a leading semicolon, as in
    // ";PROTESTO=DU".
    t.Parametros = u"RANGE=12345"_qs;
    // Amounts carry four implied decimals, so one cent is 100 units: 15007500 appears in a
    // remittance record as 0000000150075 cents.
    t.ValorDocumento = 15007500;   // 1500.75
    return t;
}

// ---- boleto rules ----

// CNR, nosso número 123: D1 is modulo 11 of 0000000000123 (sum 16: 6); the second check adds
// 000000000012364 (T 4) or ...65 (T 5), the payee code's last seven digits 4567890 and, with a
// due date, 290224: 4870478 gives 4, 4580255 gives 6. CSB: 1234500123 in base 7 (sum 81): 7.
TEST(Banco399Boleto, CheckDigitsByCarteira)
{
    // A CNR result has three characters: D1, the type T and the second check. With a due date that
    // is 6, 4, 4; with a due date of 0, meaning none, it is 6, 5, 6. A CSB result is one digit and
    // does not depend on the due date. A carteira without a rule gives 0 instead of failing.
    const struct
    {
        const char16_t *carteira;
        orv::DateTime vencimento;
        const char16_t *digito;
    } casos[] = {
        {u"CNR", fixtures::k29022024, u"644"},
        {u"cnr", fixtures::k29022024, u"644"},
        {u"CNR", 0, u"656"},
        {u"CSB", fixtures::k29022024, u"7"},
        {u"csb", 0, u"7"},
        {u"SIMPLES", fixtures::k29022024, u"0"},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo(QString::fromUtf16(c.carteira));
        t.DataVencimento = c.vencimento;
        EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), QString::fromUtf16(c.digito)) << str(c.carteira);
    }
}

// 1234500000 in base 7 sums 65 (10 left: 1); a last 1 adds 2 (67: 1 left, no digit: 0); a 4
// adds 8 (73: 4). A RANGE of four is taken as 01234 (sum 44: 0); the key's case is free.
TEST(Banco399Boleto, CsbDigitOverTheRangeAndTheNumber)
{
    // The digit runs over ten characters, RANGE and number each filled with zeros to five. That is
    // why an empty number equals 00000 and "1" equals "00001". The last case puts RANGE second in
    // the list, so the key has to be found by name and not by its place.
    const struct
    {
        const char16_t *parametros;
        const char16_t *numero;
        const char16_t *digito;
    } casos[] = {
        {u"RANGE=12345", u"", u"1"},      {u"RANGE=12345", u"00000", u"1"}, {u"RANGE=12345", u"00001", u"0"},
        {u"RANGE=12345", u"1", u"0"},     {u"RANGE=12345", u"4", u"4"},     {u"range=12345", u"4", u"4"},
        {u"RANGE=1234", u"0", u"0"},      {u"PROTESTO=DU;RANGE=12345", u"4", u"4"},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo();
        t.Parametros = QString::fromUtf16(c.parametros);
        t.NossoNumero = QString::fromUtf16(c.numero);
        EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), QString::fromUtf16(c.digito)) << str(c.parametros) << str(c.numero);
    }
}

TEST(Banco399Boleto, CsbTakesFiveDigitsOnly)
{
    TgbTitulo t = titulo();
    // The largest number carteira CSB takes. The five nines add 9 × (2+3+4+5+6) = 180 to the 65 of
    // the RANGE: 245 leaves 3 modulo 11, and 11 - 3 = 8.
    t.NossoNumero = u"99999"_qs;   // 1234599999: 8
    EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), u"8"_qs);
    t.NossoNumero = u"100000"_qs;
    const QString mensagem = u"Essa carteira não suporte um nosso número maior que 99999."_qs;
    EXPECT_EQ(fixtures::failure([&] { banco().CalcularDigitoNossoNumero(t); }), mensagem);
    // The free field holds the same five-digit number and its check digit, so it has to stop with
    // the same message instead of returning a longer text.
    EXPECT_EQ(fixtures::failure([&] { banco().GetCampoLivreCodigoBarra(t); }), mensagem);
    t.NossoNumero = u"ABC"_qs;   // no number: taken as 0, and the check digit's own error
    // The error names C and not A because the weights are applied from the last character
    // backwards, so C is the first one to fail conversion.
    EXPECT_EQ(fixtures::failure([&] { banco().CalcularDigitoNossoNumero(t); }), u"'C' is not a valid integer value"_qs);
}

TEST(Banco399Boleto, FreeFields)
{
    TgbTitulo cnr = titulo(u"CNR"_qs);
    cnr.DataVencimento = encodeDate(2025, 2, 1);
    // The parts are 7 + 13 + 4 + 1 = 25 characters. The four-character part is the day of the year
    // in three digits and the last digit of the year: 1 February 2025 is day 032 of a year ending
    // in 5, so 0325.
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(cnr), u"4567890"_qs + u"0000000000123"_qs + u"0325"_qs + u"2"_qs);
    cnr.DataVencimento = encodeDate(2024, 12, 31);   // a leap year's last day
    // Index 20 skips the seven payee digits and the thirteen of the number. Day 366 and the 4 of
    // 2024 give 3664, which an implementation that ignored leap years would miss.
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(cnr).mid(20, 4), u"3664"_qs);
    cnr.DataVencimento = 0;
    // Without a due date the day part is filled with zeros, so the field keeps its 25 characters.
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(cnr), u"4567890"_qs + u"0000000000123"_qs + u"0000"_qs + u"2"_qs);

    const TgbTitulo csb = titulo();
    // RANGE 5, number 5, check digit 1, payee code with its digit 11 and a fixed ending of 3 make
    // 25. The check digit stands right after the ten digits it was computed from.
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(csb), u"12345"_qs + u"00123"_qs + u"7"_qs + u"12345678901"_qs + u"001"_qs);
    // A carteira with no free-field rule yields an empty text and raises no error, so a caller has
    // to be ready for an empty result.
    EXPECT_TRUE(banco().GetCampoLivreCodigoBarra(titulo(u"SIMPLES"_qs)).isEmpty());

    // Stored codes of another width would make a free field of another length than 25.
    TgbTitulo semRange = titulo();
    // The check digit alone accepts this RANGE and fills it to 01234, but the free field insists
    // on exactly five characters as stored.
    semRange.Parametros = u"RANGE=1234"_qs;
    EXPECT_EQ(fixtures::failure([&] { banco().GetCampoLivreCodigoBarra(semRange); }),
              u"O valor \"1234\" do campo RANGE deve ter exatamente 5 posições"_qs);
    TgbTitulo codigoCurto = titulo();
    // editarCedente() gives the payee for writing, where Cedente() is used for reading. Without
    // the digit the joined code has 10 characters instead of 11, and the message names both fields
    // because the width is checked on the joined text.
    codigoCurto.editarCedente().DigitoCodigoCedente.clear();
    EXPECT_EQ(fixtures::failure([&] { banco().GetCampoLivreCodigoBarra(codigoCurto); }),
              u"O valor \"1234567890\" do campo CodigoCedente + DigitoCodigoCedente deve ter exatamente 11 posições"_qs);
}

TEST(Banco399Boleto, PrintedTexts)
{
    // The CNR row prints the payee code without its digit and the number in 13 places; the CSB row
    // adds the digit and prints RANGE and number as one. The last row has a carteira with no
    // format of its own.
    const struct
    {
        const char16_t *carteira;
        TEmissaoBoleto emissao;
        const char16_t *agencia;
        const char16_t *nosso;
        const char16_t *carteiraTexto;
        const char16_t *especie;
    } casos[] = {
        {u"CNR", ebBancoEmite, u"1234567890", u"0000000000123-644", u"CNR", u"CE"},
        {u"CSB", ebClienteEmite, u"12345678901", u"1234500123-7", u"CSB", u"PD"},
        {u"x", ebBancoReemite, u"antes", u"antes", u"X  ", u"PD"},
    };
    EXPECT_EQ(banco().GetNomeBanco(), u"HSBC"_qs);
    for (const auto &c : casos) {
        TgbTitulo t = titulo(QString::fromUtf16(c.carteira));
        t.EmissaoBoleto = c.emissao;
        // The agency and number texts start as "antes" so that the last case can show they are
        // left untouched. FormatarBoleto still fills the carteira, in upper case and padded to
        // three characters, and the especie.
        QString agencia = u"antes"_qs, nosso = u"antes"_qs, carteira, especie;
        banco().FormatarBoleto(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, QString::fromUtf16(c.agencia)) << str(c.carteira);
        EXPECT_EQ(nosso, QString::fromUtf16(c.nosso)) << str(c.carteira);
        EXPECT_EQ(carteira, QString::fromUtf16(c.carteiraTexto)) << str(c.carteira);
        EXPECT_EQ(especie, QString::fromUtf16(c.especie)) << str(c.carteira);
        EXPECT_EQ(t.LocalPagamento(),
                  u"PAGAR EM QUALQUER AGÊNCIA BANCARIA ATÉ O VENCIMENTO OU CANAIS ELETRONICOS DO HSBC"_qs);
    }
}

// ---- remittance ----

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

QStringList gerar(std::initializer_list<TgbTitulo> titulos)
{
    // The result of GerarRemessa is dropped, so callers judge by the lines: index 0 is the header
    // and index 1 the first title. They read with value(1), which gives an empty text for a
    // missing line, so the comparison fails instead of the test crashing.
    TgbLoteCobranca l = fixtures::lote400(titulos);
    QStringList remessa;
    banco().GerarRemessa(l, remessa);
    return remessa;
}

// A title without protest, with a fine of 2 % and interest of 0.50 a day.
TEST(Banco399Remessa, EveryRecord)
{
    TgbTitulo t = titulo();
    t.ValorMoraJuros = 5000;     // 0.50: 1500.75 × 0.50 = 750.375, 750 cents
    t.ValorMoraMulta = 20000;    // 2.00 %
    TgbLoteCobranca l = fixtures::lote400({t});
    // The list starts with a stray line; the size of 3 asserted below shows that GerarRemessa
    // empties it before writing.
    QStringList remessa{u"antes"_qs};
    ASSERT_TRUE(banco().GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 3);

    // The listed fields follow each other without a gap, blanks included: 277 blanks from 118 end
    // at 394, and the record number begins at 395. A field of the wrong width would push the rest
    // out of place.
    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA01"_qs}, {12, txt(u"COBRANCA"_qs, 15)}, {27, u"0"_qs}, {28, u"1234"_qs}, {32, u"55"_qs},
        {34, u"1234567890"_qs}, {44, u"1"_qs}, {45, sp(2)}, {47, kNome}, {77, u"399"_qs}, {80, txt(u"HSBC"_qs, 15)},
        {95, u"290224"_qs}, {101, u"01600"_qs}, {106, u"BPI"_qs}, {109, sp(2)}, {111, u"LANCV08"_qs}, {118, sp(277)},
        {395, u"000001"_qs},
    })));

    // The detail joins data that other tests take apart: 63-73 hold RANGE, number and check digit,
    // as in the CSB boleto, and 206-218 hold the due date, the fine of 2.00 % as 0200 and three
    // blanks. The payer's 11-digit document is filled with zeros to 14. With no discount, its date
    // and amount are zeros, not blanks.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"0"_qs}, {19, u"1234"_qs}, {23, u"55"_qs},
        {25, u"1234567890"_qs}, {35, u"1"_qs}, {36, sp(2)}, {38, zs(18) + u"NF-1001"_qs}, {63, u"12345"_qs},
        {68, u"00123"_qs}, {73, u"7"_qs}, {74, u"0"_qs + sp(5)}, {80, u"0"_qs + sp(10)}, {91, u"0"_qs + sp(5)},
        {97, u"0"_qs + sp(10)}, {108, u"3"_qs}, {109, u"01"_qs}, {111, txt(u"SEU-1"_qs, 10)}, {121, u"290224"_qs},
        {127, u"0000000150075"_qs}, {140, u"399"_qs}, {143, u"0"_qs + sp(4)}, {148, u"98"_qs}, {150, u"N"_qs},
        {151, u"010124"_qs}, {157, u"15"_qs}, {159, sp(2)}, {161, u"0000000000750"_qs}, {174, u"000000"_qs},
        {180, zs(13)}, {193, zs(13)}, {206, u"290224"_qs + u"0200"_qs + sp(3)}, {219, u"01"_qs},
        {221, u"00012345678901"_qs}, {235, txt(u"JOAO DA SILVA"_qs, 40)},
        {275, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 38)}, {313, sp(2)}, {315, txt(u"CENTRO"_qs, 12)},
        {327, u"01310100"_qs}, {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs}, {352, sp(39)}, {391, sp(1)},
        {392, sp(2)}, {394, u"9"_qs}, {395, u"000002"_qs},
    })));

    EXPECT_TRUE(sameLine(remessa[2], line(400, {{1, u"9"_qs}, {2, sp(393)}, {395, u"000003"_qs}})));
}

// Positions 157-173, 206-218 and 392-393 by protest, fine and interest; the other fields by
// their codes.
TEST(Banco399Remessa, DetailCases)
{
    // The protest date is set as an offset from the due date, since the module is given two dates
    // and derives the days itself. Interest and fine are set in these titles so that blanks in
    // their fields are due to the protest date and not to missing amounts.
    const auto comProtesto = [](int dias, const char16_t *parametro) {
        TgbTitulo t = titulo();
        t.ValorMoraJuros = 5000;
        t.ValorMoraMulta = 20000;
        t.DataProtesto = t.DataVencimento + dias;
        t.Parametros += QString::fromUtf16(parametro);
        return t;
    };
    // The "459" case reads three characters: the 45 days at 392-393 and the fixed 9 at 394. The
    // "PROTESTO=du" case uses 40 days, past the 35 allowed for business days, so its acceptance
    // with code 75 shows that the value DU is matched with its case and anything else counts
    // calendar days.
    const struct
    {
        const char *nome;
        TgbTitulo titulo;
        int posicao;
        QString esperado;
    } casos[] = {
        // With protest: its code and no interest, no fine.
        {"45 calendar days", comProtesto(45, u""), 157, u"75"_qs + sp(2) + sp(13)},
        {"45 calendar days, fine", comProtesto(45, u""), 206, sp(13)},
        {"45 calendar days, days", comProtesto(45, u""), 392, u"459"_qs},
        {"35 business days", comProtesto(35, u";PROTESTO=DU"), 157, u"77"_qs + sp(2) + sp(13)},
        {"35 business days, days", comProtesto(35, u";PROTESTO=DU"), 392, u"35"_qs},
        {"PROTESTO not exactly DU", comProtesto(40, u";PROTESTO=du"), 157, u"75"_qs},
        // A protest on the due date is no protest, but its date leaves no fine and 00 days.
        {"protest on the due date", comProtesto(0, u""), 157, u"15"_qs + sp(2) + u"0000000000750"_qs},
        {"protest on the due date, fine", comProtesto(0, u""), 206, sp(13)},
        {"protest on the due date, days", comProtesto(0, u""), 392, u"00"_qs},
        {"no fine, no interest", titulo(), 157, sp(4) + sp(13)},
    };
    for (const auto &c : casos) {
        const QString detalhe = gerar({c.titulo}).value(1);
        // Positions in the table count from 1 and mid() from 0, hence the subtraction. The length
        // comes from the expected text, so a case can check part of a field.
        EXPECT_EQ(detalhe.mid(c.posicao - 1, c.esperado.size()), c.esperado) << c.nome;
    }

    TgbTitulo t = titulo();
    t.EmissaoBoleto = ebBancoEmite;
    t.AceiteDocumento = adSim;
    // Eleven days before 29/02/2024 is 18/02/2024, expected below as 180224. The discount of 5.00
    // becomes 500 cents and the IOF of 0.12 becomes 12 cents.
    t.DataDesconto = fixtures::k29022024 - 11;
    t.ValorDesconto = 50000;
    t.ValorIOF = 1200;
    t.Sacado.TipoInscricao = tiOutro;
    t.editarCedente().TipoInscricao = tiOutro;
    const QString d = gerar({t}).value(1);
    // Positions 2-3, the payee's inscription kind; 219-220 below hold the payer's. Both are set to
    // tiOutro so that each field is seen to write 99.
    EXPECT_EQ(d.mid(1, 2), u"99"_qs);
    EXPECT_EQ(d.mid(147, 3), u"09A"_qs);
    // One slice covers three adjoining fields: discount date at 174-179, discount at 180-192 and
    // IOF at 193-205.
    EXPECT_EQ(d.mid(173, 32), u"180224"_qs + u"0000000000500"_qs + u"0000000000012"_qs);
    EXPECT_EQ(d.mid(218, 2), u"99"_qs);
}

TEST(Banco399Remessa, Commands)
{
    const struct
    {
        TTipoOcorrencia comando;
        const char16_t *codigo;
    } casos[] = {
        {toRemessaRegistrar, u"01"},          {toRemessaBaixar, u"02"},
        {toRemessaConcederAbatimento, u"04"}, {toRemessaCancelarAbatimento, u"05"},
        {toRemessaAlterarVencimento, u"06"},  {toRemessaProtestar, u"09"},
        {toRemessaCancelarInstrucaoProtesto, u"10"}, {toRemessaDispensarJuros, u"11"},
        {toRemessaConcederDesconto, u"13"},   {toRemessaCancelarDesconto, u"14"},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo();
        t.TipoOcorrencia = c.comando;
        // Index 108 is position 109, where the two-digit command code stands, the same place the
        // return file uses for its occurrence code.
        EXPECT_EQ(gerar({t}).value(1).mid(108, 2), QString::fromUtf16(c.codigo)) << str(c.codigo);
    }
    // Commands without a code in this layout are refused, not sent under a default code. The
    // message carries both the bank's number and the payee's own so that the title can be found in
    // a large batch.
    for (TTipoOcorrencia semCodigo : {toRemessaDebitarEmConta, toRemessaAlterarNomeEnderecoSacado,
                                      toRemessaAlterarNumeroControle, toRemessaOutrasOcorrencias}) {
        TgbTitulo t = titulo();
        t.TipoOcorrencia = semCodigo;
        TgbLoteCobranca l = fixtures::lote400({titulo(), t});
        QStringList remessa;
        EXPECT_EQ(fixtures::failure([&] { banco().GerarRemessa(l, remessa); }),
                  u"Ocorrência inválida em remessa - Nosso número: 123 / Seu número: SEU-1"_qs);
        EXPECT_EQ(remessa.size(), 2);   // the header and the first title stay
    }
}

// The days to protest are checked before the title's line: none (the due date) or 2 to 45
// calendar days, 2 to 35 business days with PROTESTO=DU.
TEST(Banco399Remessa, DaysToProtest)
{
    const QString corridos = u"Quantidade de dias corridos para protesto fora do esperado que é entre 2 e 45 dias"_qs;
    const QString uteis = u"Quantidade de dias uteis para protesto fora do esperado que é entre 2 e 35 dias"_qs;
    // An empty message stands for a batch that is accepted. The cases sit on both sides of each
    // limit: 45 passes and 46 fails in calendar days, 35 passes and 36 fails in business days, and
    // a date before the due date fails in both.
    const struct
    {
        int dias;
        const char16_t *parametro;
        QString mensagem;
    } casos[] = {
        {0, u"", QString()},   {1, u"", corridos},          {2, u"", QString()}, {45, u"", QString()},
        {46, u"", corridos},   {-1, u"", corridos},         {35, u";PROTESTO=DU", QString()},
        {36, u";PROTESTO=DU", uteis}, {1, u";PROTESTO=DU", uteis}, {-3, u";PROTESTO=DU", uteis},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo();
        t.DataProtesto = t.DataVencimento + c.dias;
        t.Parametros += QString::fromUtf16(c.parametro);
        TgbLoteCobranca l = fixtures::lote400({titulo(), t});
        QStringList remessa;
        EXPECT_EQ(fixtures::failure([&] { banco().GerarRemessa(l, remessa); }), c.mensagem) << c.dias;
        // A full file has four lines: header, two titles and trailer. A refused second title
        // leaves two, the header and the first title, so a caller must not take a non-empty list
        // for a finished file.
        EXPECT_EQ(remessa.size(), c.mensagem.isEmpty() ? 4 : 2) << c.dias;
    }
}

TEST(Banco399Remessa, Failures)
{
    // The batch is taken by value, so each call works on its own copy, and the list of lines is
    // dropped because these cases look at the message alone.
    const auto falha = [](TgbLoteCobranca l) {
        QStringList remessa;
        return fixtures::failure([&] { banco().GerarRemessa(l, remessa); });
    };

    TgbLoteCobranca l240 = fixtures::lote400({titulo()});
    l240.LayoutArquivo = laCNAB240;
    EXPECT_EQ(falha(l240), u"A geração de arquivo de remessa para o HSBC não está está disponível para o layout laCNAB240"_qs);
    // An invalid layout has its own message, apart from the one for a known layout that this bank
    // does not offer.
    TgbLoteCobranca invalido = fixtures::lote400({titulo()});
    invalido.LayoutArquivo = laInvalido;
    EXPECT_EQ(falha(invalido), u"Layout de arquivo inválido. Diferente de laCNAB400"_qs);

    // The file is carteira CSB's: its 5-digit number, RANGE and one-digit check.
    TgbTitulo grande = titulo();
    grande.NossoNumero = u"100000"_qs;
    EXPECT_EQ(falha(fixtures::lote400({grande})), u"Essa carteira não suporte um nosso número maior que 99999."_qs);
    TgbTitulo semRange = titulo();
    semRange.Parametros.clear();
    // The remittance applies the same five-character rule to RANGE as the free field, so a missing
    // key stops the title instead of filling 63-67 with zeros.
    EXPECT_EQ(falha(fixtures::lote400({semRange})), u"O valor \"\" do campo RANGE deve ter exatamente 5 posições"_qs);

    // A fine of 100 % has five digits: in four it would be another rate.
    TgbTitulo multa = titulo();
    // With two implied decimals in four positions the highest rate is 99.99 %; 100.00 % would need
    // 10000.
    multa.ValorMoraMulta = 1000000;
    EXPECT_EQ(falha(fixtures::lote400({multa})), u"O valor 10000 do campo ValorMoraMulta não cabe em 4 posições"_qs);
}

// The file is carteira CSB's: 63-67 the RANGE, 68-72 the number in five digits, 73 the CSB digit
// of step 1 over them. A CNR title has none of these (13 digits, no RANGE, a check of three
// characters): written there, the bank would read another number, so it is refused, in any
// spelling of its carteira, after the lines before it. A CSB number past five digits is refused
// by the CSB rule (up to a 32-bit value) or by its field, instead of losing its first digits.
TEST(Banco399Remessa, ACnrTitleIsRefusedInTheCsbRemittance)
{
    // The CNR messages quote the number as stored, zeros included, while the field message for
    // "0001234567890123" shows it without the leading zeros. SIMPLES is not held to the CSB limit
    // of 99999, so its six digits are caught by the width of the field.
    const struct
    {
        const char16_t *carteira;
        const char16_t *numero;
        QString mensagem;
    } casos[] = {
        {u"CNR", u"4", u"A remessa do HSBC é da carteira CSB: o título de nosso número 4 é da carteira CNR e não pode ir nela"_qs},
        {u"cnr", u"4", u"A remessa do HSBC é da carteira CSB: o título de nosso número 4 é da carteira CNR e não pode ir nela"_qs},
        {u"CNR", u"0000000000123",
         u"A remessa do HSBC é da carteira CSB: o título de nosso número 0000000000123 é da carteira CNR e não pode ir nela"_qs},
        {u"CNR", u"1234567890123",
         u"A remessa do HSBC é da carteira CSB: o título de nosso número 1234567890123 é da carteira CNR e não pode ir nela"_qs},
        {u"CSB", u"0001234567890123", u"O valor 1234567890123 do campo NossoNumero não cabe em 5 posições"_qs},
        {u"SIMPLES", u"123456", u"O valor 123456 do campo NossoNumero não cabe em 5 posições"_qs},
    };
    for (const auto &c : casos) {
        // A good CSB title goes first, so the refusal comes in the middle of a batch and the count
        // of two lines can show what was already written.
        TgbTitulo t = titulo(QString::fromUtf16(c.carteira));
        t.NossoNumero = QString::fromUtf16(c.numero);
        TgbLoteCobranca l = fixtures::lote400({titulo(u"CSB"_qs), t});
        QStringList remessa;
        EXPECT_EQ(fixtures::failure([&] { banco().GerarRemessa(l, remessa); }), c.mensagem) << str(c.numero);
        EXPECT_EQ(remessa.size(), 2) << str(c.numero);   // the header and the first title stay
    }
}

// ---- return ----

// A CSB header keeps the file's sequence at 389-393, a CNR header at 389-394.
QString headerRetorno(const QString &carteira = sp(10), const QString &credito = u"180324"_qs,
                      const QString &sequencia = u"00042"_qs)
{
    // The carteira text at 20 decides how the whole return is read: blank, the default here, takes
    // the CSB path and "CNR" the other. A six-digit sequence from 389 ends at 394, just before the
    // record number at 395.
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {20, carteira}, {47, kNome}, {77, u"399"_qs},
                        {95, u"150324"_qs}, {120, credito}, {389, sequencia}, {395, u"000001"_qs}});
}

QString detalheCsb(const QString &ocorrencia, const QString &motivo = u"00"_qs)
{
    // Amounts are in cents and agree with each other: 1500.75 less a discount of 5.00 plus
    // interest of 1.50 is the 1497.25 paid. The 9999 at 228 and 280 are decoys: CsbFile expects
    // rebate and other credits to stay 0 although these positions are filled.
    return sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"0"_qs}, {19, u"1234"_qs}, {23, u"55"_qs},
        {25, u"0000123456"_qs}, {35, u"7"_qs}, {38, txt(u"NF-1001"_qs, 25)}, {63, u"1234500123"_qs}, {73, u"7"_qs},
        {108, u"3"_qs}, {109, ocorrencia}, {111, u"140324"_qs}, {123, motivo}, {153, u"0000000150075"_qs},
        {176, u"0000000000250"_qs}, {215, u"0000000000012"_qs}, {228, u"0000000009999"_qs},
        {241, u"0000000000500"_qs}, {254, u"0000000149725"_qs}, {267, u"0000000000150"_qs},
        {280, u"0000000009999"_qs}, {395, u"000002"_qs},
    });
}

QString detalheCnr(const QString &credito)
{
    // Several fields differ from the CSB detail: the agency starts at 18 instead of 19, with its
    // digit at 22, the document number has 16 characters instead of 25, the bank's number takes 13
    // digits from 63, and each title brings its own credit date at 83.
    return sparse(400, {
        {1, u"1"_qs}, {2, u"01"_qs}, {4, u"00012345678901"_qs}, {18, u"1234"_qs}, {22, u"5"_qs},
        {25, u"0000123456"_qs}, {35, u"7"_qs}, {38, txt(u"NF-1001"_qs, 16)}, {63, u"0000000000123"_qs},
        {83, credito}, {109, u"02"_qs}, {111, u"140324"_qs}, {153, u"0000000150075"_qs},
    });
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco399Retorno, CsbFile)
{
    TgbLoteCobranca l;
    l.Titulos = {titulo()};   // cleared by the reader
    ASSERT_TRUE(banco().LerRetorno(l, {headerRetorno(), detalheCsb(u"06"_qs), kTrailer}));
    // The batch was passed in without a layout; the reader sets it.
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.DataArquivo, encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"399"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"1234"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoAgencia, u"0"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"0000123456"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"7"_qs);
    // The document number keeps its trailing blanks to the full 25 characters, while the payee's
    // name above comes back trimmed. Code that matches titles by this field has to allow for the
    // padding.
    EXPECT_EQ(t.NumeroDocumento, txt(u"NF-1001"_qs, 25));
    // RANGE and number come back joined as ten digits. A title sent as 123 returns as 1234500123,
    // so the two do not compare equal as they stand.
    EXPECT_EQ(t.NossoNumero, u"1234500123"_qs);
    EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"( 06) Resultado Ocorrencia - checar manual HSBC"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());   // read only for a refusal
    EXPECT_EQ(t.DataOcorrencia, encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, encodeDate(2024, 3, 18));   // the header's, for every title
    EXPECT_EQ(t.ValorDocumento, 15007500);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_EQ(t.ValorIOF, 1200);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorPago, 14972500);
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    // Rebate and other credits are not this file's.
    EXPECT_EQ(t.ValorAbatimento, 0);
    EXPECT_EQ(t.ValorOutrosCreditos, 0);
}

TEST(Banco399Retorno, CnrFile)
{
    TgbLoteCobranca l;
    // A CNR file takes no credit date from its header, and its sequence has six digits.
    const QString header = headerRetorno(txt(u"  CNR"_qs, 10), u"999999"_qs, u"123456"_qs);
    ASSERT_TRUE(banco().LerRetorno(l, {header, detalheCnr(u"180324"_qs), detalheCnr(u"000000"_qs),
                                       detalheCnr(sp(6)), kTrailer}));
    EXPECT_EQ(l.SequenciaArquivo, 123456);
    ASSERT_EQ(l.Titulos.size(), 3);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"1234"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoAgencia, u"5"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"0000123456"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"7"_qs);
    EXPECT_EQ(t.NumeroDocumento, txt(u"NF-1001"_qs, 16));
    EXPECT_EQ(t.NossoNumero, u"0000000000123"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoRegistroConfirmado);
    // Taken from the title's own position 83, not from the header as in a CSB file, so titles of
    // one file can differ.
    EXPECT_EQ(t.DataCredito, encodeDate(2024, 3, 18));
    EXPECT_EQ(l.Titulos[1].DataCredito, 0);   // zeros: no date
    EXPECT_EQ(l.Titulos[2].DataCredito, 0);   // blanks: no date
}

// The inscription kind as the remittance writes it: 01 a person, 02 a company, 99 another.
TEST(Banco399Retorno, PayeeInscription)
{
    const struct
    {
        const char16_t *codigo;
        TTipoInscricao tipo;
    } casos[] = {{u"01", tiPessoaFisica}, {u"02", tiPessoaJuridica}, {u"99", tiOutro}, {u"  ", tiOutro}};
    for (const auto &c : casos) {
        QString d = detalheCsb(u"02"_qs);
        // Index 1 is position 2. The case of two blanks shows that an unknown kind falls back to
        // tiOutro instead of raising an error.
        d.replace(1, 2, QString::fromUtf16(c.codigo));
        TgbLoteCobranca l;
        banco().LerRetorno(l, {headerRetorno(), d, kTrailer});
        ASSERT_EQ(l.Titulos.size(), 1);
        EXPECT_EQ(l.Titulos[0].Cedente().TipoInscricao, c.tipo) << str(c.codigo);
    }
}

TEST(Banco399Retorno, EventsAndMotives)
{
    // For a refusal, a motive with a description keeps the bare code in one field and puts code
    // and text in the other. A motive without one, such as 05 or 99, puts "Outros motivos" behind
    // the code in the first field and leaves the description empty. Occurrences that are not
    // refusals leave both empty, even with motive 17 in the line. Codes without a type of their
    // own, such as 05 and 35, become toRetornoOutrasOcorrencias.
    const struct
    {
        const char16_t *ocorrencia;
        const char16_t *motivo;
        TTipoOcorrencia tipo;
        const char16_t *motivoLido;
        const char16_t *descricao;
    } casos[] = {
        {u"02", u"00", toRetornoRegistroConfirmado, u"", u""},
        {u"03", u"17", toRetornoRegistroRecusado, u"17", u"17 - Data de vencimento anterior a data de emissão"},
        {u"03", u"05", toRetornoRegistroRecusado, u"05 - Outros motivos", u""},
        {u"24", u"00", toRetornoRegistroRecusado, u"00", u"00 - Ocorrencia aceita"},
        {u"99", u"86", toRetornoRegistroRecusado, u"86", u"86 - Seu número do documento inválido"},
        {u"27", u"53", toRetornoComandoRecusado, u"53", u"53 - Nº de inscrição do Sacador/avalista inválidos  (CPF/CGC)"},
        {u"30", u"99", toRetornoComandoRecusado, u"99 - Outros motivos", u""},
        {u"09", u"17", toRetornoBaixado, u"", u""},
        {u"10", u"00", toRetornoBaixado, u"", u""},
        {u"15", u"00", toRetornoLiquidadoEmCartorio, u"", u""},
        {u"17", u"00", toRetornoLiquidadoSemRegistro, u"", u""},
        {u"18", u"00", toRetornoAcertoDepositaria, u"", u""},
        {u"21", u"00", toRetornoDadosAlterados, u"", u""},
        {u"23", u"00", toRetornoEncaminhadoACartorio, u"", u""},
        {u"28", u"00", toRetornoDebitoTarifas, u"", u""},
        {u"33", u"00", toRetornoRecebimentoInstrucaoAlterarDados, u"", u""},
        {u"34", u"00", toRetornoRetiradoDeCartorio, u"", u""},
        {u"05", u"00", toRetornoOutrasOcorrencias, u"", u""},
        {u"35", u"00", toRetornoOutrasOcorrencias, u"", u""},
    };
    for (const auto &c : casos) {
        TgbLoteCobranca l;
        banco().LerRetorno(l, {headerRetorno(), detalheCsb(QString::fromUtf16(c.ocorrencia), QString::fromUtf16(c.motivo)), kTrailer});
        ASSERT_EQ(l.Titulos.size(), 1) << str(c.ocorrencia);
        const TgbTitulo &t = l.Titulos[0];
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << str(c.ocorrencia);
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromUtf16(c.motivoLido)) << str(c.ocorrencia);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf16(c.descricao)) << str(c.ocorrencia);
    }
    // The text function is fetched by its name and called directly. It wraps whatever code it
    // gets, so "ab" passes here, while the reader itself stops at a code that is no number.
    EXPECT_EQ(banco().texto(QLatin1StringView("VerificaOcorrenciaOriginal"))(u"ab"_qs),
              u"( ab) Resultado Ocorrencia - checar manual HSBC"_qs);
}

TEST(Banco399Retorno, EntryAndFailures)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET399"_qs;
    // The same batch is reused for each attempt, and a failure comes back as text with the line in
    // the file and the positions of the field counted from 1.
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { banco().LerRetorno(l, linhas); }); };
    EXPECT_EQ(ler({headerRetorno(), detalheCsb(sp(2)), kTrailer}), u"Erro na linha 2 do arquivo, posições 109 a 110: '  ' is not a valid integer value"_qs);
    // The occurrence must be 03 here: the motive is read for refusals, so "x1" under an accepted
    // title would raise nothing.
    EXPECT_EQ(ler({headerRetorno(), detalheCsb(u"03"_qs, u"x1"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 123 a 124: 'x1' is not a valid integer value"_qs);
    // Index 110 is position 111, the occurrence date. 31 February is made of digits but is no
    // date, so the error comes from building the date and not from converting the number.
    EXPECT_EQ(ler({headerRetorno(), detalheCsb(u"02"_qs).replace(110, 6, u"310224"_qs), kTrailer}),
              u"Erro na linha 2 do arquivo, posições 111 a 116: Invalid argument to date encode"_qs);

    // A sequence that is no number reads 0; the file's own reader takes it as it comes.
    QString header = headerRetorno();
    header.replace(388, 5, u"ab   "_qs);
    // Calls the CNAB 400 reader by its name instead of going through LerRetorno, to show that it
    // handles such a header by itself.
    ASSERT_TRUE(banco().leitor(QLatin1StringView("LerRetornoCNAB400"))(l, {header, detalheCsb(u"02"_qs), kTrailer}));
    EXPECT_EQ(l.SequenciaArquivo, 0);
    EXPECT_EQ(l.Titulos.size(), 1);
}

} // namespace
