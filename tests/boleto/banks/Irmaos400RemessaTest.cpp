// The CNAB400 remittances of banks 291, 320, 394, 409 and 745: each bank's records written by
// hand from its layout, and what the five share checked once over all of them.
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

namespace {

using namespace golden;

constexpr const char *kBancos[] = {"291", "320", "394", "409", "745"};

TgbTitulo titulo(const char *banco)
{
    TgbTitulo t = fixtures::titulo(QLatin1StringView(banco), {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                                              .agencia = u"1234"_qs,
                                                              .digitoAgencia = u"5"_qs,
                                                              .numero = u"12345"_qs,
                                                              .digito = u"6"_qs,
                                                              .codigoCedente = u"123456"_qs,
                                                              .digitoCodigoCedente = u"7"_qs});
    t.Carteira = u"9"_qs;
    t.AceiteDocumento = adSim;
    t.ValorDocumento = 15007500;   // 1500.75
    t.ValorMoraJuros = 5000;       // 0.50
    t.DataDesconto = 45337;        // 15/02/2024
    t.ValorDesconto = 25000;       // 2.50
    t.ValorIOF = 1000;             // 0.10
    t.ValorAbatimento = 100000;    // 10.00
    return t;
}

TgbLoteCobranca lote(std::initializer_list<TgbTitulo> titulos)
{
    TgbLoteCobranca l;
    l.LayoutArquivo = laCNAB400;
    l.SequenciaArquivo = 7;
    l.Titulos = titulos;
    return l;
}

QStringList gerar(const char *banco, TgbLoteCobranca l)
{
    QStringList remessa;
    EXPECT_TRUE(fixtures::banco(banco).GerarRemessa(l, remessa)) << banco;
    return remessa;
}

// Pieces from `primeira` to `ultima`, each where the one before ended: a stretch of a record.
QString trecho(int primeira, int ultima, std::initializer_list<Piece> pieces)
{
    QString out;
    for (const Piece &p : pieces) {
        EXPECT_EQ(p.position, primeira + out.size()) << "expected piece at " << p.position;
        out += p.text;
    }
    EXPECT_EQ(out.size(), ultima - primeira + 1) << "stretch " << primeira << "-" << ultima;
    return out;
}

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

// Header 1-26 and 47-108 of the five: only the payee's account or code and the bank's label
// differ.
QString header(const char *banco, const QString &conta, const QString &rotulo, const QString &fim)
{
    return trecho(1, 400, {
        {1, u"01REMESSA01"_qs}, {12, u"COBRANCA"_qs}, {20, sp(7)}, {27, conta}, {47, kNome},
        {77, QLatin1StringView(banco).toString()},
        {80, txt(rotulo, 15)}, {95, u"010124"_qs}, {101, u"01600"_qs}, {106, u"BPI"_qs}, {109, fim},
    });
}

// Detail 108-351, the same in the five but for 409's "0100" at 157 and 30-character name.
QString meioDetalhe(const char *banco)
{
    const bool b409 = QLatin1StringView(banco) == QLatin1StringView("409");
    return trecho(108, 351, {
        {108, u"9"_qs}, {109, u"01"_qs}, {111, txt(u"NF-1001"_qs, 10)}, {121, u"290224"_qs},
        {127, u"0000000150075"_qs}, {140, QLatin1StringView(banco).toString()}, {143, u"00000"_qs}, {148, u"01"_qs},
        {150, u"A"_qs}, {151, u"010124"_qs}, {157, b409 ? u"0100"_qs : u"0000"_qs}, {161, u"0000000000050"_qs},
        {174, u"150224"_qs}, {180, u"0000000000250"_qs}, {193, u"0000000000010"_qs}, {206, u"0000000001000"_qs},
        {219, u"01"_qs}, {221, u"00012345678901"_qs},
        {235, b409 ? txt(u"JOAO DA SILVA"_qs, 30) + zs(10) : txt(u"JOAO DA SILVA"_qs, 40)},
        {275, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)}, {315, txt(u"CENTRO"_qs, 12)}, {327, u"01310100"_qs},
        {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs},
    });
}

