// Bank 422: boleto rules, the CNAB400 remittance written by hand from its layout, the CNAB400
// return on hand-built lines, and its texts.
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/banks/Banco422/Banco422.h"

#include "boleto/core/CnabValues.h"

namespace {

using namespace golden;

// Boleto rules, remittance and return are tested through the general TgbBancoModulo interface this
// returns; only the two text functions are called directly, in orv::banco422.
const TgbBancoModulo &banco()
{
    return fixtures::banco("422");
}

// The title the tests start from, each changing the fields it is about. Amounts are integers with
// four decimals (15007500 is 1500.75) and dates are day counts (45337 is 15/02/2024). What is not
// set here, such as nosso número 123, the due date 29/02/2024 and the payer, comes from the
// fixture, so a change there moves the expected lines too.
TgbTitulo titulo()
{
    // The account 00012345-6 and the payee code 123456789-0 differ, so an expected text shows
    // which of them was used: the remittance and the free field carry 1234567890, the printed slip
    // 000123456.
    TgbTitulo t = fixtures::titulo(u"422"_qs, {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                               .agencia = u"1234"_qs,
                                               .digitoAgencia = u"5"_qs,
                                               .numero = u"00012345"_qs,
                                               .digito = u"6"_qs,
                                               .codigoCedente = u"123456789"_qs,
                                               .digitoCodigoCedente = u"0"_qs});
    t.Carteira = u"1"_qs;
    t.ValorDocumento = 15007500;   // 1500.75
    t.ValorMoraJuros = 5000;       // 0.50
    t.DataDesconto = 45337;        // 15/02/2024
    t.ValorDesconto = 25000;       // 2.50
    t.ValorIOF = 1000;             // 0.10
    t.ValorAbatimento = 100000;    // 10.00
    return t;
}

// The number 7 is there to be overwritten: GerarRemessa writes to the batch it is given, and
// HeaderDetailTrailer expects 1 in it afterwards.
TgbLoteCobranca lote(std::initializer_list<TgbTitulo> titulos)
{
    TgbLoteCobranca l;
    l.LayoutArquivo = laCNAB400;
    l.SequenciaArquivo = 7;   // the bank's files always carry 1
    l.Titulos = titulos;
    return l;
}

// Takes the batch by reference so that the caller can look at what the run changed in it. The
// lines come as header, one detail for each title in batch order, trailer, so the first title is
// at index 1.
QStringList gerar(TgbLoteCobranca &l)
{
    QStringList remessa;
    EXPECT_TRUE(banco().GerarRemessa(l, remessa));
    return remessa;
}

// The payee name of the fixture, blank-filled to the 30 columns it has from position 47, both in
// the remittance header and in the return header.
const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

TEST(Banco422Boleto, Rules)
{
    EXPECT_EQ(banco().GetNomeBanco(), u"Banco Safra S.A."_qs);
    TgbTitulo t = titulo();
    // The weights run 2, 3, 4 from the right; 16 leaves 5 when divided by 11, and 11 - 5 is the
    // digit 6.
    EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), u"6"_qs);   // 3·2 + 2·3 + 1·4 = 16: 11 - 5
    t.NossoNumero = u"6"_qs;
    // 6·2 = 12 leaves 1, and 11 - 1 = 10 is not a single digit, so the result is 0.
    EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), u"0"_qs);   // 12: a remainder of 1
    t.NossoNumero = u"100000000"_qs;                             // the ninth digit is cut off
    // With the leading 1 dropped, eight zeros remain and sum to 0, which also gives 0. Any weight
    // on that 1 would have changed the sum.
    EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), u"0"_qs);

    // "7", agency in 4, payee code and digit in 10, nosso número in 9, "2".
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(titulo()), u"7" u"1234" u"1234567890" u"000000123" u"2"_qs);

    // FormatarBoleto hands back its four texts through these parameters. The same strings serve
    // the later calls as well, so they enter each of those still holding the previous result.
    QString agencia, nossoNumero, carteira, especie;
    t = titulo();
    // A wallet of two digits prints as its last one: "12" is expected as "2".
    t.Carteira = u"12"_qs;
    banco().FormatarBoleto(t, agencia, nossoNumero, carteira, especie);
    EXPECT_EQ(agencia, u"12345/000123456"_qs);
    EXPECT_EQ(nossoNumero, u"000000123"_qs);   // no check digit printed
    EXPECT_EQ(carteira, u"2"_qs);
    EXPECT_EQ(especie, u"DM"_qs);
    EXPECT_EQ(t.LocalPagamento(), u"Pagável em qualquer Banco do Sistema de Compensação"_qs);
    // The order matters: the kind without an abbreviation comes after edRecibo, so a text left
    // alone would still read "RC" where an empty one is expected.
    for (const auto &[kind, sigla] : {std::pair{edDuplicataServico, u"DS"_qs}, std::pair{edRecibo, u"RC"_qs},
                                      std::pair{edNotaPromissoria, QString()}}) {
        t.EspecieDocumento = kind;
        banco().FormatarBoleto(t, agencia, nossoNumero, carteira, especie);
        EXPECT_EQ(especie, sigla);
    }
}

