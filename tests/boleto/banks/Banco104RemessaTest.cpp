/*
 * Checks the CNAB240 remittance of bank 104 in its two systems, SIGCB and SICOB, which the
 * carteira of the first title selects for the whole file. A file is a file header, a batch header,
 * the segments of each title and two trailers; SIGCB writes segments P, Q and R per title, SICOB
 * only P and Q. One test per system compares every record, and the others change one input and
 * read the positions it affects. Tables of expected records use 1-based positions, while mid
 * counts from 0. The list of lines is filled step by step, so its size after a failure tells how
 * far the generation came.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

namespace {

using namespace golden;

// Both systems get the same amounts and dates, so the differences between their expected records
// come from the system, the carteira and the payee code. The CNPJ is given with its punctuation,
// which the records drop.
TgbTitulo titulo(const QString &carteira, const QString &codigoCedente)
{
    TgbTitulo t = fixtures::titulo(u"104"_qs);
    t.editarCedente().NumeroCPFCGC = u"12.345.678/0001-90"_qs;
    t.editarCedente().CodigoCedente = codigoCedente;
    t.editarCedente().DigitoCodigoCedente = u"3"_qs;
    t.editarCedente().editarContaBancaria().CodigoAgencia = u"1234"_qs;
    t.editarCedente().editarContaBancaria().DigitoAgencia = u"5"_qs;
    t.Carteira = carteira;
    t.AceiteDocumento = adSim;
    t.ValorDocumento = 1000000;            // 100.00
    // 0.033 % of 100.00 is 0.033, that is 3.3 cents a day, written as 3 whole cents at 127-141 of
    // segment P.
    t.ValorMoraJuros = 330;                // 0.033 % a day: J = 3.3 cents
    t.DataMoraJuros = fixtures::k29022024 + 1;
    t.ValorDesconto = 50000;               // 5.00, without a date: the due date
    t.ValorMoraMulta = 20000;              // 2.00
    t.DataProtesto = fixtures::k29022024 + 15;
    t.DataBaixa = fixtures::k29022024 + 30;
    return t;
}

TgbTitulo sigcb()
{
    return titulo(u"SIG14"_qs, u"123456"_qs);
}

// With eleven characters the payee code holds two things for SICOB: the operation 123 and the
// account 45678901.
TgbTitulo sicob()
{
    return titulo(u"SIC82"_qs, u"12345678901"_qs);
}

// The number 7 is written at two widths, 000007 in the file header and 00000007 in the batch
// header. The half day added to the date is what gives the file header its time.
TgbLoteCobranca lote(std::initializer_list<TgbTitulo> titulos)
{
    TgbLoteCobranca l;
    l.LayoutArquivo = laCNAB400;   // not consulted: both systems write CNAB240
    l.NumeroRemessa = 7;
    l.DataArquivo = fixtures::k29022024 + 0.5;   // 12:00:00
    l.Titulos = titulos;
    return l;
}

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);
const QString kCaixa = txt(u"CAIXA ECONOMICA FEDERAL"_qs, 30);
const QString kProducao = txt(u"REMESSA-PRODUCAO"_qs, 20);

// Builds positions 1-17, which open every segment: bank 3, batch 4, record type 1, sequence 5,
// letter 1, blank 1 and command 2. The fields of a segment therefore start at 18. The sequence
// runs through the batch and does not restart with each title.
QString inicio(int numero, const QString &letra, const QString &comando = u"01"_qs)
{
    return u"104"_qs + u"0001"_qs + u"3"_qs + num(QString::number(numero), 5) + letra + u" "_qs + comando;
}

// The payer takes 136 characters of segment Q, positions 18-153: type 1, registration 15, name 40,
// address 40, district 15, CEP 8, city 15 and state 2. Both systems write it alike, so it is
// shared.
QString sacado()
{
    return u"1"_qs + u"000012345678901"_qs + txt(u"JOAO DA SILVA"_qs, 40) + txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)
           + txt(u"CENTRO"_qs, 15) + u"01310100"_qs + txt(u"SAO PAULO"_qs, 15) + u"SP"_qs;
}

TEST(Banco104RemessaSigcb, EveryRecord)
{
    TgbLoteCobranca l = lote({sigcb()});
    QStringList remessa;
    ASSERT_TRUE(fixtures::banco("104").GerarRemessa(l, remessa));
    // Two headers, segments P, Q and R, and two trailers.
    ASSERT_EQ(remessa.size(), 7);

    EXPECT_TRUE(sameLine(remessa[0], line(240, {
        {1, u"104"_qs}, {4, u"0000"_qs}, {8, u"0"_qs}, {9, sp(9)}, {18, u"2"_qs}, {19, u"12345678000190"_qs},
        {33, zs(20)}, {53, u"01234"_qs}, {58, u"5"_qs}, {59, u"123456"_qs}, {65, zs(7)}, {72, u"0"_qs}, {73, kNome},
        {103, kCaixa}, {133, sp(10)}, {143, u"1"_qs}, {144, u"29022024"_qs}, {152, u"120000"_qs},
        {158, u"000007"_qs}, {164, u"050"_qs}, {167, zs(5)}, {172, sp(20)}, {192, kProducao}, {212, sp(29)},
    })));

    // The CNPJ has 15 digits here and 14 in the file header, so the fields after it, such as the
    // agency, stand one position further on: 54 instead of 53.
    EXPECT_TRUE(sameLine(remessa[1], line(240, {
        {1, u"104"_qs}, {4, u"0001"_qs}, {8, u"1"_qs}, {9, u"R"_qs}, {10, u"01"_qs}, {12, u"00"_qs}, {14, u"030"_qs},
        {17, sp(1)}, {18, u"2"_qs}, {19, u"012345678000190"_qs}, {34, u"123456"_qs}, {40, zs(14)}, {54, u"01234"_qs},
        {59, u"5"_qs}, {60, u"123456"_qs}, {66, zs(7)}, {73, u"0"_qs}, {74, kNome}, {104, sp(40)}, {144, sp(40)},
        {184, u"00000007"_qs}, {192, u"29022024"_qs}, {200, zs(8)}, {208, sp(33)},
    })));

    // The carteira 14 and the number in 15 digits fill 41-57. The discount at 142-165 carries the
    // due date, 29/02/2024, because the title gives no date for it. Protest after 15 days and
    // write-off after 30 are written as counts of days, 15 and 030, and not as dates.
    EXPECT_TRUE(sameLine(remessa[2], line(240, {
        {1, inicio(1, u"P"_qs)}, {18, u"01234"_qs}, {23, u"5"_qs}, {24, u"123456"_qs}, {30, zs(8)}, {38, zs(3)},
        {41, u"14"_qs}, {43, u"000000000000123"_qs}, {58, u"1"_qs}, {59, u"1"_qs}, {60, u"2"_qs}, {61, u"2"_qs},
        {62, u"0"_qs}, {63, num(u"SEU-1"_qs, 11)}, {74, sp(4)}, {78, u"29022024"_qs}, {86, u"000000000010000"_qs},
        {101, u"00000"_qs}, {106, u"0"_qs}, {107, u"02"_qs}, {109, u"A"_qs}, {110, u"01012024"_qs}, {118, u"1"_qs},
        {119, u"01032024"_qs}, {127, u"000000000000003"_qs}, {142, u"1"_qs}, {143, u"29022024"_qs},
        {151, u"000000000000500"_qs}, {166, zs(15)}, {181, zs(15)}, {196, num(u"SEU-1"_qs, 11)}, {207, sp(14)},
        {221, u"1"_qs}, {222, u"15"_qs}, {224, u"1"_qs}, {225, u"030"_qs}, {228, u"09"_qs}, {230, zs(10)},
        {240, sp(1)},
    })));

    EXPECT_TRUE(sameLine(remessa[3], line(240, {
        {1, inicio(2, u"Q"_qs)}, {18, sacado()}, {154, u"0"_qs}, {155, zs(15)}, {170, sp(40)}, {210, zs(3)},
        {213, sp(20)}, {233, sp(8)},
    })));

    // Two empty discounts come first, at 18-41 and 42-65, each a code, a date and an amount in
    // zeros. The fine follows at 66: 20000, or 2.00, is written with two decimals as 200.
    EXPECT_TRUE(sameLine(remessa[4], line(240, {
        {1, inicio(3, u"R"_qs)}, {18, u"0"_qs}, {19, zs(8)}, {27, zs(15)}, {42, u"0"_qs}, {43, zs(8)}, {51, zs(15)},
        {66, u"2"_qs}, {67, u"01032024"_qs}, {75, u"000000000000200"_qs}, {90, sp(10)}, {100, sp(40)},
        {140, sp(40)}, {180, sp(50)}, {230, sp(11)},
    })));

    // The count at 18-23 covers the batch alone: its header, three segments and this trailer make
    // 5. The file trailer below counts all 7 lines.
    EXPECT_TRUE(sameLine(remessa[5], line(240, {
        {1, u"104"_qs}, {4, u"0001"_qs}, {8, u"5"_qs}, {9, sp(9)}, {18, u"000005"_qs}, {24, zs(6)}, {30, zs(17)},
        {47, zs(6)}, {53, zs(17)}, {70, zs(6)}, {76, zs(17)}, {93, sp(31)}, {124, sp(117)},
    })));

    EXPECT_TRUE(sameLine(remessa[6], line(240, {
        {1, u"104"_qs}, {4, u"9999"_qs}, {8, u"9"_qs}, {9, sp(9)}, {18, u"000001"_qs}, {24, u"000007"_qs},
        {30, sp(6)}, {36, sp(205)},
    })));
}

// CodigoCedente 12345678901: the operation 123 and the account 45678901, whose digit is 4; 7
// over the agency and the account.
TEST(Banco104RemessaSicob, EveryRecord)
{
    // Both digits agree with modulus 11, weights 2 to 9 from the right. The account 45678901 sums
    // to 238, remainder 7, and 11 - 7 = 4. With the agency 1234 before it the sum is 268,
    // remainder 4, and 11 - 4 = 7.
    TgbLoteCobranca l = lote({sicob()});
    QStringList remessa;
    ASSERT_TRUE(fixtures::banco("104").GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 6);

    // The payee's agency, operation, account and digit 3 stand together at 33-48, and the account
    // comes again at 59-70, in 12 digits, before its own two digits.
    EXPECT_TRUE(sameLine(remessa[0], line(240, {
        {1, u"104"_qs}, {4, u"0000"_qs}, {8, u"0"_qs}, {9, sp(9)}, {18, u"2"_qs}, {19, u"12345678000190"_qs},
        {33, u"1234"_qs}, {37, u"123"_qs}, {40, u"45678901"_qs}, {48, u"3"_qs}, {49, sp(4)}, {53, u"01234"_qs},
        {58, u"5"_qs}, {59, u"000045678901"_qs}, {71, u"4"_qs}, {72, u"7"_qs}, {73, kNome}, {103, kCaixa},
        {133, sp(10)}, {143, u"1"_qs}, {144, u"29022024"_qs}, {152, u"120000"_qs}, {158, u"000007"_qs},
        {164, u"030"_qs}, {167, zs(5)}, {172, sp(20)}, {192, kProducao}, {212, sp(29)},
    })));

    EXPECT_TRUE(sameLine(remessa[1], line(240, {
        {1, u"104"_qs}, {4, u"0001"_qs}, {8, u"1"_qs}, {9, u"R"_qs}, {10, u"01"_qs}, {12, u"00"_qs}, {14, u"020"_qs},
        {17, sp(1)}, {18, u"2"_qs}, {19, u"012345678000190"_qs}, {34, u"1234"_qs}, {38, u"123"_qs},
        {41, u"45678901"_qs}, {49, u"3"_qs}, {50, sp(4)}, {54, u"01234"_qs}, {59, u"5"_qs}, {60, u"000045678901"_qs},
        {72, u"4"_qs}, {73, u"7"_qs}, {74, kNome}, {104, sp(40)}, {144, sp(40)}, {184, u"00000007"_qs},
        {192, u"29022024"_qs}, {200, u"29022024"_qs}, {208, sp(33)},
    })));

    // The nosso número has ten digits here, the carteira 82 and the number in eight, and its check
    // digit follows at 57. The weighted sum of 8200000123 is 44, a multiple of 11, which gives 0.
    EXPECT_TRUE(sameLine(remessa[2], line(240, {
        {1, inicio(1, u"P"_qs)}, {18, u"01234"_qs}, {23, u"5"_qs}, {24, u"000045678901"_qs}, {36, u"4"_qs},
        {37, u"7"_qs}, {38, sp(9)}, {47, u"8200000123"_qs}, {57, u"0"_qs}, {58, u"1"_qs}, {59, u"1"_qs},
        {60, u"2"_qs}, {61, u"2"_qs}, {62, u"2"_qs}, {63, num(u"SEU-1"_qs, 11)}, {74, sp(4)}, {78, u"29022024"_qs},
        {86, u"000000000010000"_qs}, {101, u"00000"_qs}, {106, u"0"_qs}, {107, u"02"_qs}, {109, u"A"_qs},
        {110, u"01012024"_qs}, {118, u"1"_qs}, {119, u"01032024"_qs}, {127, u"000000000000003"_qs},
        {142, u"1"_qs}, {143, u"29022024"_qs}, {151, u"000000000000500"_qs}, {166, zs(15)}, {181, zs(15)},
        {196, num(u"SEU-1"_qs, 11)}, {207, sp(14)}, {221, u"1"_qs}, {222, u"15"_qs}, {224, u"1"_qs},
        {225, u"030"_qs}, {228, u"09"_qs}, {230, sp(10)}, {240, sp(1)},
    })));

    // Differs from the SIGCB segment only at 210-212, blank here and zeros there.
    EXPECT_TRUE(sameLine(remessa[3], line(240, {
        {1, inicio(2, u"Q"_qs)}, {18, sacado()}, {154, u"0"_qs}, {155, zs(15)}, {170, sp(40)}, {210, sp(3)},
        {213, sp(20)}, {233, sp(8)},
    })));

    // Without segment R the batch has 4 records. Positions 47-69 are blank, where SIGCB writes
    // zeros.
    EXPECT_TRUE(sameLine(remessa[4], line(240, {
        {1, u"104"_qs}, {4, u"0001"_qs}, {8, u"5"_qs}, {9, sp(9)}, {18, u"000004"_qs}, {24, zs(6)}, {30, zs(17)},
        {47, sp(23)}, {70, zs(6)}, {76, zs(17)}, {93, sp(31)}, {124, sp(117)},
    })));

    // Only the part that holds the counts is compared: one batch and six lines.
    EXPECT_EQ(remessa[5].left(29), u"104"_qs + u"9999"_qs + u"9"_qs + sp(9) + u"000001"_qs + u"000006"_qs);
}

// The payee code's operation and account go into numeric positions, the file header's 37-47.
// The code is taken as the field formatting takes it, trimmed of the blanks and control
// characters at its ends: of 11 characters it is the operation and the account as they stand;
// of any other length it is the account, written in its last 8 digits, so a code kept in a wider
// column or with leading zeros is written as it reads. A code with a letter, an inner blank or a
// character no file holds is refused as it was given, and so is one whose last 8 would drop a
// digit other than a leading zero: written, it would be another payee's. No code, or one of
// zeros, is account zero, a remittance for no payee: refused. A later title of such a payee
// stops the file after the lines before it.
TEST(Banco104RemessaSicob, ThePayeeCodeIsWrittenAsTheAccountReadsOrRefused)
{
    // The %1 takes the code as the title has it, before trimming, so the message shows blanks and
    // odd characters too.
    const QString naoCabe =
        u"O código do cedente \"%1\" não cabe no arquivo: no SICOB ele tem só dígitos, 11 (operação e conta) ou "
        "a conta, de até 8 dígitos sem contar os zeros à esquerda"_qs;
    const QString emBranco =
        u"O código do cedente está em branco: no SICOB ele é a conta do cedente, 11 dígitos (operação e conta) ou "
        "a conta, de até 8 dígitos sem contar os zeros à esquerda"_qs;
    const QString contaZero =
        u"O código do cedente \"%1\" é a conta zero: no SICOB ele é a conta do cedente, 11 dígitos (operação e "
        "conta) ou a conta, de até 8 dígitos sem contar os zeros à esquerda"_qs;
    // A code that is not 11 characters long gets the operation 870 before its account: 4567
    // becomes 870 + 00004567. In the refused 1234567890 the last eight would lose 1 and 2, while
    // 0012345678 loses only zeros. 87000000000 has a valid length and an operation, but its
    // account part is zero, so it is refused like a plain 0.
    const struct
    {
        QString codigo;
        QString escrito;    // at 37-47; none: refused
        QString mensagem;   // the refusal
    } casos[] = {
        {u"12345678901"_qs, u"12345678901"_qs, {}},
        {u"4567"_qs, u"87000004567"_qs, {}},
        {u"12345678  "_qs, u"87012345678"_qs, {}},
        {u"012345678"_qs, u"87012345678"_qs, {}},
        {u"0012345678"_qs, u"87012345678"_qs, {}},
        {u"\t123456"_qs, u"87000123456"_qs, {}},
        {u"123456 "_qs, u"87000123456"_qs, {}},
        // Trimmed, 10 characters: the account, as it is with two blanks.
        {u"0012345678 "_qs, u"87012345678"_qs, {}},
        {u"0012345678  "_qs, u"87012345678"_qs, {}},
        // Trimmed, 11 characters: the operation and the account.
        {u"12345678901 "_qs, u"12345678901"_qs, {}},
        {u"\r78912345603\t"_qs, u"78912345603"_qs, {}},
        {u"   00000034567   "_qs, u"00000034567"_qs, {}},
        {u"912345678"_qs, {}, naoCabe},
        {u"X12345678"_qs, {}, naoCabe},
        {u"12 345678"_qs, {}, naoCabe},
        {u"1234567890"_qs, {}, naoCabe},
        {u"ABC45678901"_qs, {}, naoCabe},
        {u"87\u03A945678901"_qs, {}, naoCabe},
        {u"1234567890A"_qs, {}, naoCabe},
        {u"123 5678901"_qs, {}, naoCabe},
        {u"05A2345"_qs, {}, naoCabe},
        {u"5\u00AA"_qs, {}, naoCabe},
        {u""_qs, {}, emBranco},
        {u"   "_qs, {}, emBranco},
        {u"\t"_qs, {}, emBranco},
        {u"0"_qs, {}, contaZero},
        {u"00000000 "_qs, {}, contaZero},
        {u"87000000000"_qs, {}, contaZero},
    };
    for (const auto &c : casos) {
        const std::string codigo = c.codigo.toStdString();
        TgbLoteCobranca l = lote({titulo(u"SIC82"_qs, c.codigo)});
        QStringList remessa;
        const QString falha = fixtures::failure([&] { fixtures::banco("104").GerarRemessa(l, remessa); });
        // For an accepted code the file header is enough: positions 37-47 hold the operation and
        // the account side by side.
        if (!c.escrito.isEmpty()) {
            EXPECT_EQ(falha, QString()) << codigo;
            EXPECT_EQ(remessa.value(0).mid(36, 11), c.escrito) << codigo;
            continue;
        }
        // The message for a blank code has no place for an argument, and QString::arg on a text
        // without one prints a warning, so it is used as it stands.
        const QString mensagem = c.mensagem.contains(u"%1") ? c.mensagem.arg(c.codigo) : c.mensagem;
        EXPECT_EQ(falha, mensagem) << codigo;
        // The code of the first title is checked before the first line is written; a refusal
        // leaves no header behind.
        EXPECT_TRUE(remessa.isEmpty()) << codigo;

        l = lote({sicob(), titulo(u"SIC82"_qs, c.codigo)});
        EXPECT_EQ(fixtures::failure([&] { fixtures::banco("104").GerarRemessa(l, remessa); }), mensagem) << codigo;
        // File header, batch header and segments P and Q of the good title; the faulty one adds
        // nothing.
        EXPECT_EQ(remessa.size(), 4) << codigo;
    }
}

// The first title's carteira chooses the system of the whole file.
TEST(Banco104Remessa, SystemCountsAndCodes)
{
    // This title has a SICOB carteira but stands second, after a SIGCB one, and so it is written
    // with three segments: 2 + 2 x 3 + 2 = 10 lines.
    TgbTitulo segundo = sicob();
    segundo.EmissaoBoleto = ebBancoEmite;
    TgbLoteCobranca l = lote({sigcb(), segundo});
    QStringList remessa;
    fixtures::banco("104").GerarRemessa(l, remessa);
    ASSERT_EQ(remessa.size(), 10);
    // The batch trailer counts 8, the ten lines without the file header and the file trailer.
    EXPECT_EQ(remessa[8].mid(17, 6), u"000008"_qs);
    EXPECT_EQ(remessa[9].mid(17, 12), u"000001"_qs + u"000010"_qs);
    // Index 5 is segment P of the second title: two headers and three segments of the first come
    // before it.
    EXPECT_EQ(remessa[5].mid(13, 1), u"P"_qs);
    EXPECT_EQ(remessa[5].mid(42, 15), zs(15));                 // the bank numbers it
    EXPECT_EQ(remessa[5].mid(60, 2), u"11"_qs);

    l = lote({sicob(), sicob()});
    fixtures::banco("104").GerarRemessa(l, remessa);
    ASSERT_EQ(remessa.size(), 8);
    EXPECT_EQ(remessa[6].mid(17, 6), u"000006"_qs);
    EXPECT_EQ(remessa[7].mid(23, 6), u"000008"_qs);
    // The first title used the sequence numbers 1 and 2, so the second one's segment P has 3. The
    // comparison stops at the letter, position 14.
    EXPECT_EQ(remessa[4].left(14), inicio(3, u"P"_qs).left(14));

    const struct
    {
        TEmissaoBoleto emissao;
        QString sigcb;
        QString sicob;
    } emissoes[] = {
        {ebBancoEmite, u"11"_qs, u"11"_qs}, {ebClienteEmite, u"20"_qs, u"22"_qs},
        {ebBancoReemite, u"41"_qs, u"41"_qs}, {ebBancoNaoReemite, u"50"_qs, u"52"_qs},
    };
    for (const auto &e : emissoes) {
        TgbTitulo a = sigcb();
        a.EmissaoBoleto = e.emissao;
        TgbTitulo b = sicob();
        b.EmissaoBoleto = e.emissao;
        QStringList ra, rb;
        TgbLoteCobranca la = lote({a}), lb = lote({b});
        fixtures::banco("104").GerarRemessa(la, ra);
        fixtures::banco("104").GerarRemessa(lb, rb);
        EXPECT_EQ(ra[2].mid(60, 2), e.sigcb);
        EXPECT_EQ(rb[2].mid(60, 2), e.sicob);
    }
}

TEST(Banco104Remessa, InterestProtestAndWriteOff)
{
    const struct
    {
        QString carteira;
        orv::Currency juros;
        orv::DateTime dataJuros;
        QString esperado;   // 118-141
    } juros[] = {
        {u"SIG14"_qs, 330, fixtures::k29022024 + 1, u"1"_qs + u"01032024"_qs + u"000000000000003"_qs},
        {u"SIG14"_qs, 90, fixtures::k29022024 + 1, u"3"_qs + zs(8) + zs(15)},    // J = 0.9
        {u"SIG14"_qs, 330, 0, u"1"_qs + sp(8) + u"000000000000003"_qs},          // no date: blank
        {u"SIC82"_qs, 330, 0, u"1"_qs + zs(8) + u"000000000000003"_qs},          // no date: zeros
        {u"SIC82"_qs, 90, fixtures::k29022024 + 1, u"4"_qs + zs(8) + zs(15)},
    };
    for (const auto &j : juros) {
        TgbTitulo t = titulo(j.carteira, u"123456"_qs);
        t.ValorMoraJuros = j.juros;
        t.DataMoraJuros = j.dataJuros;
        TgbLoteCobranca l = lote({t});
        QStringList remessa;
        fixtures::banco("104").GerarRemessa(l, remessa);
        EXPECT_EQ(remessa[2].mid(117, 24), j.esperado) << j.carteira.toStdString() << " " << j.juros;
    }

    const struct
    {
        QString carteira;
        QString parametros;
        int protesto;   // days after the due date; 0: none
        int baixa;
        QString esperado;   // 221-227
    } prazos[] = {
        {u"SIG14"_qs, QString(), 15, 30, u"1"_qs + u"15"_qs + u"1"_qs + u"030"_qs},
        {u"SIG14"_qs, QString(), 15, 0, u"1"_qs + u"15"_qs + u"2"_qs + u"000"_qs},
        {u"SIG14"_qs, QString(), 0, 30, u"3"_qs + u"00"_qs + u"1"_qs + u"120"_qs},
        {u"SIG14"_qs, u"BAIXA=30"_qs, 0, 0, u"3"_qs + u"00"_qs + u"1"_qs + u"030"_qs},
        {u"SIG14"_qs, u"BAIXA=x"_qs, 0, 0, u"3"_qs + u"00"_qs + u"1"_qs + u"120"_qs},
        {u"SIC82"_qs, u"BAIXA=30"_qs, 0, 0, u"3"_qs + u"00"_qs + u"2"_qs + u"000"_qs},
        {u"SIC82"_qs, QString(), 0, 45, u"3"_qs + u"00"_qs + u"1"_qs + u"045"_qs},
    };
    for (const auto &p : prazos) {
        TgbTitulo t = titulo(p.carteira, u"123456"_qs);
        t.Parametros = p.parametros;
        // A date of 0 stands for none, so a row with 0 days must not become the due date itself.
        t.DataProtesto = p.protesto ? t.DataVencimento + p.protesto : 0;
        t.DataBaixa = p.baixa ? t.DataVencimento + p.baixa : 0;
        TgbLoteCobranca l = lote({t});
        QStringList remessa;
        fixtures::banco("104").GerarRemessa(l, remessa);
        EXPECT_EQ(remessa[2].mid(220, 7), p.esperado) << p.carteira.toStdString() << " " << p.parametros.toStdString();
    }

    // Discounts without a date take the due date; the second discount is SIGCB's.
    TgbTitulo t = sigcb();
    // The date 24/02/2024 belongs to the first discount, whose amount is zero, so code, date and
    // amount are written as zeros. The second discount does not borrow that date: it goes to
    // segment R with the due date and 300, which is 3.00.
    t.DataDesconto = fixtures::k29022024 - 5;
    t.ValorDesconto2 = 30000;
    t.ValorDesconto = 0;
    TgbLoteCobranca l = lote({t});
    QStringList remessa;
    fixtures::banco("104").GerarRemessa(l, remessa);
    EXPECT_EQ(remessa[2].mid(141, 24), u"0"_qs + zs(23));
    EXPECT_EQ(remessa[4].mid(17, 24), u"1"_qs + u"29022024"_qs + u"000000000000300"_qs);
}

// Fields the bank's routine wrote without formatting are written to their width; a value
// that does not fit stops the file.
TEST(Banco104Remessa, Failures)
{
    QStringList remessa{u"antes"_qs};
    // The batch is copied for each call, but the list of lines is shared, so a check after a call
    // sees what that call left behind.
    const auto gerar = [&](TgbLoteCobranca l) { return fixtures::failure([&] { fixtures::banco("104").GerarRemessa(l, remessa); }); };
    EXPECT_EQ(gerar(lote({})), u"List index out of bounds (0)"_qs);
    // An empty batch fails before the list is cleared, and the old line is still there. The title
    // of another bank below fails after the clearing but before the first header, which leaves the
    // list empty.
    EXPECT_EQ(remessa, QStringList{u"antes"_qs});

    TgbTitulo outro = sigcb();
    outro.editarCedente().editarContaBancaria().Banco.setCodigo(u"151"_qs);
    EXPECT_EQ(gerar(lote({outro})), u"O título (Nosso Número: 123) não pertence ao banco 104 (Caixa Econ. Federal)"_qs);
    EXPECT_TRUE(remessa.isEmpty());

    TgbTitulo debito = sicob();
    debito.TipoOcorrencia = toRemessaDebitarEmConta;
    debito.SeuNumero = u"S9"_qs;
    // The first title is complete when the second is refused, so both headers and its two segments
    // remain.
    EXPECT_EQ(gerar(lote({sicob(), debito})), u"Ocorrência inválida em remessa - Nosso número: 123 / Seu número: S9"_qs);
    EXPECT_EQ(remessa.size(), 4);

    TgbTitulo carteira = sigcb();
    // The digits after SIG are the carteira. It has two positions, and 140 is refused instead of
    // being cut to 14 or 40, which would name another carteira.
    carteira.Carteira = u"SIG140"_qs;
    EXPECT_EQ(gerar(lote({carteira})), u"O valor 140 do campo Carteira não cabe em 2 posições"_qs);
    TgbTitulo digito = sigcb();
    digito.editarCedente().editarContaBancaria().DigitoAgencia = u"12"_qs;
    EXPECT_EQ(gerar(lote({digito})), u"O valor 12 do campo DigitoAgencia não cabe em 1 posições"_qs);
    TgbTitulo longe = sigcb();
    // Days to protest have two positions in segment P, so 99 is the most that can be written.
    longe.DataProtesto = longe.DataVencimento + 120;
    EXPECT_EQ(gerar(lote({longe})), u"O valor 120 do campo DiasProtesto não cabe em 2 posições"_qs);
}

} // namespace