QString inicioDetalhe(std::initializer_list<Piece> proprios)
{
    return u"102"_qs + u"12345678000190"_qs + trecho(18, 107, proprios);
}

struct Registros
{
    const char *banco;
    QString header;
    QString detalhe;
    QString trailer;
};

// Each bank's records of the fixture's one title, sequence 7, as its layout gives them.
QList<Registros> registros()
{
    const QString kSeu = txt(u"SEU-1"_qs, 25);
    const QString kTrailer9 = u"9"_qs + sp(393) + u"000003"_qs;
    return {
        {"291",
         header("291", sp(10) + u"34"_qs + u"5"_qs + u"012345"_qs + u"6"_qs, u"BCN"_qs, sp(280) + u"000007"_qs + u"000001"_qs),
         inicioDetalhe({{18, sp(10)}, {28, u"34"_qs}, {30, u"5"_qs}, {31, u"012345"_qs}, {37, u"6"_qs}, {38, kSeu},
                        {63, sp(12)}, {75, u"00000123"_qs}, {83, sp(25)}})
             + meioDetalhe("291") + sp(43) + u"000002"_qs,
         kTrailer9},
        {"320",
         header("320", u"    123456"_qs + sp(10), u"BIC BANCO"_qs, u"0000000"_qs + sp(279) + u"000001"_qs),
         inicioDetalhe({{18, u"    123456"_qs}, {28, sp(10)}, {38, kSeu}, {63, u"00000123"_qs}, {71, sp(37)}})
             + meioDetalhe("320") + sp(40) + u"009"_qs + u"000002"_qs,
         kTrailer9},
        {"394",
         header("394", txt(u"123456"_qs, 20), u"BMC"_qs, u"000007"_qs + sp(280) + u"000001"_qs),
         inicioDetalhe({{18, txt(u"123456"_qs, 20)}, {38, kSeu}, {63, u"00000000000123"_qs}, {77, sp(31)}})
             + meioDetalhe("394") + sp(42) + u"9"_qs + u"000002"_qs,
         u"91"_qs + u"00000001"_qs + u"0000000001501"_qs + sp(368) + u"007"_qs + u"000003"_qs},
        {"409",
         header("409", u"234"_qs + u"5"_qs + u"012345"_qs + u"6"_qs + zs(9), u"UNIBANCO"_qs, zs(286) + u"000001"_qs),
         inicioDetalhe({{18, u"234"_qs}, {21, u"5"_qs}, {22, u"012345"_qs}, {28, u"6"_qs}, {29, zs(9)}, {38, kSeu},
                        {63, u"00000000123"_qs}, {74, sp(30)}, {104, u"R$14"_qs}})
             + meioDetalhe("409") + sp(30) + zs(10) + u"000"_qs + u"000002"_qs,
         u"9"_qs + zs(390) + u"007"_qs + u"000003"_qs},
        {"745",
         header("745", txt(u"123456"_qs, 20), u"CITIBANK"_qs, sp(286) + u"000001"_qs),
         inicioDetalhe({{18, txt(u"123456"_qs, 20)}, {38, kSeu}, {63, u"00"_qs}, {65, u"000000000123"_qs},
                        {77, u"000000"_qs}, {83, u"000000"_qs}, {89, zs(13)}, {102, u"000000"_qs}})
             + meioDetalhe("745") + sp(40) + u"009"_qs + u"000002"_qs,
         kTrailer9},
    };
}

TEST(Irmaos400Remessa, HeaderDetailTrailerOfEachBank)
{
    for (const Registros &r : registros()) {
        const QStringList remessa = gerar(r.banco, lote({titulo(r.banco)}));
        ASSERT_EQ(remessa.size(), 3) << r.banco;
        EXPECT_TRUE(sameLine(remessa[0], r.header)) << r.banco << " header";
        EXPECT_TRUE(sameLine(remessa[1], r.detalhe)) << r.banco << " detail";
        EXPECT_TRUE(sameLine(remessa[2], r.trailer)) << r.banco << " trailer";
    }
}