// One title through the whole file. The fields given to line() start at position 1 and join
// without gaps up to 400, with the blank stretches spelled out, so stray text in an unused column
// shows as a difference.
TEST(Banco422Remessa, HeaderDetailTrailer)
{
    TgbLoteCobranca l = lote({titulo()});
    const QStringList remessa = gerar(l);
    ASSERT_EQ(remessa.size(), 3);
    EXPECT_EQ(l.SequenciaArquivo, 1);

    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA01"_qs}, {12, u"COBRANCA"_qs}, {20, sp(7)}, {27, txt(u"1234567890"_qs, 14)}, {41, sp(6)},
        {47, kNome}, {77, u"422"_qs}, {80, u"BANCO SAFRA"_qs}, {91, sp(4)}, {95, u"010124"_qs}, {101, sp(291)},
        {392, u"001"_qs}, {395, u"000001"_qs},
    })));

    // Amounts are written in cents: 15007500 becomes 150075, the discount of 2.50 becomes 250, the
    // IOF of 0.10 becomes 10 and the rebate of 10.00 becomes 1000. At 161, 0.50 × 1500.75 =
    // 750.375 is written as 750, which read as cents is 7.50, or 0.50 % of the title. The payer's
    // eleven digits are zero-filled on the left to fourteen.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, txt(u"1234567890"_qs, 14)}, {32, sp(6)},
        {38, txt(u"SEU-1"_qs, 25)}, {63, u"000000123"_qs}, {72, sp(30)}, {102, u"0"_qs}, {103, u"00"_qs},
        {105, u" "_qs}, {106, u"00"_qs}, {108, u"1"_qs}, {109, u"01"_qs}, {111, txt(u"NF-1001"_qs, 10)},
        {121, u"290224"_qs}, {127, u"0000000150075"_qs}, {140, u"422"_qs}, {143, u"1234"_qs}, {147, u"5"_qs},
        {148, u"01"_qs}, {150, u"N"_qs}, {151, u"010124"_qs}, {157, u"01"_qs}, {159, u"00"_qs},
        {161, u"0000000000750"_qs},   // 0.50 × 1500.75, a whole number
        {174, u"150224"_qs}, {180, u"0000000000250"_qs}, {193, u"0000000000010"_qs}, {206, u"0000000001000"_qs},
        {219, u"01"_qs}, {221, u"00012345678901"_qs}, {235, txt(u"JOAO DA SILVA"_qs, 40)},
        {275, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)}, {315, txt(u"CENTRO"_qs, 10)}, {325, sp(2)},
        {327, u"01310100"_qs}, {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs}, {352, sp(37)}, {389, u"422"_qs},
        {392, u"001"_qs}, {395, u"000002"_qs},
    })));

    // The count at 369 takes in the titles alone, 1 here and not 3, and the total at 377 is in
    // cents over fifteen positions. The file number 001 at 392 is repeated in all three records,
    // while the number at 395 goes up by one for each.
    EXPECT_TRUE(sameLine(remessa[2], line(400, {
        {1, u"9"_qs}, {2, sp(367)}, {369, u"00000001"_qs}, {377, u"000000000150075"_qs}, {392, u"001"_qs},
        {395, u"000003"_qs},
    })));
}

