/*
 * Tests the remittance files of bank 341, which come in two record sets chosen by the carteira of
 * the first title. The default set writes a type 1 record per title, optionally followed by fine,
 * PIX and message records; the other, Anexo A, writes records 61, 62 and 63. titulo() and lote()
 * build the input, comMensagens() adds message lines, and the golden lines share header() and
 * slot(). Slices taken with mid() count from 0, whereas positions in golden lines count from 1.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"


namespace {

using namespace golden;

TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"341"_qs, {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                               .agencia = u"57"_qs,
                                               .numero = u"12345"_qs,
                                               .digito = u"6"_qs,
                                               .codigoCedente = u"12345"_qs,
                                               .digitoCodigoCedente = u"6"_qs});
    // A reference into the title's own payee, so the assignments below change t. The address is
    // needed for the message records, which print it as one line.
    TgbEndereco &endereco = t.editarCedente().Endereco;
    endereco.Rua = u"Av. Paulista"_qs;
    endereco.Numero = u"1000"_qs;
    endereco.Bairro = u"Bela Vista"_qs;
    endereco.Cidade = u"São Paulo"_qs;
    endereco.setEstado(u"SP"_qs);
    endereco.setCEP(u"01310-100"_qs);
    t.NossoNumero = u"12345678"_qs;
    t.Carteira = u"109"_qs;
    t.ValorDocumento = 12345600;                  // 1234.56
    t.ValorMoraJuros = 200;                       // 0.02: 24.69 cents a day, written 25
    t.DataDesconto = fixtures::k29022024 - 5;     // 24/02/2024
    t.ValorDesconto = 30000;
    return t;
}

// Sets only the file date and the titles; the header of this bank shows no remittance number.
TgbLoteCobranca lote(std::initializer_list<TgbTitulo> titulos)
{
    TgbLoteCobranca l;
    l.DataArquivo = fixtures::k29022024;
    l.Titulos = titulos;
    return l;
}

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

// Both record sets begin with this same line, so both tests compare against it.
QString header()
{
    return line(400, {{1, u"01REMESSA01"_qs}, {12, txt(u"COBRANCA"_qs, 15)}, {27, u"0057"_qs}, {31, u"00"_qs},
                      {33, u"12345"_qs}, {38, u"6"_qs}, {39, sp(8)}, {47, kNome}, {77, u"341"_qs},
                      {80, u"BANCO ITAU S.A."_qs}, {95, u"290224"_qs}, {101, sp(294)}, {395, u"000001"_qs}});
}

TEST(Banco341Remessa, DefaultLayoutWithFineAndPix)
{
    TgbTitulo t = titulo();
    t.ValorMoraMulta = 20000;
    t.DataProtesto = fixtures::k29022024 + 5;
    // The blanks around the value must not reach the PIX record.
    t.Parametros = u"CHAVE_PIX= chave@pix.com "_qs;
    TgbLoteCobranca l = lote({t});
    QStringList remessa;
    ASSERT_TRUE(fixtures::banco("341").GerarRemessa(l, remessa));
    // One title gives five lines: header, type 1, type 2 for the fine, type 3 for the PIX code and
    // the trailer. The line number at 395 runs through all of them.
    ASSERT_EQ(remessa.size(), 5);
    EXPECT_TRUE(sameLine(remessa[0], header()));
    // SEU-1 fills the 25 places at 38, while NF-1001 goes to 111. Protest is split between an
    // instruction code at 157 and the days at 392, here 81 and 05 for five days after the due
    // date.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"0057"_qs}, {22, u"00"_qs},
        {24, u"12345"_qs}, {29, u"6"_qs}, {30, sp(8)}, {38, txt(u"SEU-1"_qs, 25)}, {63, u"12345678"_qs},
        {71, zs(13)}, {84, u"109"_qs}, {87, sp(21)}, {108, u"I"_qs}, {109, u"71"_qs},
        {111, txt(u"NF-1001"_qs, 10)}, {121, u"290224"_qs}, {127, u"0000000123456"_qs},
        {140, u"341"_qs}, {143, zs(5)}, {148, u"01"_qs}, {150, u"N"_qs}, {151, u"010124"_qs}, {157, u"81"_qs},
        {159, u"00"_qs}, {161, u"0000000000025"_qs}, {174, u"240224"_qs}, {180, u"0000000000300"_qs},
        {193, zs(13)}, {206, zs(13)}, {219, u"01"_qs}, {221, u"00012345678901"_qs},
        {235, txt(u"JOAO DA SILVA"_qs, 30)}, {265, sp(10)}, {275, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)},
        {315, txt(u"CENTRO"_qs, 12)}, {327, u"01310100"_qs}, {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs},
        {352, sp(30)}, {382, sp(4)}, {386, u"000000"_qs}, {392, u"05"_qs}, {394, u" "_qs}, {395, u"000002"_qs},
    })));
    // The fine record has the date with a four-digit year and the rate with two decimals: 2 % is
    // 20000 in the title and 200 here.
    EXPECT_TRUE(sameLine(remessa[2], line(400, {
        {1, u"2"_qs}, {2, u"2"_qs}, {3, u"29022024"_qs}, {11, u"0000000000200"_qs}, {24, sp(371)}, {395, u"000003"_qs},
    })));
    EXPECT_TRUE(sameLine(remessa[3], line(400, {
        {1, u"3"_qs}, {2, txt(u"chave@pix.com"_qs, 77)}, {79, sp(64)}, {143, sp(252)}, {395, u"000004"_qs},
    })));
    EXPECT_TRUE(sameLine(remessa[4], line(400, {{1, u"9"_qs}, {2, sp(393)}, {395, u"000005"_qs}})));
}

TEST(Banco341Remessa, InstructionsAndCommands)
{
    const struct
    {
        orv::DateTime protesto;
        const char *parametros;
        const char *instrucao;
        const char *dias;
    } cases[] = {
        {fixtures::k29022024 + 10, "PROTESTO=DU", "82", "10"},
        {fixtures::k29022024 + 10, "PROTESTO=du", "81", "10"},
        {fixtures::k29022024, "", "00", "00"},
        {0, "", "00", "00"},
    };
    for (const auto &c : cases) {
        TgbTitulo t = titulo();
        t.DataProtesto = c.protesto;
        t.Parametros = QLatin1String(c.parametros);
        t.TipoOcorrencia = toRemessaCancelarInstrucaoProtesto;
        TgbLoteCobranca l = lote({t});
        QStringList remessa;
        fixtures::banco("341").GerarRemessa(l, remessa);
        EXPECT_EQ(remessa[1].mid(156, 2), QLatin1String(c.instrucao)) << c.parametros;
        EXPECT_EQ(remessa[1].mid(391, 2), QLatin1String(c.dias)) << c.parametros;
        EXPECT_EQ(remessa[1].mid(108, 2), u"18"_qs);
    }

    // 120 days do not fit the two places, and cutting them would ask for protest after another
    // number of days, so the whole call fails.
    TgbTitulo longe = titulo();
    longe.DataProtesto = longe.DataVencimento + 120;
    TgbLoteCobranca l = lote({longe});
    QStringList remessa;
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("341").GerarRemessa(l, remessa); }),
              u"O valor 120 do campo DiasProtesto não cabe em 2 posições"_qs);

    TgbTitulo invalido = titulo();
    invalido.TipoOcorrencia = toRemessaConcederDesconto;
    invalido.Parametros = u"CHAVE_PIX=x"_qs;   // the command is checked before the PIX code
    l = lote({invalido});
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("341").GerarRemessa(l, remessa); }),
              u"Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: SEU-1"_qs);

    TgbTitulo outro = titulo();
    outro.editarCedente().editarContaBancaria().Banco.setCodigo(u"237"_qs);
    l = lote({titulo(), outro});
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("341").GerarRemessa(l, remessa); }),
              u"Titulo não pertence ao banco 341 - Banco Itaú S.A."_qs);
    // The bank is checked title by title: the header and the detail of the first title were
    // already in the list when the second one failed. After an error the list is therefore not
    // empty, only incomplete.
    EXPECT_EQ(remessa.size(), 2);
}

// Gives a title whose slip the bank issues, which is what lets message records be written. The two
// fixed lines are there for any argument, so 0 or 1 still gives two lines; from 3 on, numbered
// ones are added.
TgbTitulo comMensagens(int linhas)
{
    TgbTitulo t = titulo();
    t.EmissaoBoleto = ebBancoEmite;
    t.Parametros = u"FLASH=AB1"_qs;
    QStringList itens{u"Não receber após vencimento"_qs, u"Juros de 1% ao mês"_qs};
    for (int i = 3; i <= linhas; ++i)
        itens.append(u"Linha "_qs + QString::number(i));
    t.setDemonstrativoItens(itens);
    t.setDemonstrativoValores({QString(), u"12,34"_qs});   // fewer amounts than lines
    return t;
}

TEST(Banco341Remessa, MessageRecords)
{
    TgbLoteCobranca l = lote({comMensagens(4)});
    QStringList remessa;
    fixtures::banco("341").GerarRemessa(l, remessa);
    ASSERT_EQ(remessa.size(), 8);   // header, 1, three fixed 7s, two message 7s, trailer

    // A type 7 record has three slots, numbered at 5, 135 and 265, with their text at 7, 137 and
    // 267. The first three records are fixed and take slots 01 to 09. The agency is printed as 57,
    // without the zeros used elsewhere.
    EXPECT_TRUE(sameLine(remessa[2], line(400, {
        {1, u"7"_qs}, {2, u"AB1"_qs}, {5, u"01"_qs}, {7, txt(u"PAPELARIA SAO JOSE LTDA"_qs, 58)}, {65, u" "_qs},
        {66, txt(u"12.345.678/0001-90"_qs, 19)}, {85, u" "_qs}, {86, u"29/02/2024"_qs}, {96, sp(11)},
        {107, sp(28)}, {135, u"02"_qs}, {137, sp(100)}, {237, sp(28)}, {265, u"03"_qs}, {267, sp(15)},
        {282, txt(u"109"_qs, 11)}, {293, u" "_qs}, {294, txt(u"DM"_qs, 5)}, {299, sp(44)},
        {343, txt(u"57/123456"_qs, 23)}, {366, u" "_qs}, {367, sp(27)}, {394, u"0"_qs}, {395, u"000003"_qs},
    })));
    EXPECT_TRUE(sameLine(remessa[3], line(400, {
        {1, u"7"_qs}, {2, u"AB1"_qs}, {5, u"04"_qs}, {7, sp(100)}, {107, sp(28)}, {135, u"05"_qs},
        {137, u"01/01/2024"_qs}, {147, sp(8)}, {155, txt(u"12345678"_qs, 14)}, {169, sp(26)},
        {195, u"01/01/2024"_qs}, {205, sp(9)}, {214, txt(u"1.234,56"_qs, 23)}, {237, sp(28)}, {265, u"06"_qs},
        {267, sp(100)}, {367, sp(27)}, {394, u"0"_qs}, {395, u"000004"_qs},
    })));
    EXPECT_TRUE(sameLine(remessa[4], line(400, {
        {1, u"7"_qs}, {2, u"AB1"_qs}, {5, u"07"_qs},
        {7, txt(u"AV. PAULISTA, 1000 BELA VISTA SAO PAULO-SP 01310100"_qs, 100)}, {107, sp(28)},
        {135, u"08"_qs}, {137, sp(100)}, {237, sp(28)}, {265, u"09"_qs}, {267, sp(100)}, {367, sp(27)},
        {394, u"0"_qs}, {395, u"000005"_qs},
    })));
    // Messages start at slot 10, three to a record. An amount is joined to its own line as =R$
    // 12,34; lines with an empty or absent amount stay as they are.
    EXPECT_TRUE(sameLine(remessa[5], line(400, {
        {1, u"7"_qs}, {2, u"AB1"_qs}, {5, u"10"_qs}, {7, txt(u"NAO RECEBER APOS VENCIMENTO"_qs, 100)},
        {107, sp(28)}, {135, u"11"_qs}, {137, txt(u"JUROS DE 1% AO MES=R$ 12,34"_qs, 100)}, {237, sp(28)},
        {265, u"12"_qs}, {267, txt(u"LINHA 3"_qs, 100)}, {367, sp(27)}, {394, u"0"_qs}, {395, u"000006"_qs},
    })));
    // The fourth line is alone in its record. Unused slots are blank including their numbers, so
    // 14 and 15 do not appear.
    EXPECT_TRUE(sameLine(remessa[6], line(400, {
        {1, u"7"_qs}, {2, u"AB1"_qs}, {5, u"13"_qs}, {7, txt(u"LINHA 4"_qs, 100)}, {107, sp(28)},
        {135, sp(130)}, {265, sp(129)}, {394, u"0"_qs}, {395, u"000007"_qs},
    })));
}

TEST(Banco341Remessa, MessageLimitsAndConditions)
{
    QStringList remessa;
    TgbLoteCobranca l = lote({comMensagens(25)});
    fixtures::banco("341").GerarRemessa(l, remessa);
    // 24 lines fit, in eight records of three. The last record is at index 12, after the header,
    // the type 1 record, three fixed records and seven other message records, and its slots are 31
    // to 33.
    ASSERT_EQ(remessa.size(), 2 + 3 + 8 + 1);   // line 25 is not written
    EXPECT_EQ(remessa[12].mid(4, 2), u"31"_qs);
    EXPECT_EQ(remessa[12].mid(264, 2), u"33"_qs);

    TgbTitulo cliente = comMensagens(4);
    // When the client issues the slip, neither the fixed nor the message records are written, even
    // though the title has lines.
    cliente.EmissaoBoleto = ebClienteEmite;
    l = lote({cliente});
    fixtures::banco("341").GerarRemessa(l, remessa);
    EXPECT_EQ(remessa.size(), 3);

    TgbTitulo semLinhas = comMensagens(0);
    // Needed because comMensagens(0) still puts in its two fixed lines.
    semLinhas.setDemonstrativoItens({});
    l = lote({semLinhas});
    fixtures::banco("341").GerarRemessa(l, remessa);
    EXPECT_EQ(remessa.size(), 6);   // the three fixed records only
}

// One message slot of Anexo A: 54 places of text, a dash and 14 places for the amount aligned
// right, 69 in all. The dash is there without an amount too. valor must not be longer than 14
// characters, or the count of blanks goes negative.
QString slot(const QString &texto, const QString &valor)
{
    return txt(texto, 54) + u"-"_qs + sp(14 - static_cast<int>(valor.size())) + valor;
}

TEST(Banco341Remessa, AnexoA)
{
    // Seven lines need two records, as 62 holds five and 63 takes the rest.
    TgbTitulo primeiro = comMensagens(7);
    primeiro.Carteira = u"102"_qs;
    TgbTitulo segundo = titulo();   // carteira 109, still Anexo A: the first title decides
    segundo.NossoNumero = u"123456783"_qs;   // the bank's number: its check digit is its last
    segundo.NossoNumeroGeradoPeloBanco = true;
    TgbLoteCobranca l = lote({primeiro, segundo});
    QStringList remessa;
    ASSERT_TRUE(fixtures::banco("341").GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 7);   // header, 61 62 63, 61 62, trailer
    EXPECT_TRUE(sameLine(remessa[0], header()));
    // Here carteira 102 makes the check digit of 12345678 a 5, where 109 gives 0.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"6"_qs}, {2, u"1"_qs}, {3, u"0057"_qs}, {7, u"00"_qs}, {9, u"12345"_qs}, {14, u"6"_qs},
        {15, u"102"_qs}, {18, u"12345678"_qs}, {26, u"5"_qs}, {27, u"0"_qs}, {28, sp(4)},
        {32, u"0000000123456"_qs}, {45, txt(u"SEU-1"_qs, 10)}, {55, u"290224"_qs}, {61, u"01"_qs},
        {63, u"N"_qs}, {64, u"010124"_qs}, {70, u"01"_qs}, {72, u"000012345678901"_qs},
        {87, txt(u"JOAO DA SILVA"_qs, 30)}, {117, sp(9)}, {126, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)},
        {166, txt(u"CENTRO"_qs, 12)}, {178, u"01310100"_qs}, {186, txt(u"SAO PAULO"_qs, 15)}, {201, u"SP"_qs},
        {203, sp(30)}, {233, sp(4)}, {237, txt(u"ATE O VCTO.,  PAGUE PREFERENCIALMENTE NO ITAU"_qs, 55)},
        {292, txt(u"APOS O VENCIMENTO, PAGUE SOMENTE NO ITAU"_qs, 55)}, {347, u"02"_qs},
        {349, u"012345678000190"_qs}, {364, sp(31)}, {395, u"000002"_qs},
    })));
    // Slots follow each other every 69 places: 3, 72, 141, 210 and 279.
    EXPECT_TRUE(sameLine(remessa[2], line(400, {
        {1, u"6"_qs}, {2, u"2"_qs}, {3, slot(u"NAO RECEBER APOS VENCIMENTO"_qs, QString())},
        {72, slot(u"JUROS DE 1% AO MES"_qs, u"12,34"_qs)}, {141, slot(u"LINHA 3"_qs, QString())},
        {210, slot(u"LINHA 4"_qs, QString())}, {279, slot(u"LINHA 5"_qs, QString())}, {348, sp(47)},
        {395, u"000003"_qs},
    })));
    // Slots without a line are entirely blank, unlike used ones, which keep their dash.
    EXPECT_TRUE(sameLine(remessa[3], line(400, {
        {1, u"6"_qs}, {2, u"3"_qs}, {3, slot(u"LINHA 6"_qs, QString())}, {72, slot(u"LINHA 7"_qs, QString())},
        {141, sp(69)}, {210, sp(69)}, {279, sp(116)}, {395, u"000004"_qs},
    })));
    EXPECT_EQ(remessa[4].mid(17, 9), u"234567833"_qs);   // the number's last eight, then its digit
    // The second title has no messages and still gets its 62 record, left blank, but no 63.
    EXPECT_TRUE(sameLine(remessa[5], line(400, {{1, u"62"_qs}, {3, sp(345)}, {348, sp(47)}, {395, u"000006"_qs}})));
    EXPECT_TRUE(sameLine(remessa[6], line(400, {{1, u"9"_qs}, {2, sp(393)}, {395, u"000007"_qs}})));
}

TEST(Banco341Remessa, ChoosingTheLayout)
{
    // These are the carteiras that select Anexo A.
    for (const char *carteira : {"102", "103", "107", "172", "173", "195", "196"}) {
        TgbTitulo t = titulo();
        t.Carteira = QLatin1String(carteira);
        TgbLoteCobranca l = lote({t});
        QStringList remessa;
        fixtures::banco("341").GerarRemessa(l, remessa);
        EXPECT_EQ(remessa[1].left(2), u"61"_qs) << carteira;
    }
    // X12 shows that a carteira that is no number falls back to the default set instead of
    // failing.
    for (const char *carteira : {"109", "X12"}) {
        TgbTitulo t = titulo();
        t.Carteira = QLatin1String(carteira);
        TgbLoteCobranca l = lote({t});
        QStringList remessa;
        fixtures::banco("341").GerarRemessa(l, remessa);
        EXPECT_EQ(remessa[1].left(1), u"1"_qs) << carteira;
    }
    // The first title decides the record set, so a batch without titles fails on that access and
    // no file of just header and trailer is made.
    TgbLoteCobranca vazio = lote({});
    QStringList remessa;
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("341").GerarRemessa(vazio, remessa); }), u"List index out of bounds (0)"_qs);
}

} // namespace
