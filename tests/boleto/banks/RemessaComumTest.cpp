// What the remittance writers of the CNAB400 banks share: a title of another bank, or with a
// command or a value the file cannot take, stops the file after the lines before it; a batch
// without titles has no header to write; a file's total is the sum of its details.
#include "tests/boleto/banks/BankFixtures.h"

#include <gtest/gtest.h>

namespace {

constexpr const char *kBancos[] = {"021", "041", "070", "077", "237", "275", "336", "341", "356", "389", "399", "479", "748"};

TgbTitulo titulo(QStringView banco)
{
    return fixtures::tituloRemessa(banco.toString());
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

// A title's lines of a remittance: those of the batch written with it alone, between the
// header and what the batch writes after its titles; each without its sequence number.
struct Linhas
{
    QStringList linhas;
    QString falha;
};

Linhas escrever(const char *banco, TgbLoteCobranca lote)
{
    Linhas out;
    out.falha = fixtures::failure([&] { fixtures::banco(banco).GerarRemessa(lote, out.linhas); });
    for (QString &linha : out.linhas)
        linha.truncate(394);
    return out;
}

// The payee's fields of a detail are formatted once for the titles that share the payee, and
// copied from the last line written for it: a title of another payee between them gets its
// own, and every title's lines read as the title's alone would. Some banks keep more with the
// payee's lines: the carteira (237, 275, 356), or a record of its own for a title with a fine
// (422); 341's carteira 102 writes the Anexo A layout, a detail and its "61" a title.
TEST(RemessaComum, EachTitleItsPayee)
{
    const struct
    {
        const char *banco;
        const char16_t *carteira;         // the titles' carteira; nullptr: the fixture's
        void (*variante)(TgbTitulo &);    // what else the bank keeps with the payee; nullptr: nothing
    } casos[] = {
        {"001", nullptr, nullptr},
        {"021", nullptr, nullptr},
        {"033", nullptr, nullptr},
        {"041", nullptr, nullptr},
        {"070", nullptr, nullptr},
        {"077", nullptr, nullptr},
        {"237", nullptr, [](TgbTitulo &t) { t.Carteira = u"19"_qs; }},
        {"275", nullptr, [](TgbTitulo &t) { t.Carteira = u"5"_qs; }},
        {"291", nullptr, nullptr},
        {"320", nullptr, nullptr},
        {"336", nullptr, nullptr},
        {"341", u"109", nullptr},
        {"341", u"102", nullptr},
        {"353", nullptr, nullptr},
        {"356", nullptr, [](TgbTitulo &t) { t.Carteira = u"5"_qs; }},
        {"389", nullptr, nullptr},
        {"394", nullptr, nullptr},
        {"399", nullptr, nullptr},
        {"409", nullptr, nullptr},
        {"422", nullptr, [](TgbTitulo &t) { t.ValorMoraMulta = 20000; }},
        {"479", nullptr, nullptr},
        {"745", nullptr, nullptr},
        {"748", nullptr, nullptr},
        {"756", nullptr, nullptr},
    };
    for (const auto &c : casos) {
        const QString nome = QString::fromLatin1(c.banco) + (c.carteira ? QStringLiteral("/") + QString::fromUtf16(c.carteira) : QString());
        TgbTitulo primeiro = titulo(QString::fromLatin1(c.banco));
        if (c.carteira)
            primeiro.Carteira = QString::fromUtf16(c.carteira);
        // The digits titulo() gave for the bank stay.
        const QString digitoConta = primeiro.Cedente().ContaBancaria().DigitoConta;
        fixtures::definirConta(primeiro.editarCedente(),
                               {u"12.345.678/0001-90"_qs, u"1234"_qs, u"5"_qs, u"12345"_qs,
                                digitoConta.isEmpty() ? u"6"_qs : digitoConta, u"1234567"_qs,
                                primeiro.Cedente().DigitoCodigoCedente});
        TgbTitulo outro = primeiro;
        outro.editarCedente().TipoInscricao = tiPessoaFisica;
        fixtures::definirConta(outro.editarCedente(), {u"987.654.321-00"_qs, u"9876"_qs, u"1"_qs, u"55555"_qs, u"2"_qs,
                                                       u"7654321"_qs, u"3"_qs});
        TgbTitulo mesmo = primeiro;
        mesmo.compartilharCedente(primeiro);
        mesmo.NossoNumero = u"77"_qs;
        QList<TgbTitulo> titulos{primeiro, outro, mesmo, outro};
        if (c.variante) {
            for (const TgbTitulo &t : {outro, mesmo}) {
                titulos << t;
                c.variante(titulos.last());
            }
            titulos << mesmo;
        }

        // The lines a batch writes besides its titles': one title's lines alone, less those
        // that two of them add.
        const qsizetype umSo = escrever(c.banco, fixtures::lote400({primeiro})).linhas.size();
        const qsizetype fixas = 2 * umSo - escrever(c.banco, fixtures::lote400({primeiro, primeiro})).linhas.size();
        QList<QStringList> sozinhos;
        for (const TgbTitulo &t : titulos) {
            const Linhas sozinho = escrever(c.banco, fixtures::lote400({t}));
            ASSERT_EQ(sozinho.falha, QString()) << nome.toStdString();
            sozinhos << sozinho.linhas.mid(1, sozinho.linhas.size() - fixas);
        }
        TgbLoteCobranca lote = fixtures::lote400({});
        lote.Titulos = titulos;
        const Linhas juntos = escrever(c.banco, lote);
        ASSERT_EQ(juntos.falha, QString()) << nome.toStdString();
        qsizetype linha = 1;
        for (qsizetype i = 0; i < titulos.size(); ++i) {
            EXPECT_EQ(juntos.linhas.mid(linha, sozinhos[i].size()), sozinhos[i]) << nome.toStdString() << " title " << i;
            linha += sozinhos[i].size();
        }
        EXPECT_EQ(juntos.linhas.size(), linha + fixas - 1) << nome.toStdString();
        // The two payees, and what the bank keeps with the payee, show in the lines.
        EXPECT_NE(sozinhos[0], sozinhos[1]) << nome.toStdString();
        if (c.variante) {
            EXPECT_NE(sozinhos[4], sozinhos[1]) << nome.toStdString();
        }

        // A payee the bank cannot write fails on the title that brings it as it fails alone. A
        // code the header refuses (the header is the first title's payee's) refuses the file
        // alone before any line; after another title it fails, if at all, on the title's own
        // lines, those before them kept (237, 336 and 748 write the code in the header only).
        TgbTitulo torto = primeiro;
        torto.editarCedente().CodigoCedente = u"05A2345"_qs;
        const Linhas sozinho = escrever(c.banco, fixtures::lote400({torto}));
        const Linhas depois = escrever(c.banco, fixtures::lote400({primeiro, torto}));
        if (!sozinho.falha.isEmpty() && sozinho.linhas.isEmpty()) {
            if (!depois.falha.isEmpty()) {
                EXPECT_EQ(depois.linhas.size(), 1 + sozinhos[0].size()) << nome.toStdString();
            }
            continue;
        }
        EXPECT_EQ(depois.falha, sozinho.falha) << nome.toStdString();
        if (sozinho.falha.isEmpty()) {
            EXPECT_EQ(depois.linhas.mid(1 + sozinhos[0].size(), sozinho.linhas.size() - fixas),
                      sozinho.linhas.mid(1, sozinho.linhas.size() - fixas))
                << nome.toStdString();
        }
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
        TgbTitulo t = fixtures::tituloRemessa(QLatin1StringView(c.banco));
        t.ValorMoraMulta = 1000000;
        EXPECT_EQ(gerar(t), c.multa ? QString::fromUtf16(c.multa) : QString()) << c.banco;
        t = fixtures::tituloRemessa(QLatin1StringView(c.banco));
        t.DataProtesto = t.DataVencimento + 99;
        EXPECT_EQ(gerar(t), QString()) << c.banco;
        t.DataProtesto = t.DataVencimento + 100;
        EXPECT_EQ(gerar(t), u"O valor 100 do campo DiasProtesto não cabe em 2 posições"_qs) << c.banco;
    }
}

// A file's total is the sum of what its details say. Each amount is written to the cent, half to
// even: two titles of 1.0050 are details of 1.00 and 1.00, and the total 2.00 (the amounts' own
// sum rounded once would say 2.01, which 033's read-back refuses); two of 0.2475 are 0.25 and
// 0.25, and 394's total in whole units 1 (the sum 0.4950 would round to 0).
TEST(RemessaComum, ATotalIsTheSumOfItsDetails)
{
    const struct
    {
        const char *banco;
        TgbLayoutArquivo layout;
        int tipo;                  // the position of the record type, "1" or (CNAB240) "P" for a detail
        int valor;                 // where a detail holds the amount, 13 or 15 places
        int larguraValor;
        int trailer;               // the line of the total: 1 the last, 2 the one before
        int total;
        int larguraTotal;
        bool unidades;             // the total in whole units
    } casos[] = {
        {"033", laCNAB400, 1, 127, 13, 1, 8, 13, false},
        {"353", laCNAB400, 1, 127, 13, 1, 8, 13, false},
        {"275", laCNAB400, 1, 127, 13, 1, 8, 13, false},
        {"356", laCNAB400, 1, 127, 13, 1, 8, 13, false},
        {"041", laCNAB400, 1, 127, 13, 1, 28, 13, false},
        {"422", laCNAB400, 1, 127, 13, 1, 377, 15, false},
        {"394", laCNAB400, 1, 127, 13, 1, 11, 13, true},
        {"756", laCNAB240, 14, 86, 15, 2, 30, 17, false},
    };
    for (const auto &c : casos) {
        for (const orv::Currency valor : {orv::Currency(10050), orv::Currency(2475)}) {
            TgbLoteCobranca lote = fixtures::lote400({});
            lote.LayoutArquivo = c.layout;
            for (int i = 0; i < 2; ++i) {
                lote.Titulos << fixtures::tituloRemessa(QString::fromLatin1(c.banco));
                lote.Titulos.last().ValorDocumento = valor;
                lote.Titulos.last().NossoNumero = QString::number(123 + i);
            }
            QStringList remessa;
            ASSERT_EQ(fixtures::failure([&] { fixtures::banco(c.banco).GerarRemessa(lote, remessa); }), QString())
                << c.banco;
            std::int64_t centavos = 0;
            int detalhes = 0;
            for (const QString &linha : remessa) {
                if (linha.at(c.tipo - 1) != (c.layout == laCNAB400 ? u'1' : u'P'))
                    continue;
                centavos += linha.mid(c.valor - 1, c.larguraValor).toLongLong();
                ++detalhes;
            }
            ASSERT_EQ(detalhes, 2) << c.banco;
            const std::int64_t esperado = c.unidades ? (centavos + 50) / 100 : centavos;
            EXPECT_EQ(remessa[remessa.size() - c.trailer].mid(c.total - 1, c.larguraTotal),
                      QString::number(esperado).rightJustified(c.larguraTotal, u'0'))
                << c.banco << " " << valor;
            const TgbBancoModulo &banco = fixtures::banco(c.banco);
            if (banco.LerRemessa) {
                TgbLoteCobranca lido;
                EXPECT_EQ(fixtures::failure([&] { banco.LerRemessa(lido, remessa); }), QString()) << c.banco;
                EXPECT_EQ(lido.Titulos.size(), 2) << c.banco;
            }
        }
    }
}

} // namespace