// A fine writes the due date and the fine where the rebate would be; protest days and the
// second instruction follow the protest date, and the fine when there is none.
TEST(Banco422Remessa, FineAndProtest)
{
    // Three titles, each copied from the one before with one thing taken away: protest and fine,
    // fine alone, then neither. Interest is zero in all three, so the first instruction is 00 here
    // where HeaderDetailTrailer, with interest, has 01.
    TgbTitulo protesto = titulo();
    protesto.ValorMoraJuros = 0;
    protesto.DataVencimento = 45361;   // 10/03/2024
    protesto.DataProtesto = 45366;     // 15/03/2024
    protesto.ValorMoraMulta = 20000;   // 2.00
    TgbTitulo multa = protesto;
    // A protest date equal to the due date counts as no protest: zero days, written as 00.
    multa.DataProtesto = multa.DataVencimento;
    TgbTitulo nada = multa;
    nada.ValorMoraMulta = 0;
    TgbLoteCobranca l = lote({protesto, multa, nada});
    const QStringList r = gerar(l);
    ASSERT_EQ(r.size(), 5);
    // mid() counts from 0, so mid(105, 2) is positions 106 and 107 of the layout. From 10/03 to
    // 15/03 there are 5 days.
    EXPECT_EQ(r[1].mid(105, 2), u"05"_qs);
    // Positions 157 to 160 hold both instructions, two digits each. The second is 10 with a
    // protest, even though this title has a fine too, 16 with the fine alone and 00 with neither.
    EXPECT_EQ(r[1].mid(156, 4), u"0010"_qs);
    EXPECT_EQ(r[1].mid(160, 13), zs(13));
    // The thirteen positions of the rebate are split into the due date in six, the fine of 2.00 as
    // 0200 in four, and three zeros. The title's rebate of 10.00 is not written in this case.
    EXPECT_EQ(r[1].mid(205, 13), u"100324"_qs + u"0200"_qs + u"000"_qs);
    EXPECT_EQ(r[2].mid(105, 2), u"00"_qs);
    EXPECT_EQ(r[2].mid(156, 4), u"0016"_qs);
    EXPECT_EQ(r[2].mid(205, 13), u"100324"_qs + u"0200"_qs + u"000"_qs);
    EXPECT_EQ(r[3].mid(156, 4), u"0000"_qs);
    EXPECT_EQ(r[3].mid(205, 13), u"0000000001000"_qs);   // the rebate again
}