// 320 and 745 publish the writer by name: it writes whatever the batch's layout says.
TEST(Irmaos400Remessa, PublishedCnab400Writer)
{
    for (const char *banco : {"320", "745"}) {
        const auto escrever = fixtures::banco(banco).escritor(QLatin1StringView("GerarRemessaCNAB400"));
        ASSERT_NE(escrever, nullptr) << banco;
        TgbLoteCobranca l = lote({titulo(banco)});
        l.LayoutArquivo = laCNAB240;
        QStringList remessa;
        EXPECT_TRUE(escrever(l, remessa)) << banco;
        EXPECT_EQ(remessa.size(), 3) << banco;
    }
    for (const char *banco : {"291", "394", "409"})
        EXPECT_EQ(fixtures::banco(banco).escritor(QLatin1StringView("GerarRemessaCNAB400")), nullptr) << banco;
}

// Three titles: five records numbered from 1, the payer's CEP of five digits filled with
// zeros, no discount date written as zeros, the nosso número right-aligned with zeros.
TEST(Irmaos400Remessa, NumberingAndValuesOfEveryBank)
{
    for (const char *banco : kBancos) {
        TgbTitulo semDesconto = titulo(banco);
        semDesconto.DataDesconto = 0;
        semDesconto.Sacado.Endereco.setCEP(u"12345"_qs);
        const QStringList remessa = gerar(banco, lote({titulo(banco), semDesconto, titulo(banco)}));
        ASSERT_EQ(remessa.size(), 5) << banco;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(remessa[i].size(), 400) << banco;
            EXPECT_EQ(remessa[i].mid(394, 6), num(QString::number(i + 1), 6)) << banco;
        }
        EXPECT_EQ(remessa[2].mid(173, 6), u"000000"_qs) << banco;
        EXPECT_EQ(remessa[2].mid(326, 8), u"12345000"_qs) << banco;
        EXPECT_EQ(remessa[1].mid(108, 2) + remessa[1].mid(147, 3), u"0101A"_qs) << banco;
    }
    EXPECT_EQ(gerar("394", lote({titulo("394"), titulo("394"), titulo("394")})).last().mid(2, 8), u"00000003"_qs);
}

