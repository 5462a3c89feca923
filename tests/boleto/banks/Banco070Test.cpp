/*
 * Checks the module for bank 070 by comparing its control digits, barcode field, printed texts,
 * remittance lines and the titles read from return files with fixed text. At the centre is a
 * 25-character key, 23 characters of payee, carteira, nosso número and bank code followed by two
 * control digits. The barcode field, the printed nosso número and the remittance details all draw
 * on it, so the tests hold these routes against one another. The remittance is a 39-character
 * header and 400-character details, while the return files are 400 wide throughout. Failures are
 * compared by their full message.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabValues.h"
#include "boleto/core/Relogio.h"

namespace {

using namespace golden;
using orv::cnab::encodeDate;

const TgbBancoModulo &banco()
{
    return fixtures::banco("070");
}

// Agency 12, account 3456 with digit 7, carteira COB, nosso número 89: the key's first 23
// characters are 000 012 003456 7 1 000089 070; their modulo 10 is 0 and the modulo 11
// (base 7) of them and 0 leaves 5, so the control digits are 06.
TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"070"_qs, {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                               .agencia = u"12"_qs,
                                               .numero = u"3456"_qs,
                                               .digito = u"7"_qs});
    // COB stands as 1 in the key and in the remittance, but the printed carteira keeps the text
    // COB.
    t.Carteira = u"COB"_qs;
    t.NossoNumero = u"89"_qs;
    t.ValorDocumento = 15007500;   // 1500.75
    return t;
}

// The widths are fixed, 3+3+6+1+1+6+3 = 23, with numbers padded by zeros. A change to the payee or
// the nosso número in titulo() has to be made here too.
const QString kPrefixo = u"000"_qs + u"012"_qs + u"003456"_qs + u"7"_qs + u"1"_qs + u"000089"_qs + u"070"_qs;

// ---- boleto rules ----

TEST(Banco070Boleto, TheKey)
{
    EXPECT_EQ(banco().GetNomeBanco(), u"BANCO DE BRASILIA"_qs);
    const TgbTitulo t = titulo();
    EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), u"06"_qs);
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(t), kPrefixo + u"06"_qs);

    // Traced for COB and 20, whose 23 characters are 00001200345671000020070: the modulo 10 sum is
    // 38, so the first digit is 2. The modulo 11 sum with it is 166, remainder 1, and 11 - 1 = 10
    // is no single digit. The first digit goes up to 3, the sum to 168, the remainder to 3, and 11
    // - 3 gives 8, hence 38.
    const struct
    {
        const char16_t *carteira;
        const char16_t *nosso;
        const char16_t *digitos;
    } casos[] = {
        {u"1", u"89", u"06"},
        {u"2", u"89", u"94"},    // 0000120034567 2 000089070: 9, remainder 7
        {u"COB", u"123", u"80"}, // remainder 0: the second digit 0
        {u"COB", u"20", u"38"},  // remainder 1: the first digit goes up until it is not
    };
    for (const auto &c : casos) {
        TgbTitulo k = titulo();
        k.Carteira = QString::fromUtf16(c.carteira);
        k.NossoNumero = QString::fromUtf16(c.nosso);
        EXPECT_EQ(banco().CalcularDigitoNossoNumero(k), QString::fromUtf16(c.digitos)) << str(c.carteira) << str(c.nosso);
    }
}

// A key without the carteira's digit or with another account digit would not be the bank's
// 25 characters: refused wherever the key is made.
TEST(Banco070Boleto, KeysOfAnotherLengthAreRefused)
{
    // The lower-case cob shows that the comparison minds case, and the empty text that a missing
    // carteira is refused, not replaced by a default.
    for (const char16_t *carteira : {u"3", u"cob", u""}) {
        TgbTitulo t = titulo();
        t.Carteira = QString::fromUtf16(carteira);
        const QString mensagem = QStringLiteral("A carteira \"%1\" não é aceita pelo BANCO DE BRASILIA: as carteiras do banco são COB, 1 e 2")
                                     .arg(t.Carteira);
        EXPECT_EQ(fixtures::failure([&] { banco().CalcularDigitoNossoNumero(t); }), mensagem);
        EXPECT_EQ(fixtures::failure([&] { banco().GetCampoLivreCodigoBarra(t); }), mensagem);
        QString a, n, c, e;
        // The printed nosso número ends in the control digits, so formatting meets the same
        // refusal with the same text.
        EXPECT_EQ(fixtures::failure([&] { banco().FormatarBoleto(t, a, n, c, e); }), mensagem);
    }
    // An empty digit would make a key of 24 characters and 78 one of 26. Agency, account and nosso
    // número are padded or cut to their width, but this digit has to come in at exactly one.
    for (const char16_t *digito : {u"", u"78"}) {
        TgbTitulo t = titulo();
        t.editarCedente().editarContaBancaria().DigitoConta = QString::fromUtf16(digito);
        EXPECT_EQ(fixtures::failure([&] { banco().GetCampoLivreCodigoBarra(t); }),
                  QStringLiteral("O valor \"%1\" do campo DigitoConta deve ter exatamente 1 posições").arg(QString::fromUtf16(digito)));
    }
}

TEST(Banco070Boleto, PrintedTextsAndTheInstructionOnce)
{
    const struct
    {
        TEspecieDocumento especie;
        const char16_t *sigla;
    } casos[] = {{edDuplicataMercantil, u"DM"}, {edDuplicataServico, u"DS"}, {edRecibo, u""}};
    // A receipt has no abbreviation: it prints as an empty text and is no failure.
    for (const auto &c : casos) {
        TgbTitulo t = titulo();
        t.EspecieDocumento = c.especie;
        t.setInstrucoes({u"Cobrar juros"_qs});
        QString agencia, nosso, carteira, especie;
        // FormatarBoleto also changes the title itself, adding the bank's own instruction after
        // those already there, so t cannot be const.
        banco().FormatarBoleto(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, u"000-012-0034567"_qs);
        EXPECT_EQ(nosso, u"1"_qs + u"000089"_qs + u"070"_qs + u"06"_qs);
        EXPECT_EQ(carteira, u"COB"_qs);
        EXPECT_EQ(especie, QString::fromUtf16(c.sigla));
        // Formatted again, the boleto keeps one line of the instruction.
        banco().FormatarBoleto(t, agencia, nosso, carteira, especie);
        EXPECT_EQ(t.Instrucoes(), (QStringList{u"Cobrar juros"_qs, u"Não receber após 60 dias do vencimento"_qs}));
    }
}

// ---- remittance ----

QStringList gerar(std::initializer_list<TgbTitulo> titulos)
{
    // The lote lives only for this call. In the lines given back, index 0 is the header and index
    // 1 the first title; a failure passes through to the caller.
    TgbLoteCobranca l = fixtures::lote400(titulos);
    QStringList remessa;
    banco().GerarRemessa(l, remessa);
    return remessa;
}

// 15/03/2024 14:30:45.
constexpr orv::DateTime kAgora = 45366 + (14 * 3600 + 30 * 60 + 45) / 86400.0;

TEST(Banco070Remessa, HeaderAndDetail)
{
    // The value is whole days plus a fraction of one: 45366 is the date, and 52245 seconds over
    // 86400 are 14:30:45. The header writes the time to the second, so the clock has to be fixed
    // before GerarRemessa runs.
    const orv::cnab::RelogioFixo relogio(kAgora);
    TgbTitulo t = titulo();
    t.ValorMoraJuros = 5000;        // 0.50
    t.ValorDesconto = 50000;        // 5.00 up to 18/02/2024
    // Eleven days before 29/02 is 18/02, and four days before it is 25/02. Each discount goes out
    // as its amount followed by its date, at 309 and at 327.
    t.DataDesconto = fixtures::k29022024 - 11;
    t.ValorDesconto2 = 20000;       // 2.00 up to 25/02/2024
    t.DataDesconto2 = fixtures::k29022024 - 4;
    t.ValorMoraMulta = 20000;       // 2.00
    // Written as a count of days from the due date 29/02/2024, 010 at 386, and not as a date.
    t.DataProtesto = fixtures::k29022024 + 10;
    // With three titles the header's count at 34 is 4, as it includes the header line.
    TgbLoteCobranca l = fixtures::lote400({t, titulo(), titulo()});
    QStringList remessa{u"antes"_qs};
    ASSERT_TRUE(banco().GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 4);   // no trailer

    EXPECT_TRUE(sameLine(remessa[0], line(39, {
        {1, u"DCB001077"_qs}, {10, u"012"_qs}, {13, u"0034567"_qs}, {20, u"20240315"_qs}, {28, u"143045"_qs},
        {34, u"000004"_qs},
    })));

    // Positions 3 to 27 hold the whole key, the same 25 characters GetCampoLivreCodigoBarra gives.
    // The fields meet without a gap up to column 400, so a changed width moves all that follow.
    // Amounts are in cents but differ in width: 15 digits for the title, 10 for interest and
    // discounts, 8 for the fine.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"01"_qs}, {3, u"000"_qs}, {6, u"012"_qs}, {9, u"0034567"_qs}, {16, u"1"_qs}, {17, u"000089"_qs},
        {23, u"070"_qs}, {26, u"06"_qs}, {28, num(u"89"_qs, 25)}, {53, txt(u"JOAO DA SILVA"_qs, 45)},
        {98, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 60)}, {158, txt(u"CENTRO"_qs, 15)}, {173, txt(u"SAO PAULO"_qs, 22)},
        {195, u"SP"_qs}, {197, u"01310100"_qs}, {205, u"1"_qs}, {206, txt(u"12345678901"_qs, 14)}, {220, u"0000"_qs},
        {224, u"0"_qs}, {225, u"21"_qs}, {227, u"02"_qs}, {229, u"2"_qs}, {230, u"0012"_qs}, {234, u"01012024"_qs},
        {242, u"0"_qs}, {243, u"29022024"_qs}, {251, u"000000000150075"_qs}, {266, zs(30)}, {296, u"22"_qs},
        {298, u"0000000050"_qs}, {308, u"0"_qs}, {309, u"0000000500"_qs}, {319, u"18022024"_qs},
        {327, u"0000000200"_qs}, {337, u"25022024"_qs}, {345, zs(18)}, {363, u"03"_qs}, {365, u"000"_qs},
        {368, u"94"_qs}, {370, u"060"_qs}, {373, u"00"_qs}, {375, u"000"_qs}, {378, u"00000200"_qs}, {386, u"010"_qs},
        {389, u"01"_qs}, {391, u"0"_qs}, {392, sp(9)},
    })));

    // A title without interest, discounts, fine or protest.
    const QString &d = remessa[2];
    // Offsets are one less than positions, so 295 takes 296 to 307, the interest's code and
    // amount. What a title lacks goes out as zeros, dates included, and not as blanks.
    EXPECT_EQ(d.mid(295, 12), u"00"_qs + zs(10));
    EXPECT_EQ(d.mid(308, 36), zs(10) + u"00000000"_qs + zs(10) + u"00000000"_qs);
    // The fine's code at 363, then its amount at 378 together with the protest days at 386.
    EXPECT_EQ(d.mid(362, 2) + d.mid(377, 11), u"00"_qs + zs(8) + u"000"_qs);
}

TEST(Banco070Remessa, DetailCases)
{
    // Rows change one field of the base title each. Carteira 2 alters its own digit and, through
    // the key, the control digits, so its text covers the twelve columns 16 to 27. A protest on or
    // before the due date gives 000 days, and 999 is the largest count three columns can hold.
    const struct
    {
        const char *nome;
        void (*preparar)(TgbTitulo &);
        // Counted from 1; the check takes one off for mid.
        int posicao;
        const char16_t *esperado;
    } casos[] = {
        {"carteira 2", [](TgbTitulo &t) { t.Carteira = u"2"_qs; }, 16, u"2000089070" u"94"},
        {"carteira 1", [](TgbTitulo &t) { t.Carteira = u"1"_qs; }, 16, u"1"},
        {"company payer", [](TgbTitulo &t) { t.Sacado.TipoInscricao = tiPessoaJuridica; }, 205, u"2"},
        {"other payer", [](TgbTitulo &t) { t.Sacado.TipoInscricao = tiOutro; }, 205, u"9"},
        {"promissory note", [](TgbTitulo &t) { t.EspecieDocumento = edNotaPromissoria; }, 225, u"22"},
        {"receipt", [](TgbTitulo &t) { t.EspecieDocumento = edRecibo; }, 225, u"25"},
        {"service invoice", [](TgbTitulo &t) { t.EspecieDocumento = edDuplicataServico; }, 225, u"31"},
        {"other kind", [](TgbTitulo &t) { t.EspecieDocumento = edCheque; }, 225, u"39"},
        {"bank issues", [](TgbTitulo &t) { t.EmissaoBoleto = ebBancoEmite; }, 229, u"1"},
        {"bank reissues", [](TgbTitulo &t) { t.EmissaoBoleto = ebBancoReemite; }, 229, u"2"},
        {"protest on the due date", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento; }, 386, u"000"},
        {"protest before the due date", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento - 5; }, 386, u"000"},
        {"protest 999 days on", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento + 999; }, 386, u"999"},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo();
        c.preparar(t);
        const QString esperado = QString::fromUtf16(c.esperado);
        // value(1) gives an empty string when there is no second line, so the case fails under its
        // name and does not reach past the list.
        EXPECT_EQ(gerar({t}).value(1).mid(c.posicao - 1, esperado.size()), esperado) << c.nome;
    }
}

TEST(Banco070Remessa, Failures)
{
    // Gives back the message and checks how many lines the list holds after the failure. The lote
    // comes by value, so the caller's own is not changed. The list starts with one entry, and a
    // refused layout leaves it at one.
    const auto falha = [](TgbLoteCobranca l, int linhas) {
        QStringList remessa{u"antes"_qs};
        const QString m = fixtures::failure([&] { banco().GerarRemessa(l, remessa); });
        EXPECT_EQ(remessa.size(), linhas) << m.toStdString();
        return m;
    };
    TgbLoteCobranca l240 = fixtures::lote400({titulo()});
    l240.LayoutArquivo = laCNAB240;
    EXPECT_EQ(falha(l240, 1), u"A geração de arquivo de remessa para o BANCO DE BRASILIA não está está disponível para o layout laCNAB240"_qs);
    TgbLoteCobranca invalido = fixtures::lote400({titulo()});
    invalido.LayoutArquivo = laInvalido;
    EXPECT_EQ(falha(invalido, 1), u"Layout de arquivo inválido. Diferente de laCNAB400"_qs);

    TgbTitulo carteira = titulo();
    carteira.Carteira = u"9"_qs;
    // Lines are made title by title, so the header and the first detail are in the list when the
    // second title is refused. A list with lines in it is therefore no sign of success.
    EXPECT_EQ(falha(fixtures::lote400({titulo(), carteira}), 2),
              u"A carteira \"9\" não é aceita pelo BANCO DE BRASILIA: as carteiras do banco são COB, 1 e 2"_qs);
    TgbTitulo protesto = titulo();
    // One day more than the three columns can hold: the count is refused, not cut to 000.
    protesto.DataProtesto = protesto.DataVencimento + 1000;
    EXPECT_EQ(falha(fixtures::lote400({protesto}), 1), u"O valor 1000 do campo DiasProtesto não cabe em 3 posições"_qs);
}

// The details take the control digits from the payee's part of the key summed once for the
// titles that share the payee: each must still give the key's digits as the boleto makes them,
// whatever widths and characters the payee's and the title's numbers come in.
TEST(Banco070Remessa, ControlDigitsAsTheKeyGivesThem)
{
    // An empty digitos marks a row that must fail. Traced for the agency 1234, which counts as 234
    // in the place of 012: the modulo 10 sum goes from 50 to 58, so the first digit is 2. The
    // modulo 11 sum is then 280, remainder 5, and the second digit is 6, hence 26.
    const struct
    {
        const char *nome;
        void (*preparar)(TgbTitulo &);
        const char16_t *digitos;   // empty: the failure below
        const char16_t *falha;
    } casos[] = {
        {"as given", [](TgbTitulo &) {}, u"06", u""},
        {"agency wider: its last three", [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().CodigoAgencia = u"1234"_qs; }, u"26", u""},
        {"agency in blanks", [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().CodigoAgencia = u"  12 "_qs; }, u"06", u""},
        {"account wider: its last six", [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().NumeroConta = u"1234567"_qs; }, u"71", u""},
        {"nosso número wider: its last six", [](TgbTitulo &t) { t.NossoNumero = u"1234567"_qs; }, u"69", u""},
        {"nosso número in blanks", [](TgbTitulo &t) { t.NossoNumero = u" 89 "_qs; }, u"06", u""},
        {"carteira 2", [](TgbTitulo &t) { t.Carteira = u"2"_qs; t.NossoNumero = u"20"_qs; }, u"16", u""},
        {"remainder 1", [](TgbTitulo &t) { t.NossoNumero = u"20"_qs; }, u"38", u""},
        {"agency with a letter", [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().CodigoAgencia = u"1a2"_qs; }, u"",
         u"'A' is not a valid integer value"},
        {"nosso número with a letter", [](TgbTitulo &t) { t.NossoNumero = u"8x9"_qs; }, u"", u"'X' is not a valid integer value"},
        {"account's digit of two", [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoConta = u"78"_qs; }, u"",
         u"O valor \"78\" do campo DigitoConta deve ter exatamente 1 posições"},
        // A blank digit would count as 0 in the key while the file names the account without it.
        {"account's digit blank", [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoConta = u" "_qs; }, u"",
         u"O campo DigitoConta está em branco; ele deve ter dígitos"},
        {"account's digit a letter", [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoConta = u"X"_qs; },
         u"", u"O valor \"X\" do campo DigitoConta deve ter só dígitos"},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo();
        c.preparar(t);
        const QString digitos = QString::fromUtf16(c.digitos);
        if (digitos.isEmpty()) {
            const QString falha = QString::fromUtf16(c.falha);
            // The remittance and the direct call must refuse a title with the same words. The
            // letter is quoted as a capital, since the text is in upper case by the time its
            // digits are read: 1a2 names 'A'.
            EXPECT_EQ(fixtures::failure([&] { gerar({t}); }), falha) << c.nome;
            EXPECT_EQ(fixtures::failure([&] { banco().CalcularDigitoNossoNumero(t); }), falha) << c.nome;
            continue;
        }
        EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), digitos) << c.nome;
        // Offset 25 is position 26, where the detail carries the two digits. If the sum shared
        // between titles strayed from the full calculation, this check would fail while the one
        // above still passed.
        EXPECT_EQ(gerar({t}).value(1).mid(25, 2), digitos) << c.nome;
    }
}

// ---- return ----

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

// The sequence fills the last six columns, 395 to 400. It is a parameter so that a test can put
// text there that is no number; such text should also be six characters wide.
QString headerRetorno(const QString &sequencia = u"000042"_qs)
{
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, u"070"_qs}, {95, u"15032024"_qs},
                        {395, sequencia}});
}

// The text at 365 stands in the detail whatever the occurrence, which lets the tests show that it
// is taken as a motive for a refusal and ignored otherwise. The amounts are in cents and all
// different, so one read from the wrong columns would show.
QString detalheRetorno(const QString &ocorrencia, const QString &data = u"14032024"_qs,
                       const QString &credito = u"18032024"_qs)
{
    return sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {28, u"012"_qs}, {31, u"003456"_qs}, {37, u"7"_qs},
        {72, u"000089"_qs}, {108, u"1"_qs}, {109, ocorrencia}, {111, data}, {119, credito},
        {157, u"0000000150075"_qs}, {180, u"0000000000250"_qs}, {193, u"0000000000100"_qs},
        {219, u"0000000000012"_qs}, {232, u"0000000001000"_qs}, {245, u"0000000000500"_qs},
        {258, u"0000000149075"_qs}, {271, u"0000000000150"_qs}, {284, u"          300"_qs},
        {365, txt(u"TITULO JA REGISTRADO"_qs, 30)},
    });
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco070Retorno, Detail)
{
    TgbLoteCobranca l;
    ASSERT_TRUE(banco().LerRetorno(l, {headerRetorno(), detalheRetorno(u"06"_qs), kTrailer}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.DataArquivo, encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"070"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"012"_qs);
    // The detail sets no columns for this digit, and it is expected as 0.
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoAgencia, u"0"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"003456"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"7"_qs);
    // This number and the nosso número both come from the six characters at 72, with their zeros
    // kept.
    EXPECT_EQ(t.NumeroDocumento, u"000089"_qs);
    EXPECT_EQ(t.NossoNumero, u"000089"_qs);
    EXPECT_EQ(t.Carteira, u"1"_qs);
    EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"06-Liquidação Normal C/Registro ou Modalidade 2 ou 3"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, encodeDate(2024, 3, 18));
    EXPECT_EQ(t.ValorDocumento, 15007500);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_EQ(t.ValorOutrasDespesas, 10000);
    // Read from columns of its own at 219: 12 cents held with four decimals are 1200.
    EXPECT_EQ(t.ValorIOF, 1200);
    EXPECT_EQ(t.ValorAbatimento, 100000);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorPago, 14907500);
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    // The field has blanks in front of the 300 where the others have zeros, and both must read as
    // numbers.
    EXPECT_EQ(t.ValorOutrosCreditos, 30000);
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
}

TEST(Banco070Retorno, OccurrencesAndDates)
{
    // A known code can have a text and still be of the type for other occurrences, as 15 and 16
    // do. The code 03, a blank one and one with a letter give that type with an empty text and no
    // failure, so such a detail does not stop the file from being read.
    const struct
    {
        const char16_t *codigo;
        TTipoOcorrencia tipo;
        const char16_t *descricao;
    } casos[] = {
        {u"00", toRetornoBaixado, u"00-Baixa por Devolução"},
        {u"02", toRetornoRegistroConfirmado, u"02-Entrada Confirmada"},
        {u"05", toRetornoLiquidadoSemRegistro, u"05-Liquidação S/Registro ou Modalidade 1"},
        {u"09", toRetornoRegistroRecusado, u"09-Liquidação/Instrução Rejeitada"},
        {u"15", toRetornoOutrasOcorrencias, u"15-Liquidação Regularizada S/Registro ou Modalidade 1 e"},
        {u"16", toRetornoOutrasOcorrencias, u"16-Liquidação Regularizada C/Registro ou Modalidade 2 e 3"},
        {u"03", toRetornoOutrasOcorrencias, u""},
        {u"  ", toRetornoOutrasOcorrencias, u""},
        {u"x1", toRetornoOutrasOcorrencias, u""},
    };
    for (const auto &c : casos) {
        // A new lote for each row keeps the result of one code apart from the next.
        TgbLoteCobranca l;
        banco().LerRetorno(l, {headerRetorno(), detalheRetorno(QString::fromUtf16(c.codigo)), kTrailer});
        ASSERT_EQ(l.Titulos.size(), 1) << str(c.codigo);
        const TgbTitulo &t = l.Titulos[0];
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << str(c.codigo);
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf16(c.descricao)) << str(c.codigo);
        // A refusal carries its 30 characters as the motive and as its text.
        const QString motivo = c.tipo == toRetornoRegistroRecusado ? txt(u"TITULO JA REGISTRADO"_qs, 30) : QString();
        EXPECT_EQ(t.MotivoRejeicaoComando, motivo) << str(c.codigo);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, motivo) << str(c.codigo);
    }

    // Without its own date a detail takes the file's; without a credit date it has none.
    TgbLoteCobranca l;
    banco().LerRetorno(l, {headerRetorno(), detalheRetorno(u"02"_qs, u"00000000"_qs, u"00000000"_qs),
                           detalheRetorno(u"02"_qs, u"14032024"_qs, sp(8)), kTrailer});
    // Both details must be there before they are indexed. The first has zeros in both dates, the
    // second blanks in its credit date alone.
    ASSERT_EQ(l.Titulos.size(), 2);
    EXPECT_EQ(l.Titulos[0].DataOcorrencia, encodeDate(2024, 3, 15));
    EXPECT_EQ(l.Titulos[0].DataCredito, 0);
    EXPECT_EQ(l.Titulos[1].DataCredito, 0);
}

TEST(Banco070Retorno, EntryAndFailures)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET070"_qs;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { banco().LerRetorno(l, linhas); }); };
    // The sequence loses its blanks before it is read, so the message quotes just ab, while the
    // amount further down is quoted at its full 13 characters.
    EXPECT_EQ(ler({headerRetorno(u"  ab  "_qs), kTrailer}), u"Erro na linha 1 do arquivo, posições 395 a 400: 'ab' is not a valid integer value"_qs);
    // The date is all digits, but February has no 30th day, so it fails when the date is made.
    // Only a date of zeros falls back on the file's in the test above; an impossible one is
    // refused.
    EXPECT_EQ(ler({headerRetorno(), detalheRetorno(u"02"_qs, u"30022024"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 111 a 118: Invalid argument to date encode"_qs);
    // Offset 156 is position 157. The x and twelve blanks keep the field at 13 characters, so the
    // fields after it stay in their columns.
    EXPECT_EQ(ler({headerRetorno(), detalheRetorno(u"02"_qs).replace(156, 13, u"x"_qs + sp(12)), kTrailer}),
              u"Erro na linha 2 do arquivo, posições 157 a 169: 'x            ' is not a valid floating point value"_qs);
}

} // namespace