TEST(Banco422Remessa, CodesDigitsAndTotals)
{
    // Document kinds and their codes at 148. The last row, edFatura, is a kind that comes out as
    // 00.
    const struct
    {
        TEspecieDocumento especie;
        const char16_t *codigo;
    } especies[] = {
        {edDuplicataMercantil, u"01"}, {edNotaPromissoria, u"02"}, {edNotaSeguro, u"03"}, {edRecibo, u"05"},
        {edDuplicataServico, u"09"},   {edOutros, u"99"},          {edFatura, u"00"},
    };
    for (const auto &e : especies) {
        TgbTitulo t = titulo();
        t.EspecieDocumento = e.especie;
        // The title under test is second, after an ordinary one with code 01, so a code carried
        // over from the previous title would show, above all in the 00 row. That also makes its
        // detail index 2.
        TgbLoteCobranca l = lote({titulo(), t});
        EXPECT_EQ(gerar(l)[2].mid(147, 2), QString::fromUtf16(e.codigo)) << e.especie;
    }
    // With the 01 of the plain title, these are the three commands the remittance accepts;
    // Failures covers some that are refused.
    for (const auto &[comando, codigo] : {std::pair{toRemessaConcederAbatimento, u"04"_qs},
                                          std::pair{toRemessaProtestar, u"09"_qs}}) {
        TgbTitulo t = titulo();
        t.TipoOcorrencia = comando;
        TgbLoteCobranca l = lote({t});
        EXPECT_EQ(gerar(l)[1].mid(108, 2), codigo);
    }

    // Inscriptions and the CEP typed with punctuation are written as their digits.
    TgbTitulo t = titulo();
    t.Sacado.Endereco.setCEP(u"12345-678"_qs);
    TgbLoteCobranca um = lote({t});
    const QString d = gerar(um)[1];
    EXPECT_EQ(d.mid(3, 14), u"12345678000190"_qs);
    EXPECT_EQ(d.mid(220, 14), u"00012345678901"_qs);
    EXPECT_EQ(d.mid(326, 8), u"12345678"_qs);

    // 100.00 + 200.00 + 0.50 = 300.50, written as 30050. The 23 characters from index 368 are the
    // count in eight positions followed by the total in fifteen.
    TgbTitulo a = titulo(), b = titulo(), c = titulo();
    a.ValorDocumento = 1000000;
    b.ValorDocumento = 2000000;
    c.ValorDocumento = 5000;
    TgbLoteCobranca tres = lote({a, b, c});
    EXPECT_EQ(gerar(tres).last().mid(368, 23), u"00000003"_qs + u"000000000030050"_qs);
}

// Refusals come in two forms. A layout other than CNAB400 returns false before anything is
// touched, neither the list nor the batch number; bad data in a title raises an exception part of
// the way through.
TEST(Banco422Remessa, Failures)
{
    QStringList remessa{u"kept"_qs};
    TgbLoteCobranca l240 = lote({titulo()});
    l240.LayoutArquivo = laCNAB240;
    EXPECT_FALSE(banco().GerarRemessa(l240, remessa));
    EXPECT_EQ(remessa, QStringList{u"kept"_qs});
    EXPECT_EQ(l240.SequenciaArquivo, 7);

    // The list is captured by reference and outlives each call, so a test can look at the lines a
    // failed run left. The result is the exception's message, empty when the run succeeds.
    const auto falha = [&](std::initializer_list<TgbTitulo> titulos) {
        TgbLoteCobranca l = lote(titulos);
        return fixtures::failure([&] { banco().GerarRemessa(l, remessa); });
    };
    TgbTitulo outro = titulo();
    outro.editarCedente().editarContaBancaria().Banco.setCodigo(u"341"_qs);
    EXPECT_EQ(falha({titulo(), outro}), u"Titulo não pertence ao banco 422 - Banco Safra S.A."_qs);
    // The header and the first title: "kept" has been cleared, and the title that failed added no
    // line.
    EXPECT_EQ(remessa.size(), 2);
    // An empty batch is not written as a file without titles; it fails on reading element 0 of the
    // list.
    EXPECT_EQ(falha({}), u"List index out of bounds (0)"_qs);

    // Only its three commands: any other would be carried out as something else.
    for (TTipoOcorrencia c : {toRemessaBaixar, toRemessaAlterarVencimento, toRemessaCancelarAbatimento}) {
        TgbTitulo t = titulo();
        t.TipoOcorrencia = c;
        // The message names the title by nosso número and seu número, so the user can find it in a
        // long batch. The valid title placed before it shows that the check is made title by title
        // and not ahead of the whole run.
        EXPECT_EQ(falha({titulo(), t}), u"Ocorrência inválida em remessa - Nosso número: 123 / Seu número: SEU-1"_qs) << c;
        EXPECT_EQ(remessa.size(), 2);
    }

    // Values too long for their fields would be other values cut.
    TgbTitulo dias = titulo();
    // 99 days is the longest protest term that fits in two digits, and the run goes through; one
    // day more is refused.
    dias.DataProtesto = dias.DataVencimento + 99;
    EXPECT_EQ(falha({dias}), QString());
    dias.DataProtesto = dias.DataVencimento + 100;
    EXPECT_EQ(falha({dias}), u"O valor 100 do campo DiasProtesto não cabe em 2 posições"_qs);
    TgbTitulo multa = titulo();
    // 100.00 is written without its separator as 10000, five digits. The largest fine that fits in
    // four is 99.99.
    multa.ValorMoraMulta = 1000000;   // 100 %
    EXPECT_EQ(falha({multa}), u"O valor 10000 do campo ValorMoraMulta não cabe em 4 posições"_qs);
    TgbTitulo grande = titulo();
    // In four decimals this is 100,000,000,000.00, or 10000000000000 in cents: fourteen digits for
    // thirteen positions.
    grande.ValorDocumento = 1000000000000000;
    EXPECT_EQ(falha({grande}), u"O valor 10000000000000 do campo ValorDocumento não cabe em 13 posições"_qs);
}

