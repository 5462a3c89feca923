// What the remittance writers of the CNAB400 banks share: a title of another bank, or with a
// command or a value the file cannot take, stops the file after the lines before it; a batch
// without titles has no header to write.
#include "tests/boleto/banks/BankFixtures.h"

#include <gtest/gtest.h>

namespace {

constexpr const char *kBancos[] = {"021", "041", "070", "077", "237", "275", "336", "341", "356", "389", "399", "479", "748"};

// A title of the bank, with what some banks need before they write one: 070 a carteira of its
// own and an account digit, 399 its RANGE and the digit of the payee's code.
TgbTitulo titulo(QStringView banco)
{
    TgbTitulo t = fixtures::titulo(banco.toString());
    if (banco == u"070") {
        t.Carteira = u"COB"_qs;
        t.editarCedente().editarContaBancaria().DigitoConta = u"7"_qs;
    }
    if (banco == u"399") {
        t.Parametros = u"RANGE=12345"_qs;
        t.editarCedente().DigitoCodigoCedente = u"8"_qs;
    }
    return t;
}

TEST(RemessaComum, ATitleOfAnotherBankStopsTheFile)
{
    for (const char *codigo : kBancos) {
        const TgbBancoModulo &banco = fixtures::banco(codigo);
        TgbTitulo outro = titulo(u"001");
        TgbLoteCobranca l = fixtures::lote400({titulo(banco.codigo), outro});
        QStringList remessa;
        EXPECT_EQ(fixtures::failure([&] { banco.GerarRemessa(l, remessa); }),
                  QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(banco.codigo, banco.GetNomeBanco()))
            << codigo;
        EXPECT_EQ(remessa.size(), 2) << codigo;   // the header and the first title stay
    }
}

TEST(RemessaComum, ABatchWithoutTitlesFails)
{
    for (const char *codigo : kBancos) {
        TgbLoteCobranca l = fixtures::lote400({});
        QStringList remessa;
        EXPECT_EQ(fixtures::failure([&] { fixtures::banco(codigo).GerarRemessa(l, remessa); }),
                  u"List index out of bounds (0)"_qs)
            << codigo;
    }
}

// A payee's fields may be formatted once for the titles that share it: a title of another
// payee between them gets its own, and every detail reads as the title's alone would.
TEST(RemessaComum, EachTitleItsPayee)
{
    constexpr const char *bancos[] = {"001", "021", "033", "041", "077", "237", "275", "336",
                                      "341", "353", "356", "389", "399", "479", "748"};
    for (const char *codigo : bancos) {
        const TgbBancoModulo &banco = fixtures::banco(codigo);
        const TgbTitulo primeiro = titulo(banco.codigo);
        TgbTitulo outro = titulo(banco.codigo);
        TgbCedente &cedente = outro.editarCedente();
        cedente.TipoInscricao = cedente.TipoInscricao == tiPessoaFisica ? tiPessoaJuridica : tiPessoaFisica;
        cedente.NumeroCPFCGC = u"987.654.321-00"_qs;
        cedente.CodigoCedente = u"7654321"_qs;
        cedente.DigitoCodigoCedente = u"3"_qs;
        TgbContaBancaria &conta = cedente.editarContaBancaria();
        conta.CodigoAgencia = u"9876"_qs;
        conta.DigitoAgencia = u"1"_qs;
        conta.NumeroConta = u"55555"_qs;
        conta.DigitoConta = u"2"_qs;
        TgbTitulo mesmo = titulo(banco.codigo);
        mesmo.compartilharCedente(primeiro);
        mesmo.NossoNumero = u"77"_qs;

        TgbLoteCobranca l = fixtures::lote400({primeiro, outro, mesmo, outro});
        QStringList remessa;
        ASSERT_TRUE(banco.GerarRemessa(l, remessa)) << codigo;
        ASSERT_EQ(remessa.size(), 6) << codigo;
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(remessa[i].left(394), fixtures::detalheRemessa(codigo, l.Titulos[i - 1]).left(394))
                << codigo << " title " << i;
        EXPECT_NE(remessa[1].left(394), remessa[2].left(394)) << codigo;
    }
}

// A command the bank does not take is refused instead of written as another one: 237 and 041
// write nothing but registrations, 336, 275, 356, 399 and 479 have their tables.
TEST(RemessaComum, ACommandTheBankDoesNotTakeStopsTheFile)
{
    const struct
    {
        const char *banco;
        TTipoOcorrencia comando;
        const char16_t *mensagem;
    } casos[] = {
        {"237", toRemessaBaixar, u"Ocorrência inválida em remessa - Nosso número: 123 / Seu número: SEU-1"},
        {"041", toRemessaBaixar, u"Ocorrência inválida em remessa - Nosso número: 123 / Seu número: SEU-1"},
        {"336", toRemessaDispensarJuros, u"Ocorrência inválida em remessa - Nosso número: 123 / Seu número: SEU-1"},
        {"275", toRemessaDispensarJuros, u"Ocorrência de remessa inválida ou não disponível para o banco 275 - Banco Real S.A."},
        {"356", toRemessaDebitarEmConta, u"Ocorrência de remessa inválida ou não disponível para o banco 356 - Banco Real ABN AMRO"},
        {"399", toRemessaOutrasOcorrencias, u"Ocorrência inválida em remessa - Nosso número: 123 / Seu número: SEU-1"},
        {"479", toRemessaDebitarEmConta, u"Ocorrência não disponível para Bank Boston"},
    };
    for (const auto &c : casos) {
        TgbTitulo outro = titulo(QString::fromLatin1(c.banco));
        outro.TipoOcorrencia = c.comando;
        TgbLoteCobranca l = fixtures::lote400({titulo(QString::fromLatin1(c.banco)), outro});
        QStringList remessa;
        EXPECT_EQ(fixtures::failure([&] { fixtures::banco(c.banco).GerarRemessa(l, remessa); }), QString::fromUtf16(c.mensagem))
            << c.banco;
        EXPECT_EQ(remessa.size(), 2) << c.banco;
    }
}

// A fine of 100 % or protest days over 99 do not fit their fields: cut, they would be another
// rate or another number of days.
TEST(RemessaComum, ValuesTooLongForTheirFieldsFail)
{
    const struct
    {
        const char *banco;
        const char16_t *multa;   // a fine of 100 %; nullptr: the bank writes no fine
    } casos[] = {
        {"748", u"O valor 10000 do campo ValorMoraMulta não cabe em 4 posições"},
        {"237", u"O valor 10000 do campo ValorMoraMulta não cabe em 4 posições"},
        {"336", u"O valor 100 do campo ValorMoraMulta não cabe em 2 posições"},
        {"041", u"O valor 1000 do campo ValorMoraMulta não cabe em 3 posições"},
        {"275", nullptr},
        {"356", nullptr},
    };
    for (const auto &c : casos) {
        const auto gerar = [&](const TgbTitulo &t) {
            TgbLoteCobranca l = fixtures::lote400({t});
            QStringList remessa;
            return fixtures::failure([&] { fixtures::banco(c.banco).GerarRemessa(l, remessa); });
        };
        TgbTitulo t = fixtures::titulo(QLatin1StringView(c.banco));
        t.ValorMoraMulta = 1000000;
        EXPECT_EQ(gerar(t), c.multa ? QString::fromUtf16(c.multa) : QString()) << c.banco;
        t = fixtures::titulo(QLatin1StringView(c.banco));
        t.DataProtesto = t.DataVencimento + 99;
        EXPECT_EQ(gerar(t), QString()) << c.banco;
        t.DataProtesto = t.DataVencimento + 100;
        EXPECT_EQ(gerar(t), u"O valor 100 do campo DiasProtesto não cabe em 2 posições"_qs) << c.banco;
    }
}

} // namespace
