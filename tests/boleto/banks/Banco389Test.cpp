/*
 * Checks bank 389's module, where computing the check digit can also rewrite the title: with a
 * FAIXA parameter, the number 123 becomes a ten-digit number that the free field, the printed text
 * and the remittance then use. The boleto tests fix when that rewriting happens, the remittance
 * tests compare whole 400-column lines and what is left after a failure, and the return tests
 * build records and read them back. Amounts have four implied decimals in a title and two in the
 * file.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabValues.h"

namespace {

using namespace golden;
using orv::cnab::encodeDate;

const TgbBancoModulo &banco()
{
    return fixtures::banco("389");
}

// FAIXA 7 and carteira 2 make nosso número 123 the bank's 0702000123; with agency 4321 its
// modulo 11 (base 9) is 4. Nosso número 123 unchanged (0000000123) gives 1.
TgbTitulo titulo()
{
    // The rewritten number is made of 07 from FAIXA, 02 from the carteira, and 000123. The amount
    // 15007500 is written as 150075 cents.
    TgbTitulo t = fixtures::titulo(u"389"_qs, {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                               .agencia = u"4321"_qs,
                                               .numero = u"1234567"_qs,
                                               .codigoCedente = u"123456789"_qs});
    t.Carteira = u"2"_qs;
    t.Parametros = u"FAIXA=7"_qs;
    t.ValorDocumento = 15007500;   // 1500.75
    return t;
}

// ---- boleto rules ----

TEST(Banco389Boleto, FaixaRewritesTheNossoNumeroOnce)
{
    EXPECT_EQ(banco().GetNomeBanco(), u"Banco Mercantil Brasil"_qs);
    TgbTitulo t = titulo();
    t.Carteira = u"1"_qs;
    banco().CalcularDigitoNossoNumero(t);
    EXPECT_EQ(t.NossoNumero, u"0701000123"_qs);
    // The digit is requested several times for one boleto or remittance line, so a second call
    // must recognise the rewritten number. Prefixing it again would change a number already in
    // use.
    banco().CalcularDigitoNossoNumero(t);
    EXPECT_EQ(t.NossoNumero, u"0701000123"_qs);

    TgbTitulo faixa = titulo();
    // Over 4321 and 0702000123, with weights 2 to 9 from the right and then 2 again, the sum is
    // 106. The remainder by 11 is 7, and 11 − 7 = 4.
    EXPECT_EQ(faixa.CalcularDigitoNossoNumero(), u"4"_qs);   // through the core, on the title itself
    EXPECT_EQ(faixa.NossoNumero, u"0702000123"_qs);

    // No parameter, a blank FAIXA and a parameter of another name all count as no FAIXA. The
    // number then stays 123 and enters the sum as 0000000123: 76 leaves remainder 10, and 11 − 10
    // = 1.
    for (const char16_t *semFaixa : {u"", u"FAIXA=  ", u"OUTRO=7"}) {
        TgbTitulo t2 = titulo();
        t2.Parametros = QString::fromUtf16(semFaixa);
        EXPECT_EQ(banco().CalcularDigitoNossoNumero(t2), u"1"_qs) << str(semFaixa);
        EXPECT_EQ(t2.NossoNumero, u"123"_qs) << str(semFaixa);
    }
    // A title held read-only is rewritten on a copy.
    const TgbTitulo constante = titulo();
    // The digit agrees with the one from the editable title, but the caller's number stays as it
    // was. Code that needs the rewritten number must therefore work on a title it can change.
    EXPECT_EQ(constante.CalcularDigitoNossoNumero(), u"4"_qs);
    EXPECT_EQ(constante.NossoNumero, u"123"_qs);
}

// The free field and the printed number are of the rewritten number, with its digit.
TEST(Banco389Boleto, FreeFieldAndPrintedTexts)
{
    TgbTitulo t = titulo();
    // The lengths 4 + 10 + 1 + 9 + 1 give the 25 digits of a free field. No digit was requested
    // beforehand: this call does the rewriting itself, as the next check shows.
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(t), u"4321"_qs + u"0702000123"_qs + u"4"_qs + u"123456789"_qs + u"2"_qs);
    EXPECT_EQ(t.NossoNumero, u"0702000123"_qs);

    const struct
    {
        TEspecieDocumento especie;
        const char16_t *sigla;
    } casos[] = {{edDuplicataMercantil, u"DM"}, {edDuplicataServico, u"DS"}, {edRecibo, u""}};
    for (const auto &c : casos) {
        // A fresh title for each case, since FormatarBoleto may rewrite the one it is given.
        TgbTitulo f = titulo();
        f.EspecieDocumento = c.especie;
        QString agencia, nosso, carteira, especie;
        banco().FormatarBoleto(f, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, u"4321 / 123456789"_qs);
        // The digit 4 follows the ten-digit number directly, without a dash.
        EXPECT_EQ(nosso, u"07020001234"_qs);
        EXPECT_EQ(carteira, u"2  "_qs);
        // A kind without an abbreviation, such as edRecibo, prints as empty text and is not an
        // error.
        EXPECT_EQ(especie, QString::fromUtf16(c.sigla));
    }
}

// ---- remittance ----

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

TgbLoteCobranca lote(std::initializer_list<TgbTitulo> titulos)
{
    TgbLoteCobranca l = fixtures::lote400(titulos);
    l.SequenciaArquivo = 12;
    return l;
}

TEST(Banco389Remessa, EveryRecord)
{
    TgbTitulo t = titulo();
    t.DataDesconto = fixtures::k29022024 - 11;
    t.ValorDesconto = 50000;
    TgbLoteCobranca l = lote({t});
    l.LayoutArquivo = laCNAB240;   // written as CNAB400 all the same
    // The marker line must disappear: three lines are expected, so the writer clears the list
    // before it starts.
    QStringList remessa{u"antes"_qs};
    ASSERT_TRUE(banco().GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 3);

    // The listed fields cover columns 1 to 400 without a gap, fillers included. The sequence 12 is
    // left-aligned in five columns as "12   ", and the CNPJ is filled to 15 digits.
    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA01"_qs}, {12, txt(u"COBRANCA"_qs, 15)}, {27, u"4321"_qs}, {31, u"012345678000190"_qs},
        {46, sp(1)}, {47, kNome}, {77, u"389"_qs}, {80, txt(u"BANCANTIL"_qs, 15)}, {95, u"290224"_qs},
        {101, sp(281)}, {382, u"01600"_qs}, {387, sp(3)}, {390, u"12   "_qs}, {395, u"000001"_qs},
    })));

    // Number and digit are both at 67 to 77, so the rewriting must come before either is written.
    // Columns 111 to 120 repeat SeuNumero, not the document number.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"4321"_qs}, {22, u"1234567"_qs},
        {29, u"123456789"_qs}, {38, txt(u"SEU-1"_qs, 25)}, {63, u"4321"_qs}, {67, u"0702000123"_qs}, {77, u"4"_qs},
        {78, sp(5)}, {83, u"012345678000190"_qs}, {98, zs(10)}, {108, u"1"_qs}, {109, u"01"_qs},
        {111, txt(u"SEU-1"_qs, 10)}, {121, u"290224"_qs}, {127, u"0000000150075"_qs}, {140, u"389"_qs},
        {143, zs(5)}, {148, u"03"_qs}, {150, u"N"_qs}, {151, u"010124"_qs}, {157, u"0000"_qs}, {161, zs(13)},
        {174, u"180224"_qs}, {180, u"0000000000500"_qs}, {193, zs(26)}, {219, u"01"_qs},
        {221, u"00012345678901"_qs}, {235, txt(u"JOAO DA SILVA"_qs, 40)},
        {275, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)}, {315, txt(u"CENTRO"_qs, 12)}, {327, u"01310100"_qs},
        {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs}, {352, sp(42)}, {394, u"1"_qs}, {395, u"000002"_qs},
    })));

    EXPECT_TRUE(sameLine(remessa[2], line(400, {{1, u"9"_qs}, {2, sp(393)}, {395, u"000003"_qs}})));
    EXPECT_EQ(l.Titulos[0].NossoNumero, u"0702000123"_qs);   // the batch's title was rewritten
}

TEST(Banco389Remessa, DetailCases)
{
    TgbTitulo semData = titulo();
    semData.ValorDesconto = 50000;   // without its date: no discount written
    semData.TipoOcorrencia = toRemessaBaixar;   // every line a registration
    semData.Parametros.clear();
    semData.editarCedente().TipoInscricao = tiOutro;
    semData.Sacado.TipoInscricao = tiOutro;
    TgbLoteCobranca l = lote({titulo(), semData});
    QStringList remessa;
    ASSERT_TRUE(banco().GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 4);
    // Index 0 is the header and index 1 the ordinary title, so this is the detail of the altered
    // one. The offsets in mid count from 0: mid(66, 11) is columns 67 to 77.
    const QString &d = remessa[2];
    EXPECT_EQ(d.mid(1, 2), u"03"_qs);
    // Without parameters the number is just zero-filled, and its digit is 1 where the title with
    // FAIXA has 4.
    EXPECT_EQ(d.mid(66, 11), u"0000000123"_qs + u"1"_qs);
    EXPECT_EQ(d.mid(108, 2), u"01"_qs);
    EXPECT_EQ(d.mid(173, 19), u"000000"_qs + zs(13));
    EXPECT_EQ(d.mid(218, 2), u"03"_qs);
    EXPECT_EQ(d.right(6), u"000003"_qs);
    EXPECT_EQ(remessa[3].right(6), u"000004"_qs);
}

TEST(Banco389Remessa, Failures)
{
    // Takes the batch by value, so rewriting its titles does not reach the caller's copy. It
    // returns the message and checks how many lines were written before the failure.
    const auto falha = [](TgbLoteCobranca l, int linhas) {
        QStringList remessa;
        const QString m = fixtures::failure([&] { banco().GerarRemessa(l, remessa); });
        EXPECT_EQ(remessa.size(), linhas) << m.toStdString();
        return m;
    };
    // Left-aligned, a sequence of six digits would be cut into another number; a sign is no
    // digit of it.
    TgbLoteCobranca longa = lote({titulo()});
    longa.SequenciaArquivo = 123456;
    // Zero lines are expected: the sequence belongs to the header, so nothing has been added when
    // it is refused. Five positions hold at most 99999.
    EXPECT_EQ(falha(longa, 0), u"O valor 123456 do campo SequenciaArquivo não cabe em 5 posições"_qs);
    TgbLoteCobranca negativa = lote({titulo()});
    negativa.SequenciaArquivo = -296;
    EXPECT_EQ(falha(negativa, 0),
              u"O valor -296 do campo SequenciaArquivo é negativo; o arquivo só aceita valores positivos ou zero"_qs);

    // The nosso número's digit is of digits: a letter in the number or the agency fails, after
    // the lines before it.
    TgbTitulo letraNosso = titulo();
    // With FAIXA removed, 12A goes to the digit calculation as it stands. The two lines left are
    // the header and the first title's detail.
    letraNosso.Parametros.clear();
    letraNosso.NossoNumero = u"12A"_qs;
    EXPECT_EQ(falha(lote({titulo(), letraNosso}), 2), u"'A' is not a valid integer value"_qs);
    TgbTitulo letraAgencia = titulo();
    letraAgencia.editarCedente().editarContaBancaria().CodigoAgencia = u"43b1"_qs;
    // The agency holds a small b but the message quotes a capital B, so the text is put in
    // capitals before its digits are read.
    EXPECT_EQ(falha(lote({titulo(), letraAgencia}), 2), u"'B' is not a valid integer value"_qs);
}

// ---- return ----

QString headerRetorno(const QString &sequencia = u"00042"_qs)
{
    // The sequence stands at 390 to 394, directly before the line number at 395.
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, u"389"_qs}, {95, u"150324"_qs},
                        {390, sequencia}, {395, u"000001"_qs}});
}

QString detalhe(const QString &credito = u"180324"_qs)
{
    // The credit date is a parameter because a title may not have one yet. The shared helper adds
    // the common amounts, which esperarValoresRetorno400 checks after the read.
    return fixtures::comValoresRetorno400(sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"4321"_qs}, {22, u"00"_qs}, {24, u"12345"_qs},
        {29, u"123456789"_qs}, {38, txt(u"SEU-1"_qs, 25)}, {63, u"4321"_qs}, {67, u"0702000123"_qs}, {77, u"4"_qs},
        {109, u"06"_qs}, {111, u"140324"_qs}, {176, u"0000000000250"_qs}, {296, credito},
    }));
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco389Retorno, Detail)
{
    TgbLoteCobranca l;
    l.LayoutArquivo = laCNAB240;   // not this reader's to set
    // The batch starts with an old title, yet three are expected below: reading replaces the list
    // and does not append to it.
    l.Titulos = {titulo()};
    ASSERT_TRUE(banco().LerRetorno(l, {headerRetorno(), detalhe(), detalhe(u"000000"_qs), detalhe(sp(6)), kTrailer}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);
    EXPECT_EQ(l.DataArquivo, encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 3);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    EXPECT_EQ(t.Cedente().CodigoCedente, u"123456789"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"389"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"4321"_qs);
    // The account (24-30) and the payee code (29-37) share two positions.
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"1234512"_qs);
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 25));
    EXPECT_EQ(t.NossoNumero, u"0702000123"_qs);
    // No occurrence in this bank's return: the title keeps its constructor's command.
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_TRUE(t.OcorrenciaOriginal.isEmpty());
    EXPECT_TRUE(t.DescricaoOcorrenciaOriginal.isEmpty());
    EXPECT_EQ(t.DataOcorrencia, encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, encodeDate(2024, 3, 18));
    fixtures::esperarValoresRetorno400(t);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    // A title not yet credited: zeros or blanks are no date.
    EXPECT_EQ(l.Titulos[1].DataCredito, 0);
    EXPECT_EQ(l.Titulos[2].DataCredito, 0);
}

TEST(Banco389Retorno, Failures)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET389"_qs;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { banco().LerRetorno(l, linhas); }); };
    // A 240-column file is refused here by its opening text, as this reader handles one layout.
    EXPECT_EQ(ler({sparse(240, {{1, u"38900000"_qs}}), sparse(240, {{1, u"9"_qs}})}),
              u"RET389 não é um arquivo de retorno de cobrança"_qs);
    EXPECT_EQ(ler({headerRetorno(u"ab   "_qs), kTrailer}), u"Erro na linha 1 do arquivo, posições 390 a 394: 'ab' is not a valid integer value"_qs);
    // All six characters are digits, but 31 February does not exist. The error comes from building
    // the date, and it still names the line and columns.
    EXPECT_EQ(ler({headerRetorno(), detalhe(u"310224"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 296 a 301: Invalid argument to date encode"_qs);
    // Index 152 is column 153, the start of a 13-column amount. The message quotes the amount with
    // its trailing blanks, while the bad sequence above is quoted trimmed.
    EXPECT_EQ(ler({headerRetorno(), detalhe().replace(152, 13, u"12x"_qs + sp(10)), kTrailer}),
              u"Erro na linha 2 do arquivo, posições 153 a 165: '12x          ' is not a valid floating point value"_qs);
}

} // namespace