// ---- return ----

QString headerRetorno(const QString &sequencia = u"042"_qs)
{
    // From 27 the return has the agency, its digit, the account and its digit, where the
    // remittance header has the payee code. The three-digit file number at 392 is a parameter so
    // that a test can spoil it.
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {27, u"1234"_qs}, {31, u"5"_qs}, {32, u"00012345"_qs},
                        {40, u"6"_qs}, {47, kNome}, {77, u"422"_qs}, {95, u"150324"_qs}, {392, sequencia},
                        {395, u"000001"_qs}});
}

// A return detail whose occurrence, motive and credit date can vary; by default the motive is
// blank and the date valid. comValoresRetorno400 adds the amounts that esperarValoresRetorno400
// checks in the Detail test, so the two go together. The 250 at 176 is set here and is read as an
// expense of 2.50.
QString detalhe(const QString &ocorrencia, const QString &motivo = u"   "_qs, const QString &credito = u"150324"_qs)
{
    return fixtures::comValoresRetorno400(sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {38, txt(u"SEU-1"_qs, 25)}, {63, u"000000123"_qs},
        {105, motivo}, {108, u"1"_qs}, {109, ocorrencia}, {111, u"140324"_qs}, {117, txt(u"NF-1001"_qs, 10)},
        {176, u"0000000000250"_qs}, {296, credito},
    }));
}

// A 9 in the first position is enough to be taken as the trailer, and a file whose last line lacks
// it is refused as incomplete.
const QString kTrailer = sparse(400, {{1, u"9"_qs}});

// The batch goes in with a title already in it, so a reader that appended would return one title
// too many.
TgbLoteCobranca ler(const QStringList &linhas)
{
    TgbLoteCobranca l;
    l.Titulos = {titulo()};   // cleared by the reader
    EXPECT_TRUE(banco().LerRetorno(l, linhas));
    return l;
}

TEST(Banco422Retorno, Detail)
{
    const TgbLoteCobranca l = ler({headerRetorno(), detalhe(u"03"_qs, u"001"_qs), kTrailer});
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(conta.Banco.Codigo(), u"422"_qs);
    EXPECT_EQ(conta.CodigoAgencia, u"1234"_qs);
    EXPECT_EQ(conta.DigitoAgencia, u"5"_qs);
    EXPECT_EQ(conta.NumeroConta, u"00012345"_qs);
    EXPECT_EQ(conta.DigitoConta, u"6"_qs);
    // The title's own texts keep the padding of their field, 25 columns here and 10 for
    // NumeroDocumento, while the payee name above comes back trimmed. Code that compares these
    // numbers has to allow for the blanks.
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 25));
    EXPECT_EQ(t.NossoNumero, u"000000123"_qs);
    EXPECT_EQ(t.NumeroDocumento, txt(u"NF-1001"_qs, 10));
    EXPECT_EQ(t.Carteira, u"1"_qs);
    EXPECT_EQ(t.OcorrenciaOriginal, u"03"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"03-ENTRADA REJEITADA"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(t.MotivoRejeicaoComando, u"001"_qs);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, u"001-MOEDA INVÁLIDA"_qs);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    fixtures::esperarValoresRetorno400(t);
}