// The table of each bank's command codes; a command a bank has none for stops the file after
// the lines before it, rather than being written as another one.
TEST(Irmaos400Remessa, CommandCodesOfEachBank)
{
    const struct
    {
        TTipoOcorrencia comando;
        const char16_t *codigos[5];   // 291, 320, 394, 409, 745; nullptr: refused
    } casos[] = {
        {toRemessaRegistrar, {u"01", u"01", u"01", u"01", u"01"}},
        {toRemessaBaixar, {u"02", u"02", u"02", u"02", nullptr}},
        {toRemessaConcederAbatimento, {u"04", u"04", u"04", u"04", u"04"}},
        {toRemessaCancelarAbatimento, {u"05", u"05", u"05", nullptr, nullptr}},
        {toRemessaConcederDesconto, {nullptr, nullptr, u"18", nullptr, nullptr}},
        {toRemessaCancelarDesconto, {nullptr, nullptr, u"19", nullptr, nullptr}},
        {toRemessaAlterarVencimento, {u"06", u"06", u"06", u"06", nullptr}},
        {toRemessaProtestar, {u"09", u"09", u"09", u"09", u"09"}},
        {toRemessaCancelarInstrucaoProtesto, {nullptr, nullptr, u"10", nullptr, nullptr}},
        {toRemessaDispensarJuros, {nullptr, u"11", nullptr, nullptr, nullptr}},
        {toRemessaDebitarEmConta, {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {toRemessaOutrasOcorrencias, {nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    for (const auto &c : casos) {
        for (int b = 0; b < 5; ++b) {
            const char *banco = kBancos[b];
            TgbTitulo t = titulo(banco);
            t.TipoOcorrencia = c.comando;
            TgbLoteCobranca l = lote({titulo(banco), t});
            QStringList remessa;
            const QString erro = fixtures::failure([&] { fixtures::banco(banco).GerarRemessa(l, remessa); });
            if (c.codigos[b]) {
                EXPECT_EQ(erro, QString()) << banco << " " << c.comando;
                EXPECT_EQ(remessa.value(2).mid(108, 2), QString::fromUtf16(c.codigos[b])) << banco << " " << c.comando;
            } else {
                EXPECT_EQ(erro, u"Ocorrência inválida em remessa - Nosso número: 123 / Seu número: SEU-1"_qs)
                    << banco << " " << c.comando;
                EXPECT_EQ(remessa.size(), 2) << banco;   // the header and the title before it
            }
        }
    }
}

// Each bank's kind codes; a kind without a code is "00" also after a title that had one.
TEST(Irmaos400Remessa, KindCodesOfEachBank)
{
    const struct
    {
        TEspecieDocumento especie;
        const char16_t *curta;   // 291, 394, 745
        const char16_t *longa;   // 320, 409
    } casos[] = {
        {edDuplicataMercantil, u"01", u"01"}, {edNotaPromissoria, u"00", u"02"}, {edRecibo, u"00", u"05"},
        {edLetraCambio, u"00", u"10"},        {edDuplicataServico, u"00", u"11"}, {edOutros, u"07", u"99"},
        {edFatura, u"00", u"00"},
    };
    for (const char *banco : kBancos) {
        const bool longa = QLatin1StringView(banco) == QLatin1StringView("320")
                           || QLatin1StringView(banco) == QLatin1StringView("409");
        for (const auto &c : casos) {
            TgbTitulo t = titulo(banco);
            t.EspecieDocumento = c.especie;
            const QStringList remessa = gerar(banco, lote({titulo(banco), t}));
            EXPECT_EQ(remessa.value(2).mid(147, 2), QString::fromUtf16(longa ? c.longa : c.curta))
                << banco << " " << c.especie;
        }
    }
}

// What differs by bank beyond the golden records.
TEST(Irmaos400Remessa, BankFields)
{
    // 291 keeps the agency's last two digits; 320 right-aligns a short payee code.
    EXPECT_EQ(gerar("291", lote({titulo("291")}))[1].mid(27, 2), u"34"_qs);
    TgbTitulo t320 = titulo("320");
    t320.editarCedente().CodigoCedente = u"AB12"_qs;
    EXPECT_EQ(gerar("320", lote({t320}))[1].mid(17, 10), u"      AB12"_qs);

    // 409: the instructions as one text of lines and breaks (two blanks), its last 30 characters.
    TgbTitulo t409 = titulo("409");
    t409.setInstrucoes({u"Não receber após o vencimento"_qs, u"Multa 2%"_qs});
    EXPECT_EQ(gerar("409", lote({t409}))[1].mid(73, 30), u"ER APOS O VENCIMENTO  MULTA 2%"_qs);

    // 394's total is in whole units, rounded: 1234.56 gives 1235.
    TgbTitulo t394 = titulo("394");
    t394.ValorDocumento = 12345600;
    EXPECT_EQ(gerar("394", lote({t394})).last().mid(10, 13), u"0000000001235"_qs);
    t394.ValorDocumento = 12345000;   // 1234.50
    EXPECT_EQ(gerar("394", lote({t394})).last().mid(10, 13), u"0000000001235"_qs);
    t394.ValorDocumento = 12344900;
    EXPECT_EQ(gerar("394", lote({t394})).last().mid(10, 13), u"0000000001234"_qs);
}

// The file's sequence where 291, 394 and 409 hold it keeps its last digits, as the banks' own
// count runs on past their fields; a negative one is refused, a sign being no digit.
TEST(Irmaos400Remessa, TheSequenceKeepsItsLastDigits)
{
    constexpr int kSequencias[] = {999, 1000, 1234, 12345678};
    const struct
    {
        const char *banco;
        int linha;     // 0 the header, 2 the trailer
        int posicao;
        QString escrito[4];   // for each of kSequencias
    } casos[] = {
        {"291", 0, 389, {u"000999"_qs, u"001000"_qs, u"001234"_qs, u"345678"_qs}},
        {"291", 2, 389, {sp(6), sp(6), sp(6), sp(6)}},   // its trailer has none
        {"394", 0, 109, {u"000999"_qs, u"001000"_qs, u"001234"_qs, u"345678"_qs}},
        {"394", 2, 392, {u"999"_qs, u"000"_qs, u"234"_qs, u"678"_qs}},
        {"409", 0, 389, {zs(6), zs(6), zs(6), zs(6)}},   // its header has none
        {"409", 2, 392, {u"999"_qs, u"000"_qs, u"234"_qs, u"678"_qs}},
    };
    for (const auto &c : casos) {
        for (int i = 0; i < 4; ++i) {
            TgbLoteCobranca l = lote({titulo(c.banco)});
            l.SequenciaArquivo = kSequencias[i];
            QStringList remessa;
            EXPECT_EQ(fixtures::failure([&] { fixtures::banco(c.banco).GerarRemessa(l, remessa); }), QString())
                << c.banco << " " << kSequencias[i];
            EXPECT_EQ(remessa.value(c.linha).mid(c.posicao - 1, c.escrito[i].size()), c.escrito[i])
                << c.banco << " line " << c.linha << ", " << kSequencias[i];
        }
    }
    for (const char *banco : {"291", "394", "409"}) {
        TgbLoteCobranca l = lote({titulo(banco)});
        l.SequenciaArquivo = -1;
        QStringList remessa;
        EXPECT_EQ(fixtures::failure([&] { fixtures::banco(banco).GerarRemessa(l, remessa); }),
                  u"O valor -1 do campo SequenciaArquivo é negativo; o arquivo só aceita valores positivos ou zero"_qs)
            << banco;
    }
}

// Other layouts, other banks' titles, an empty batch and values too long for their fields.
TEST(Irmaos400Remessa, Failures)
{
    for (const char *banco : kBancos) {
        const TgbBancoModulo &m = fixtures::banco(banco);
        TgbLoteCobranca l240 = lote({titulo(banco)});
        l240.LayoutArquivo = laCNAB240;
        QStringList remessa{u"kept"_qs};
        EXPECT_FALSE(m.GerarRemessa(l240, remessa)) << banco;
        EXPECT_EQ(remessa, QStringList{u"kept"_qs}) << banco;

        TgbLoteCobranca outro = lote({titulo(banco), titulo("341")});
        EXPECT_EQ(fixtures::failure([&] { m.GerarRemessa(outro, remessa); }),
                  QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(m.codigo, m.GetNomeBanco()))
            << banco;
        EXPECT_EQ(remessa.size(), 2) << banco;

        TgbLoteCobranca vazio = lote({});
        EXPECT_EQ(fixtures::failure([&] { m.GerarRemessa(vazio, remessa); }), u"List index out of bounds (0)"_qs)
            << banco;

        // 100,000,000,000.00 in cents is 14 digits: cut to 13 it would be another amount.
        TgbTitulo grande = titulo(banco);
        grande.ValorDocumento = 1000000000000000;
        TgbLoteCobranca l = lote({grande});
        EXPECT_EQ(fixtures::failure([&] { m.GerarRemessa(l, remessa); }),
                  u"O valor 10000000000000 do campo ValorDocumento não cabe em 13 posições"_qs)
            << banco;
    }
}

} // namespace
