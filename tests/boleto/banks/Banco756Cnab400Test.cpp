/*
 * Checks what the module of bank 756 puts on a boleto, writes to a CNAB 400 remittance and reads
 * back from a CNAB 400 return. The boleto and remittance tests vary one sample title; the return
 * tests go the other way, laying out header, detail and trailer as text and comparing the title
 * that LerRetorno fills. Places in the expected records count from 1 while QString::mid and
 * replace count from 0, so place 63 is mid(62). Amounts and rates are integers with four decimals.
 * Failures are compared by their whole message, so rewording one in the module breaks a test here.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabValues.h"

namespace {

using namespace golden;

// Agency, account and payee code have different lengths and their own digits, so a field written
// from the wrong source shows up in the expected line: with digits they read 12345, 123456789 and
// 1234567. What is not set here, such as the nosso número 123 and the due date, comes from
// fixtures::titulo.
TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"756"_qs);
    t.editarCedente().NumeroCPFCGC = u"12.345.678/0001-90"_qs;
    t.editarCedente().CodigoCedente = u"123456"_qs;
    t.editarCedente().DigitoCodigoCedente = u"7"_qs;
    t.editarCedente().editarContaBancaria().CodigoAgencia = u"1234"_qs;
    t.editarCedente().editarContaBancaria().DigitoAgencia = u"5"_qs;
    t.editarCedente().editarContaBancaria().NumeroConta = u"12345678"_qs;
    t.editarCedente().editarContaBancaria().DigitoConta = u"9"_qs;
    t.Carteira = u"1"_qs;
    t.AceiteDocumento = adSim;
    t.ValorDocumento = 10000000;            // 1000.00
    t.ValorMoraJuros = 330;                 // 0.033 % a day
    t.ValorMoraMulta = 20000;               // 2 %
    // Eleven days before 29/02/2024 is 18/02/2024, the 180224 expected at places 174 to 179.
    t.DataDesconto = fixtures::k29022024 - 11;
    t.ValorDesconto = 50000;                // 5.00
    t.ValorAbatimento = 100000;             // 10.00
    // The remittance carries the days between the due date and this one, 10 at places 392 and 393,
    // and not the date itself.
    t.DataProtesto = fixtures::k29022024 + 10;
    return t;
}

// The check digit is 11 less the remainder of a weighted sum divided by 11. The sum runs over the
// agency in 4 places, the payee code with its digit in 10 and the nosso número in 7, so these
// widths decide which weight each digit meets.
TEST(Banco756, BoletoRules)
{
    const TgbBancoModulo &b = fixtures::banco("756");
    EXPECT_EQ(b.GetNomeBanco(), u"BANCOOB"_qs);
    // 0001 0000000023 0000004, weights 3, 7, 9, 1 from the right: 12 + 3 + 6 + 7 = 28,
    // remainder 6.
    TgbTitulo curto = titulo();
    // Short values make the padding count. The code's 3 meets weight 1 because the nosso número
    // takes seven places, and the agency's 1 meets weight 7 because the code takes ten; with other
    // widths the sum would not be 28.
    curto.editarCedente().editarContaBancaria().CodigoAgencia = u"1"_qs;
    curto.editarCedente().CodigoCedente = u"2"_qs;
    curto.editarCedente().DigitoCodigoCedente = u"3"_qs;
    curto.NossoNumero = u"4"_qs;
    EXPECT_EQ(curto.CalcularDigitoNossoNumero(), u"5"_qs);
    // 1234 0001234567 0000123: 204, remainder 6; with 124: 207, remainder 9.
    TgbTitulo t = titulo();
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"5"_qs);
    t.NossoNumero = u"124"_qs;
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"2"_qs);
    // A letter counts as 0, so "12A" is 120 here: 1234 0001234567 0000120 sums 195, remainder 8.
    t.NossoNumero = u"12A"_qs;
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"3"_qs);

    t = titulo();
    // Carteira, agency, "01", payee code with its digit, nosso número, its check digit and "001"
    // fill 1 + 4 + 2 + 7 + 7 + 1 + 3 = 25 places.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), u"1"_qs + u"1234"_qs + u"01"_qs + u"1234567"_qs + u"0000123"_qs + u"5"_qs + u"001"_qs);
    QString agencia, nosso, carteira, especie;
    // The agency text shows the payee code with its digit after the slash, not the account
    // 12345678-9, and leaves out the agency's own digit 5.
    b.FormatarBoleto(t, agencia, nosso, carteira, especie);
    EXPECT_EQ(agencia, u"1234/1234567"_qs);   // as stored
    EXPECT_EQ(nosso, u"0000123-5"_qs);
    EXPECT_EQ(carteira, u"1"_qs);
    EXPECT_EQ(especie, u"DM"_qs);
    EXPECT_EQ(t.LocalPagamento(), u"PAGÁVEL PREFERENCIALMENTE NO SICOOB"_qs);
}

// The free field holds the code and its digit in 7 places, and the nosso número's digit is
// computed over them in 10: the digit must be the one of the code the barcode holds.
TEST(Banco756, TheFreeFieldsDigitIsOfTheCodeItHolds)
{
    const TgbBancoModulo &b = fixtures::banco("756");
    TgbTitulo t = titulo();
    t.NossoNumero = u"12345"_qs;
    // 1234 0001234567 0012345 with the weights 3, 1, 9, 7 from the left: 3 + 2 + 27 + 28, 0 + 0
    // + 0 + 7, 6 + 3 + 36 + 35, 18 + 7 + 0 + 0, 3 + 2 + 27 + 28, 15: 247, remainder 5, digit 6.
    const QString golden = u"1"_qs + u"1234"_qs + u"01"_qs + u"1234567"_qs + u"0012345"_qs + u"6"_qs + u"001"_qs;
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), golden);
    // The code stored with its digit in it, and with zeros before it: the same 7 places.
    for (const auto &[codigo, digito] : {std::pair{u"1234567"_qs, u""_qs}, std::pair{u"00123456"_qs, u"7"_qs}}) {
        TgbTitulo outro = t;
        outro.editarCedente().CodigoCedente = codigo;
        outro.editarCedente().DigitoCodigoCedente = digito;
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(outro), golden) << codigo.toStdString();
    }
    // A code wider than the places its digit leaves: cut, the barcode held 3456781 with the digit 0
    // of 0123456781, where 3456781 gives 7.
    for (const auto &[codigo, digito] : {std::pair{u"12345678"_qs, u"1"_qs}, std::pair{u"1234567"_qs, u"8"_qs}}) {
        TgbTitulo largo = t;
        largo.editarCedente().CodigoCedente = codigo;
        largo.editarCedente().DigitoCodigoCedente = digito;
        // The message quotes the code as stored and the 6 places that remain once the digit has
        // taken one of the 7.
        EXPECT_EQ(fixtures::failure([&] { b.GetCampoLivreCodigoBarra(largo); }),
                  QStringLiteral("O valor %1 do campo CodigoCedente não cabe em 6 posições").arg(codigo))
            << codigo.toStdString();
    }
}

// Used in both directions: the remittance header must contain it, and the return header below is
// built from it.
const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

// Whole lines are compared, and the fields listed add up to the full 400 places, fillers included.
// A field that slips by one place therefore fails even when its own text is right.
TEST(Banco756Remessa400, EveryRecord)
{
    TgbLoteCobranca l;
    l.NumeroRemessa = 7;
    l.DataArquivo = fixtures::k29022024;
    l.Titulos = {titulo()};
    QStringList remessa;
    ASSERT_TRUE(fixtures::banco("756").GerarRemessa(l, remessa));
    // GerarRemessa also writes to the lot: the file's sequence takes the remittance number 7,
    // which the header shows as 0000007 from place 101.
    EXPECT_EQ(l.SequenciaArquivo, 7);
    ASSERT_EQ(remessa.size(), 3);

    // Agency with digit stands at 27 to 31 and the payee code with digit, padded to nine places,
    // at 32 to 40. The account number does not appear in this record.
    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA01COBRANÇA"_qs}, {20, sp(7)}, {27, u"12345"_qs}, {32, u"001234567"_qs}, {41, sp(6)},
        {47, kNome}, {77, txt(u"756BANCOOBCED"_qs, 18)}, {95, u"290224"_qs}, {101, u"0000007"_qs}, {108, sp(287)},
        {395, u"000001"_qs},
    })));

    // Here the account with its digit follows the agency at 23, where the header had the payee
    // code. The nosso número goes in twice: from 63 in twelve places with its check digit, and
    // from 111 in ten places without it. Amounts drop two of their four decimals, so 10000000
    // becomes 0000000100000, while the two rates at 161 and 167 keep all four.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"12345"_qs}, {23, u"123456789"_qs},
        {32, u"000000"_qs}, {38, sp(25)}, {63, u"000000001235"_qs}, {75, u"01"_qs}, {77, u"00"_qs}, {79, sp(7)},
        {86, zs(16)}, {102, sp(4)}, {106, u"2"_qs}, {107, u"01"_qs}, {109, u"01"_qs}, {111, u"0000000123"_qs},
        {121, u"290224"_qs}, {127, u"0000000100000"_qs}, {140, u"756"_qs}, {143, u"12345"_qs}, {148, u"01"_qs},
        {150, u"1"_qs}, {151, u"010124"_qs}, {157, u"00"_qs}, {159, u"01"_qs},
        // 0.033 % a day is 0.99 % a month, four decimals: 9900; the fine of 2 %: 20000.
        {161, u"009900"_qs}, {167, u"020000"_qs}, {173, u"2"_qs}, {174, u"180224"_qs},
        {180, u"0000000000500"_qs}, {193, u"9"_qs}, {194, zs(12)}, {206, u"0000000001000"_qs}, {219, u"01"_qs},
        {221, u"00012345678901"_qs}, {235, txt(u"JOAO DA SILVA"_qs, 40)},
        {275, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 37)}, {312, txt(u"CENTRO"_qs, 15)}, {327, u"01310100"_qs},
        {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs}, {352, sp(40)}, {392, u"10"_qs}, {394, sp(1)},
        {395, u"000002"_qs},
    })));

    // The trailer has no count and no total: between the 9 and the record number it is blank.
    EXPECT_TRUE(sameLine(remessa[2], line(400, {{1, u"9"_qs}, {2, sp(393)}, {395, u"000003"_qs}})));
}

// Each row sets several coded fields at once and compares the six resulting pieces as one joined
// string.
TEST(Banco756Remessa400, CodeTables)
{
    // Some inputs share a code. toRemessaDispensarJuros gives 01 like a registration,
    // edDividaAtivaUniao gives 01 like edDuplicataMercantil, and ebBancoReemite gives 2 like
    // ebClienteEmite.
    const struct
    {
        TTipoOcorrencia comando;
        TEspecieDocumento especie;
        TTipoInscricao inscricao;
        TEmissaoBoleto emissao;
        // Read it in pieces of 2, 1, 2, 2, 1 and 2 characters. The second row, 02 2 02 20 2 99, is
        // the payee's inscription, the issuer, the command, the document kind, the issuer again
        // and the payer's inscription.
        QString esperado;   // 2-3, 106, 109-110, 148-149, 173, 219-220
    } cases[] = {
        {toRemessaRegistrar, edDuplicataMercantil, tiPessoaFisica, ebBancoEmite, u"01"_qs + u"1" + u"01" + u"01" + u"1" + u"01"},
        {toRemessaBaixar, edAluguel, tiOutro, ebClienteEmite, u"02"_qs + u"2" + u"02" + u"20" + u"2" + u"99"},
        {toRemessaAlterarNumeroControle, edCheque, tiPessoaJuridica, ebBancoReemite, u"02"_qs + u"2" + u"08" + u"10" + u"2" + u"02"},
        {toRemessaCancelarInstrucaoProtesto, edDuplicataRural, tiPessoaFisica, ebBancoEmite, u"01"_qs + u"1" + u"19" + u"06" + u"1" + u"01"},
        {toRemessaOutrasOcorrencias, edFatura, tiPessoaFisica, ebBancoEmite, u"01"_qs + u"1" + u"31" + u"18" + u"1" + u"01"},
        {toRemessaDispensarJuros, edNotaDebito, tiPessoaFisica, ebBancoEmite, u"01"_qs + u"1" + u"01" + u"13" + u"1" + u"01"},
        {toRemessaProtestar, edWarrant, tiPessoaFisica, ebBancoEmite, u"01"_qs + u"1" + u"09" + u"09" + u"1" + u"01"},
        {toRemessaConcederAbatimento, edParcelaConsorcio, tiPessoaFisica, ebBancoEmite, u"01"_qs + u"1" + u"04" + u"22" + u"1" + u"01"},
        {toRemessaCancelarAbatimento, edNotaSeguro, tiPessoaFisica, ebBancoEmite, u"01"_qs + u"1" + u"05" + u"03" + u"1" + u"01"},
        {toRemessaAlterarVencimento, edDividaAtivaUniao, tiPessoaFisica, ebBancoEmite, u"01"_qs + u"1" + u"06" + u"01" + u"1" + u"01"},
    };
    for (const auto &c : cases) {
        TgbTitulo t = titulo();
        t.TipoOcorrencia = c.comando;
        t.EspecieDocumento = c.especie;
        t.editarCedente().TipoInscricao = c.inscricao;
        // Payee and payer get the same kind, yet their codes can differ: tiOutro is written as 02
        // for the payee and as 99 for the payer.
        t.Sacado.TipoInscricao = c.inscricao;
        t.EmissaoBoleto = c.emissao;
        TgbLoteCobranca l;
        l.Titulos = {t};
        QStringList remessa;
        fixtures::banco("756").GerarRemessa(l, remessa);
        const QString &d = remessa[1];
        EXPECT_EQ(d.mid(1, 2) + d.mid(105, 1) + d.mid(108, 2) + d.mid(147, 2) + d.mid(172, 1) + d.mid(218, 2), c.esperado)
            << c.esperado.toStdString();
    }

    // No interest, fine, protest or discount date; not accepted.
    TgbTitulo t = titulo();
    t.ValorMoraJuros = 0;
    t.ValorMoraMulta = 0;
    t.DataProtesto = 0;
    // The discount amount stays at 50000; the zero date is what must turn places 174 to 179 into
    // zeros.
    t.DataDesconto = 0;
    t.AceiteDocumento = adNao;
    TgbLoteCobranca l;
    l.Titulos = {t};
    QStringList remessa;
    fixtures::banco("756").GerarRemessa(l, remessa);
    EXPECT_EQ(remessa[1].mid(149, 1), u"0"_qs);
    // With neither interest nor fine, places 159 and 160 change from 01 to 00, and the twelve
    // places of the two rates are zeros.
    EXPECT_EQ(remessa[1].mid(158, 14), u"00"_qs + zs(12));
    EXPECT_EQ(remessa[1].mid(173, 6), zs(6));
    EXPECT_EQ(remessa[1].mid(391, 2), u"00"_qs);
}

// Record numbers start at 1 with the header, so the third title is record 4 and the trailer record
// 5.
TEST(Banco756Remessa400, NumberingAndFailures)
{
    TgbLoteCobranca l;
    l.Titulos = {titulo(), titulo(), titulo()};
    QStringList remessa;
    fixtures::banco("756").GerarRemessa(l, remessa);
    ASSERT_EQ(remessa.size(), 5);
    EXPECT_EQ(remessa[3].right(6), u"000004"_qs);
    EXPECT_EQ(remessa[4].right(6), u"000005"_qs);

    TgbTitulo semDocumento = titulo();
    // A document of blanks counts as none. The message quotes the payer's name as stored, with its
    // case and accent, and not the form written to the file.
    semDocumento.Sacado.NumeroCPFCGC = u"   "_qs;
    l.Titulos = {titulo(), semDocumento};
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("756").GerarRemessa(l, remessa); }),
              u"Sacado não possui CNPJ ou CPF: João da Silva"_qs);
    // The five lines of the earlier call are gone, while the new header and the first title's line
    // remain. After an exception the list holds a partial file.
    EXPECT_EQ(remessa.size(), 2);

    TgbTitulo outro = titulo();
    // The bank is checked on the account of each title's payee, so a title of bank 748 is refused
    // although module 756 was asked.
    outro.editarCedente().editarContaBancaria().Banco.setCodigo(u"748"_qs);
    l.Titulos = {outro};
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("756").GerarRemessa(l, remessa); }),
              u"Titulo não pertence ao banco 756 - BANCOOB"_qs);
    // The first title is read even when there is none, so an empty lot ends in the list's index
    // error and not in a file of header and trailer alone.
    l.Titulos.clear();
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("756").GerarRemessa(l, remessa); }), u"List index out of bounds (0)"_qs);

    remessa = QStringList{u"antes"_qs};
    l.Titulos = {titulo()};
    // This layout is refused by a false result, without an exception and with the caller's list
    // untouched. A caller has to look at the result as well as catch failures.
    l.LayoutArquivo = laInvalido;
    EXPECT_FALSE(fixtures::banco("756").GerarRemessa(l, remessa));
    EXPECT_EQ(remessa, QStringList{u"antes"_qs});
}

// The nosso número's places, 63-74 (with its check digit) and 111-120, whatever it holds:
// digits alone of any length (the last places kept), blanks around it, a letter (a 0 in the
// digit's sum, left out of the places), nothing.
TEST(Banco756Remessa400, NossoNumeroPlaces)
{
    struct Caso
    {
        const char16_t *nosso;
        // The number's last eleven digits, then the check digit, which is computed over the last
        // seven alone.
        const char16_t *comDigito;   // 63-74
        const char16_t *numero;      // 111-120
    };
    // The payee's places (1234 0001234567) sum 172 with the weights 3, 7, 9, 1 from the right.
    const Caso casos[] = {
        {u"123", u"000000001235", u"0000000123"},
        {u"12345678901234", u"456789012344", u"5678901234"},          // 8901234 sums 187
        {u"123456789012345678", u"890123456788", u"9012345678"},      // 2345678 sums 183
        {u"1234567890123456789", u"901234567892", u"0123456789"},     // 3456789 sums 222
        {u"12A", u"000000000123", u"0000000012"},
        {u" 42 ", u"000000000423", u"0000000042"},
        {u"", u"000000000004", u"0000000000"},
    };
    // For 12345678901234 the sum is 172 + 187 = 359, remainder 7, so 4 follows 45678901234. An
    // empty number leaves 172, also remainder 7 and digit 4. For 12A the two parts part ways: the
    // digit 3 is that of 120, but the places hold 12.
    for (const Caso &c : casos) {
        TgbTitulo t = titulo();
        t.NossoNumero = QString::fromUtf16(c.nosso);
        TgbLoteCobranca l;
        l.Titulos = {t};
        QStringList remessa;
        ASSERT_TRUE(fixtures::banco("756").GerarRemessa(l, remessa));
        EXPECT_EQ(remessa[1].mid(62, 12), QStringView(c.comDigito)) << qPrintable(t.NossoNumero);
        EXPECT_EQ(remessa[1].mid(110, 10), QStringView(c.numero)) << qPrintable(t.NossoNumero);
    }
}

// ---- return ----

QString header(const QString &marca = u"02RETORNO01COBRANÇA"_qs)
{
    // The text at place 1 and the bank code at 77 are the fields that the failure test alters to
    // have the file refused.
    return sparse(400, {{1, marca}, {47, kNome}, {77, u"756"_qs}, {95, u"150324"_qs}, {101, u"0000042"_qs},
                        {395, u"000001"_qs}});
}

// comValoresRetorno400 adds the amounts that esperarValoresRetorno400 checks later, so those two
// fixtures have to change together. The charges at 182 and 189 are set here and checked in the
// Detail test itself.
QString detalhe(const QString &ocorrencia, const QString &motivo = sp(2), const QString &credito = u"160324"_qs)
{
    return fixtures::comValoresRetorno400(sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"1234"_qs}, {22, u"5"_qs}, {23, u"12345678"_qs},
        {31, u"9"_qs}, {38, txt(u"NF-1001"_qs, 25)}, {63, u"00000001235"_qs}, {108, u"1"_qs}, {109, ocorrencia},
        {111, u"140324"_qs}, {176, credito}, {182, u"0000250"_qs}, {189, u"0000000000100"_qs}, {319, motivo},
    }));
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco756Retorno400, Detail)
{
    TgbLoteCobranca l;
    ASSERT_TRUE(fixtures::banco("756").LerRetorno(l, {header(), detalhe(u"06"_qs), kTrailer}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.SequenciaArquivo, 42);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"756"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"1234"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoAgencia, u"5"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"12345678"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"9"_qs);
    // The name comes from the header and loses its padding. The document number below keeps its 25
    // places, trailing blanks included.
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.NumeroDocumento, txt(u"NF-1001"_qs, 25));
    // The eleven places from 63 are kept as they came, with their zeros and without splitting off
    // a check digit.
    EXPECT_EQ(t.NossoNumero, u"00000001235"_qs);
    EXPECT_EQ(t.Carteira, u"1"_qs);
    EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"06-Liquidação  normal"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 16));
    fixtures::esperarValoresRetorno400(t);
    // 0000250 is 2.50 with two decimals and becomes 25000 with four; in the same way 1.00 becomes
    // 10000 below.
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_EQ(t.ValorOutrasDespesas, 10000);
    // The motive at 319 is blank in this line, which occurrence 06 accepts.
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
}

// Whether the motive is read depends on the occurrence. Here 03, 24, 32 and 99 use it, while 23
// ignores the 99 it is sent with.
TEST(Banco756Retorno400, OccurrencesAndMotives)
{
    // A code without a description does not fail: 07 becomes toRetornoOutrasOcorrencias with an
    // empty text. Code 99 has no text either, yet counts as a refused registration and keeps its
    // motive.
    const struct
    {
        QString ocorrencia;
        QString motivo;
        TTipoOcorrencia tipo;
        QString descricao;
        QString descricaoMotivo;
    } cases[] = {
        {u"03"_qs, u"99"_qs, toRetornoRegistroRecusado, u"03-Entrada Rejeitada"_qs, u"99 - Outros motivos"_qs},
        {u"03"_qs, u"17"_qs, toRetornoRegistroRecusado, u"03-Entrada Rejeitada"_qs,
         u"17 - Data de vencimento anterior a data de emissão"_qs},
        {u"24"_qs, u"00"_qs, toRetornoRegistroRecusado, u"23-Entrada rejeitada por CEP Irregular"_qs, u"00 - Ocorrencia aceita"_qs},
        {u"32"_qs, u"53"_qs, toRetornoComandoRecusado, u"32-Instrução Rejeitada"_qs,
         u"53 - Nº de inscrição do Sacador/avalista inválidos  (CPF/CGC)"_qs},
        {u"99"_qs, u"86"_qs, toRetornoRegistroRecusado, QString(), u"86 - Seu número do documento inválido"_qs},
        {u"23"_qs, u"99"_qs, toRetornoEncaminhadoACartorio, u"22-Entrada do Título em Cartório"_qs, QString()},
        {u"05"_qs, sp(2), toRetornoLiquidadoSemRegistro, u"05-Liquidação Sem Registro"_qs, QString()},
        {u"18"_qs, sp(2), toRetornoAcertoDepositaria, u"18-Acerto de Depositária"_qs, QString()},
        {u"35"_qs, sp(2), toRetornoOutrasOcorrencias, u"35-Desagendamento do débito automático"_qs, QString()},
        {u"07"_qs, sp(2), toRetornoOutrasOcorrencias, QString(), QString()},
    };
    for (const auto &c : cases) {
        TgbLoteCobranca l;
        fixtures::banco("756").LerRetorno(l, {header(), detalhe(c.ocorrencia, c.motivo), kTrailer});
        ASSERT_EQ(l.Titulos.size(), 1) << c.ocorrencia.toStdString();
        const TgbTitulo &t = l.Titulos[0];
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.ocorrencia.toStdString();
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, c.descricao) << c.ocorrencia.toStdString();
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, c.descricaoMotivo) << c.ocorrencia.toStdString();
        // Code and description go together: a motive that is ignored must leave both empty.
        EXPECT_EQ(t.MotivoRejeicaoComando, c.descricaoMotivo.isEmpty() ? QString() : c.motivo);
    }
}

TEST(Banco756Retorno400, CreditDatesAndFailures)
{
    // Blanks, zeros and a mix of the two all mean that nothing has been credited yet, and must
    // give 0 instead of a date error.
    for (const QString &semData : {sp(6), zs(6), u"  0000"_qs}) {
        TgbLoteCobranca l;
        fixtures::banco("756").LerRetorno(l, {header(), detalhe(u"06"_qs, sp(2), semData), kTrailer});
        ASSERT_EQ(l.Titulos.size(), 1);
        EXPECT_EQ(l.Titulos[0].DataCredito, 0) << semData.toStdString();
    }

    TgbLoteCobranca l;
    // The first message below quotes this name, so it has to be set before reading.
    l.NomeArquivo = u"RET756"_qs;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { fixtures::banco("756").LerRetorno(l, linhas); }); };
    // The header text is compared with its Ç, so the same words with a plain C are not taken for a
    // return file.
    EXPECT_EQ(ler({header(u"02RETORNO01COBRANCA"_qs), kTrailer}), u"RET756 não é um arquivo de retorno de cobrança"_qs);
    EXPECT_EQ(ler({header().replace(76, 3, u"748"_qs), kTrailer}), u"Este não é um retorno de cobrança do banco 756 - BANCOOB"_qs);
    EXPECT_EQ(ler({header(), detalhe(sp(2)), kTrailer}), u"Erro na linha 2 do arquivo, posições 109 a 110: '  ' is not a valid integer value"_qs);
    // The blank motive that passes with 06 is an error with 03, because a refusal needs a number
    // there.
    EXPECT_EQ(ler({header(), detalhe(u"03"_qs, sp(2)), kTrailer}), u"Erro na linha 2 do arquivo, posições 319 a 320: '  ' is not a valid integer value"_qs);
    // Day 32 consists of valid digits and fails when the date is built, hence a message about the
    // date and not about an integer.
    EXPECT_EQ(ler({header(), detalhe(u"06"_qs).replace(110, 6, u"320124"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 111 a 116: Invalid argument to date encode"_qs);
    // One character short of 400: the line is refused for its length, and its blank content never
    // gets a message.
    EXPECT_EQ(ler({QString(399, u' ')}), u"Tamanho de registro inválido: 399"_qs);
}

} // namespace