// Each line on its own: no credit date, a code or a motive without a text read as none, not
// as the line before's.
TEST(Banco422Retorno, EachLineOnItsOwn)
{
    // The first line has a text for both its occurrence and its motive, and a credit date, so
    // anything carried over would turn up in the second or third title. Those two cover both ways
    // of leaving the date out, zeros and blanks, and both end as 0.
    const TgbLoteCobranca l = ler({headerRetorno(), detalhe(u"52"_qs, u"099"_qs), detalhe(u"08"_qs, u"000"_qs, u"000000"_qs),
                                   detalhe(u"06"_qs, u"   "_qs, sp(6)), kTrailer});
    ASSERT_EQ(l.Titulos.size(), 3);
    EXPECT_EQ(l.Titulos[0].DescricaoOcorrenciaOriginal, u"52 - ACERTO DE DATA DE EMISSAO"_qs);
    EXPECT_EQ(l.Titulos[0].DescricaoMotivoRejeicaoComando, u"099-INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"_qs);
    EXPECT_EQ(l.Titulos[1].DescricaoOcorrenciaOriginal, QString());
    EXPECT_EQ(l.Titulos[1].DescricaoMotivoRejeicaoComando, QString());
    EXPECT_EQ(l.Titulos[1].DataCredito, 0);
    EXPECT_EQ(l.Titulos[2].DescricaoMotivoRejeicaoComando, QString());
    EXPECT_EQ(l.Titulos[2].DataCredito, 0);
    EXPECT_TRUE(l.Titulos[0].compartilhaCedente(l.Titulos[2]));   // one payee for the file
}

TEST(Banco422Retorno, OccurrenceEvents)
{
    // Several codes share an event: 06 and 41 are both a payment, 09 and 10 both a write-off, 51
    // and 54 both changed data. The last rows show that codes without an event of their own, such
    // as 04 and 99, become toRetornoOutrasOcorrencias and are not refused.
    const struct
    {
        const char16_t *codigo;
        TTipoOcorrencia tipo;
    } casos[] = {
        {u"02", toRetornoRegistroConfirmado}, {u"03", toRetornoRegistroRecusado},
        {u"06", toRetornoLiquidado},          {u"09", toRetornoBaixado},
        {u"10", toRetornoBaixado},            {u"11", toRetornoTituloEmSer},
        {u"12", toRetornoAbatimentoConcedido}, {u"13", toRetornoAbatimentoCancelado},
        {u"14", toRetornoVencimentoAlterado}, {u"15", toRetornoLiquidadoEmCartorio},
        {u"19", toRetornoRecebimentoInstrucaoProtestar}, {u"20", toRetornoRecebimentoInstrucaoSustarProtesto},
        {u"23", toRetornoEncaminhadoACartorio}, {u"40", toRetornoBaixaPorProtesto},
        {u"41", toRetornoLiquidado},          {u"42", toRetornoRetiradoDeCartorio},
        {u"43", toRetornoDespesasProtesto},   {u"51", toRetornoDadosAlterados},
        {u"54", toRetornoDadosAlterados},     {u"55", toRetornoOutrasOcorrencias},
        {u"04", toRetornoOutrasOcorrencias},  {u"99", toRetornoOutrasOcorrencias},
    };
    // All the codes go into one file, one detail each, so title i belongs to row i of the table.
    QStringList linhas{headerRetorno()};
    for (const auto &c : casos)
        linhas << detalhe(QString::fromUtf16(c.codigo));
    linhas << kTrailer;
    const TgbLoteCobranca l = ler(linhas);
    // Has to stop the test on a mismatch, since the loop below indexes the titles by the table's
    // size.
    ASSERT_EQ(l.Titulos.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(l.Titulos[i].TipoOcorrencia, casos[i].tipo) << QString::fromUtf16(casos[i].codigo).toStdString();
}

TEST(Banco422Retorno, Texts)
{
    using namespace orv::banco422;
    // The texts are compared character by character, and their separators differ: "02-" here, "58
    // - " in the next line. Making them uniform would break these checks, as would squeezing the
    // repeated blanks in motives 050 and 066.
    EXPECT_EQ(textoOcorrencia(u"02"_qs), u"02-ENTRADA CONFIRMADA"_qs);
    EXPECT_EQ(textoOcorrencia(u"58"_qs), u"58 - INSTRUÇÃO NÃO NEGATIVAR ACEITA"_qs);
    EXPECT_EQ(textoOcorrencia(u"08"_qs), QString());
    EXPECT_EQ(textoOcorrencia(u"  "_qs), QString());
    EXPECT_EQ(textoMotivo(u"050"_qs), u"050-ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\"  (Entrada de Título)"_qs);
    EXPECT_EQ(textoMotivo(u"066"_qs), u"066-TÍTULO JÁ EXISTE       (TFC)"_qs);
    EXPECT_EQ(textoMotivo(u"000"_qs), QString());
    EXPECT_EQ(textoMotivo(u"   "_qs), QString());
    // Blanks and 000 mean no motive, but other text that is not a number raises an exception.
    EXPECT_EQ(fixtures::failure([] { textoMotivo(u"0X1"_qs); }), u"'0X1' is not a valid integer value"_qs);
}

TEST(Banco422Retorno, OtherLengthsAndMalformedFiles)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET"_qs;
    // The record length decides the layout. A line of 240 is accepted and recorded as laCNAB240,
    // one of 400 is read, and any other tried here is refused with the layout left at laInvalido.
    EXPECT_TRUE(banco().LerRetorno(l, {QString(240, u' ')}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);
    const auto falha = [&](const QStringList &linhas) { return fixtures::failure([&] { banco().LerRetorno(l, linhas); }); };
    EXPECT_EQ(falha({QString(399, u' ')}), u"Tamanho de registro inválido: 399"_qs);
    EXPECT_EQ(l.LayoutArquivo, laInvalido);
    EXPECT_EQ(falha({}), u"O retorno está vazio. Não há dados para processar"_qs);

    QString remessa = headerRetorno();
    // The first nine characters tell a return from a remittance, and the file name from the batch
    // goes into the message.
    remessa.replace(0, 9, u"01REMESSA"_qs);
    EXPECT_EQ(falha({remessa, kTrailer}), u"RET não é um arquivo de retorno de cobrança com layout CNAB400"_qs);
    QString outro = headerRetorno();
    // Index 76 is position 77, the bank code.
    outro.replace(76, 3, u"341"_qs);
    EXPECT_EQ(falha({outro, kTrailer}), u"Este não é um retorno de cobrança do banco 422 - Banco Safra S.A."_qs);
    EXPECT_EQ(falha({headerRetorno(u"04X"_qs), kTrailer}), u"Erro na linha 1 do arquivo, posições 392 a 394: '04X' is not a valid integer value"_qs);

    EXPECT_EQ(falha({headerRetorno(), detalhe(u"02"_qs), detalhe(u"  "_qs), kTrailer}), u"Erro na linha 3 do arquivo, posições 109 a 110: '  ' is not a valid integer value"_qs);
    // The title read before the failure stays in the batch; the one that failed is not added.
    EXPECT_EQ(l.Titulos.size(), 1);
    // 151324 asks for month 13. Unlike zeros or blanks, which mean no date, an impossible date is
    // an error.
    EXPECT_EQ(falha({headerRetorno(), detalhe(u"02"_qs, u"   "_qs, u"151324"_qs), kTrailer}),
              u"Erro na linha 2 do arquivo, posições 296 a 301: Invalid argument to date encode"_qs);
    EXPECT_EQ(falha({headerRetorno(), detalhe(u"02"_qs)}),
              u"O arquivo está incompleto: a última linha não é o registro trailer (tipo 9)"_qs);
}

} // namespace
