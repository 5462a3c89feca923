// Titles as a fuzzer makes them: dates of no year a file can write (or no number at all), amounts
// and rates at the ends of 64 bits. Every writer of every registered bank, and every bank's
// boleto rules, either take such a title or refuse it with the message of a field; none computes
// with a value before its field's check (a sanitizer build of these tests stays silent).
#include "tests/boleto/banks/BankFixtures.h"

#include "boleto/core/CnabFile.h"
#include "boleto/core/RegistroBancos.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <functional>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr orv::Currency kMax = std::numeric_limits<orv::Currency>::max();
constexpr orv::Currency kMin = std::numeric_limits<orv::Currency>::min();
// An amount the 13 places of a detail hold (a billion), for a rate to be multiplied by.
constexpr orv::Currency kGrande = 100'000'000'000'000;

struct Caso
{
    QString nome;
    std::function<void(TgbTitulo &, TgbLoteCobranca &)> preparar;
    bool negativo;   // a value below zero, which a field may name as negative
};

QList<Caso> casos()
{
    const double datas[] = {kNaN, kInf, -kInf, 1e300, -1e300, 1e19, 2958466 /* 01/01/10000 */, -693594 /* 31/12/0000 */};
    const struct
    {
        const char *nome;
        orv::DateTime TgbTitulo::*campo;
    } camposData[] = {
        {"DataVencimento", &TgbTitulo::DataVencimento}, {"DataDocumento", &TgbTitulo::DataDocumento},
        {"DataProcessamento", &TgbTitulo::DataProcessamento}, {"DataProtesto", &TgbTitulo::DataProtesto},
        {"DataBaixa", &TgbTitulo::DataBaixa}, {"DataMoraJuros", &TgbTitulo::DataMoraJuros},
        {"DataDesconto", &TgbTitulo::DataDesconto}, {"DataDesconto2", &TgbTitulo::DataDesconto2},
        {"DataAbatimento", &TgbTitulo::DataAbatimento},
    };
    const orv::Currency valores[] = {kMax, kMin, kGrande, -1};
    const struct
    {
        const char *nome;
        orv::Currency TgbTitulo::*campo;
    } camposValor[] = {
        {"ValorDocumento", &TgbTitulo::ValorDocumento}, {"ValorMoraJuros", &TgbTitulo::ValorMoraJuros},
        {"ValorMoraMulta", &TgbTitulo::ValorMoraMulta}, {"ValorDesconto", &TgbTitulo::ValorDesconto},
        {"ValorDesconto2", &TgbTitulo::ValorDesconto2}, {"ValorAbatimento", &TgbTitulo::ValorAbatimento},
        {"ValorIOF", &TgbTitulo::ValorIOF},
    };

    QList<Caso> out;
    for (const auto &c : camposData)
        for (const double data : datas)
            // The rules that count days from the due date, the interest and the discounts are
            // asked: each of those dates is set, and a fine and an interest rate.
            out.append({QStringLiteral("%1 = %2").arg(QLatin1StringView(c.nome)).arg(data),
                        [c, data](TgbTitulo &t, TgbLoteCobranca &) {
                            t.ValorDocumento = 1000000;
                            t.ValorMoraJuros = 1000;
                            t.ValorMoraMulta = 20000;
                            t.ValorDesconto = 50000;
                            t.ValorDesconto2 = 10000;
                            t.DataProtesto = t.DataVencimento + 15;
                            t.DataBaixa = t.DataVencimento + 30;
                            t.DataMoraJuros = t.DataVencimento + 1;
                            t.DataDesconto = t.DataVencimento - 5;
                            t.DataDesconto2 = t.DataVencimento - 2;
                            t.*c.campo = data;
                        },
                        false});
    for (const double data : datas)
        out.append({QStringLiteral("DataArquivo = %1").arg(data),
                    [data](TgbTitulo &, TgbLoteCobranca &l) { l.DataArquivo = data; }, false});
    for (const auto &c : camposValor)
        for (const orv::Currency valor : valores)
            out.append({QStringLiteral("%1 = %2").arg(QLatin1StringView(c.nome)).arg(valor),
                        [c, valor](TgbTitulo &t, TgbLoteCobranca &) {
                            t.ValorDocumento = kGrande;
                            t.*c.campo = valor;
                        },
                        valor < 0});
    return out;
}

// The messages of a field a file cannot hold a value of.
bool mensagemDeCampo(const QString &falha, bool negativo)
{
    static const QRegularExpression data(u"^A data do campo [\\w.]+ está fora do intervalo de 01/01/0001 a 31/12/9999$"_qs);
    static const QRegularExpression naoCabe(u"^O valor \\d+ do campo [\\w.]+ não cabe em \\d+ posições$"_qs);
    static const QRegularExpression abaixo(
        u"^O valor -?[\\d.,]+ do campo [\\w.]+ é negativo; o arquivo só aceita valores positivos ou zero$"_qs);
    return data.match(falha).hasMatch() || naoCabe.match(falha).hasMatch() || (negativo && abaixo.match(falha).hasMatch());
}

// Every way a bank writes a file: GerarRemessa for each layout and the carteiras that choose a
// writer, and the writers a host calls by name.
struct Escritor
{
    QString nome;
    const TgbBancoModulo *banco;
    TgbBancoModulo::WriteOperation escrever;
    TgbLayoutArquivo layout;
    QString carteira;   // empty: the fixture's
};

QStringList carteiras(const QString &banco)
{
    if (banco == u"104")
        return {u"SIG14"_qs, u"SIC82"_qs};
    if (banco == u"341")
        return {u"109"_qs, u"102"_qs};
    if (banco == u"399")
        return {u"CNR"_qs, u"CSB"_qs};
    return {QString()};
}

QList<Escritor> escritores()
{
    fixtures::registerBanks();
    QList<Escritor> out;
    for (const TgbBancoModulo *m : orv::RegistroBancos::instance().modulos()) {
        if (!m->GerarRemessa)
            continue;
        for (const QString &carteira : carteiras(m->codigo))
            for (const TgbLayoutArquivo layout : {laCNAB400, laCNAB240})
                out.append({m->codigo + u' ' + (layout == laCNAB400 ? u"400"_qs : u"240"_qs) + u' ' + carteira, m,
                            m->GerarRemessa, layout, carteira});
        for (const TgbBancoModulo::NamedWrite &w : m->writers) {
            const QString nome = QLatin1StringView(w.name);
            out.append({m->codigo + u' ' + nome, m, w.operation, nome.contains(u"240") ? laCNAB240 : laCNAB400,
                        QString()});
        }
    }
    return out;
}

struct Escrito
{
    QStringList linhas;
    QString falha;
};

Escrito escrever(const Escritor &e, const std::function<void(TgbTitulo &, TgbLoteCobranca &)> &preparar = {})
{
    TgbTitulo t = fixtures::tituloRemessa(e.banco->codigo);
    if (!e.carteira.isEmpty())
        t.Carteira = e.carteira;
    TgbLoteCobranca lote = fixtures::lote400({});
    lote.LayoutArquivo = e.layout;
    if (preparar)
        preparar(t, lote);
    lote.Titulos = {t};
    Escrito out;
    out.falha = fixtures::failure([&] { e.escrever(lote, out.linhas); });
    return out;
}

TEST(TitulosExtremos, EveryWriterWritesThemOrNamesTheField)
{
    const QList<Caso> todos = casos();
    int escritos = 0;
    for (const Escritor &e : escritores()) {
        // A layout or a carteira the writer does not take is no writer of such titles.
        const Escrito base = escrever(e);
        if (!base.falha.isEmpty())
            continue;
        ++escritos;
        QSet<qsizetype> comprimentos;
        for (const QString &linha : base.linhas)
            comprimentos.insert(linha.size());
        const bool relido = e.banco->LerRemessa && e.layout == laCNAB400
                            && fixtures::failure([&] {
                                   TgbLoteCobranca l;
                                   e.banco->LerRemessa(l, base.linhas);
                               }).isEmpty();
        for (const Caso &c : todos) {
            const Escrito escrito = escrever(e, c.preparar);
            if (!escrito.falha.isEmpty()) {
                EXPECT_TRUE(mensagemDeCampo(escrito.falha, c.negativo))
                    << e.nome.toStdString() << ", " << c.nome.toStdString() << ": " << escrito.falha.toStdString();
                continue;
            }
            // Written, its lines are of the lengths the writer's records have.
            for (const QString &linha : escrito.linhas)
                EXPECT_TRUE(comprimentos.contains(linha.size()))
                    << e.nome.toStdString() << ", " << c.nome.toStdString() << ": " << linha.size();
            if (relido) {
                TgbLoteCobranca l;
                EXPECT_EQ(fixtures::failure([&] { e.banco->LerRemessa(l, escrito.linhas); }), QString())
                    << e.nome.toStdString() << ", " << c.nome.toStdString();
            }
        }
    }
    // Every bank with files, in its layouts and carteiras (399's CNR, which its remittance refuses,
    // aside).
    EXPECT_GE(escritos, 59);
}

// The texts of a title, its payee and payer that writers take, each read and set by name.
struct Texto
{
    const char *campo;
    QString (*ler)(const TgbTitulo &);
    void (*gravar)(TgbTitulo &, const QString &);
};

// A "key=value" of the title's parameters replaced or added.
void definirParametro(TgbTitulo &t, const QString &chave, const QString &valor)
{
    QStringList pares = t.Parametros.split(u';', Qt::SkipEmptyParts);
    pares.removeIf([&](const QString &par) { return par.startsWith(chave + u'='); });
    pares.append(chave + u'=' + valor);
    t.Parametros = pares.join(u';');
}

#define ORV_TEXTO(campo, expr)                                                                            \
    Texto{campo, [](const TgbTitulo &t) -> QString { return expr; }, [](TgbTitulo &t, const QString &v) { expr = v; }}
#define ORV_TEXTO_CEDENTE(campo, membro)                                                                  \
    Texto{campo, [](const TgbTitulo &t) -> QString { return t.Cedente().membro; },                        \
          [](TgbTitulo &t, const QString &v) { t.editarCedente().membro = v; }}
#define ORV_TEXTO_CONTA(campo, membro)                                                                    \
    Texto{campo, [](const TgbTitulo &t) -> QString { return t.Cedente().ContaBancaria().membro; },        \
          [](TgbTitulo &t, const QString &v) { t.editarCedente().editarContaBancaria().membro = v; }}
#define ORV_PARAMETRO(chave, padrao)                                                                      \
    Texto{chave, [](const TgbTitulo &t) -> QString {                                                      \
              const QString v = t.LerParametro(QStringLiteral(chave));                                    \
              return v.isEmpty() ? QStringLiteral(padrao) : v;                                            \
          },                                                                                              \
          [](TgbTitulo &t, const QString &v) { definirParametro(t, QStringLiteral(chave), v); }}

const Texto kTextos[] = {
    ORV_TEXTO("SeuNumero", t.SeuNumero),
    ORV_TEXTO("NossoNumero", t.NossoNumero),
    ORV_TEXTO("NumeroDocumento", t.NumeroDocumento),
    ORV_TEXTO("Carteira", t.Carteira),
    ORV_TEXTO_CEDENTE("Cedente.CodigoCedente", CodigoCedente),
    ORV_TEXTO_CEDENTE("Cedente.DigitoCodigoCedente", DigitoCodigoCedente),
    ORV_TEXTO_CEDENTE("Cedente.NumeroCPFCGC", NumeroCPFCGC),
    ORV_TEXTO_CEDENTE("Cedente.Nome", Nome),
    ORV_TEXTO_CEDENTE("Cedente.Endereco.Rua", Endereco.Rua),
    ORV_TEXTO_CONTA("CodigoAgencia", CodigoAgencia),
    ORV_TEXTO_CONTA("DigitoAgencia", DigitoAgencia),
    ORV_TEXTO_CONTA("NumeroConta", NumeroConta),
    ORV_TEXTO_CONTA("DigitoConta", DigitoConta),
    ORV_TEXTO("Sacado.NumeroCPFCGC", t.Sacado.NumeroCPFCGC),
    ORV_TEXTO("Sacado.Nome", t.Sacado.Nome),
    ORV_TEXTO("Sacado.Endereco.Rua", t.Sacado.Endereco.Rua),
    ORV_TEXTO("Sacado.Endereco.Numero", t.Sacado.Endereco.Numero),
    ORV_TEXTO("Sacado.Endereco.Complemento", t.Sacado.Endereco.Complemento),
    ORV_TEXTO("Sacado.Endereco.Bairro", t.Sacado.Endereco.Bairro),
    ORV_TEXTO("Sacado.Endereco.Cidade", t.Sacado.Endereco.Cidade),
    Texto{"Sacado.Endereco.Estado", [](const TgbTitulo &t) { return t.Sacado.Endereco.Estado(); },
          [](TgbTitulo &t, const QString &v) { t.Sacado.Endereco.setEstado(v); }},
    Texto{"Sacado.AvalistaNome", [](const TgbTitulo &t) { return t.Sacado.AvalistaNome(); },
          [](TgbTitulo &t, const QString &v) { t.Sacado.setAvalistaNome(v); }},
    Texto{"Instrucoes", [](const TgbTitulo &) { return u"Não receber após o vencimento"_qs; },
          [](TgbTitulo &t, const QString &v) { t.setInstrucoes({v, u"Multa 2%"_qs}); }},
    Texto{"DemonstrativoItens", [](const TgbTitulo &) { return u"Mensalidade de março"_qs; },
          [](TgbTitulo &t, const QString &v) { t.setDemonstrativoItens({v}); }},
    ORV_PARAMETRO("CHAVE_PIX", "pagamentos@papelaria.com.br"),
    ORV_PARAMETRO("RANGE", "12345"),
    ORV_PARAMETRO("VARIACAO", "019"),
    ORV_PARAMETRO("CODIGO_CARTEIRA", "1"),
};

#undef ORV_TEXTO
#undef ORV_TEXTO_CEDENTE
#undef ORV_TEXTO_CONTA
#undef ORV_PARAMETRO

// A text field never ends a record, and what a field holds reaches the file as it was written:
// a line break, a carriage return, an end-of-file character or a character Windows-1252 has no
// byte for, alone or within a field's text, is either refused or written as another character
// (a name's "ã" as "A"). The bytes of every file written read back as the same lines.
TEST(TitulosExtremos, EveryWriterKeepsItsRecordsWhateverATextHolds)
{
    const QString caracteres[] = {u"\n"_qs, u"\r"_qs, u"\x1A"_qs, u"\u03A9"_qs, u"\u0100"_qs};
    int escritos = 0;
    int recusados = 0;
    for (const Escritor &e : escritores()) {
        if (!escrever(e).falha.isEmpty())
            continue;
        ++escritos;
        for (const Texto &texto : kTextos) {
            for (const QString &c : caracteres) {
                for (const bool sozinho : {true, false}) {
                    const Escrito escrito = escrever(e, [&](TgbTitulo &t, TgbLoteCobranca &) {
                        const QString v = texto.ler(t);
                        texto.gravar(t, sozinho || v.isEmpty() ? c : v.left(1) + c + v.mid(1));
                        if (QLatin1StringView(texto.campo) == QLatin1StringView("CHAVE_PIX"))
                            definirParametro(t, u"TIPO_CHAVE_PIX"_qs, u"1"_qs);
                    });
                    const std::string caso = e.nome.toStdString() + ", " + texto.campo + " com U+"
                                             + QString::number(c[0].unicode(), 16).toStdString()
                                             + (sozinho ? " sozinho" : " no meio");
                    if (!escrito.falha.isEmpty()) {
                        ++recusados;
                        continue;
                    }
                    const QStringList relidas = orv::CnabFile::parse(orv::CnabFile::serialize(escrito.linhas));
                    EXPECT_EQ(relidas.size(), escrito.linhas.size()) << caso;
                    for (qsizetype i = 0; i < std::min(relidas.size(), escrito.linhas.size()); ++i)
                        EXPECT_EQ(relidas[i].size(), escrito.linhas[i].size()) << caso << ", linha " << i + 1;
                    EXPECT_EQ(relidas, escrito.linhas) << caso;
                }
            }
        }
    }
    EXPECT_GE(escritos, 59);   // 399's CNR, which its remittance refuses, aside
    EXPECT_GT(recusados, 0);
}

// The check digit, the barcode's free field and the printed texts of every bank: a title's
// date of no year fails with its field's message.
TEST(TitulosExtremos, EveryBoletoRuleTakesThemOrNamesTheField)
{
    fixtures::registerBanks();
    const QList<Caso> todos = casos();
    int regras = 0;
    for (const TgbBancoModulo *m : orv::RegistroBancos::instance().modulos()) {
        for (const QString &carteira : carteiras(m->codigo)) {
            const auto aplicar = [&](const std::function<void(TgbTitulo &, TgbLoteCobranca &)> &preparar) {
                TgbTitulo t = fixtures::tituloRemessa(m->codigo);
                if (!carteira.isEmpty())
                    t.Carteira = carteira;
                t.NossoNumero = u"12345"_qs;
                t.editarCedente().CodigoCedente = u"12345"_qs;
                // 077 makes a barcode of an amount only with the code the bank gave the account.
                t.ValorDocumento = 1000000;
                if (m->codigo == u"077")
                    t.Parametros = u"CODIGO_INTER=1234567"_qs;
                TgbLoteCobranca lote;
                if (preparar)
                    preparar(t, lote);
                return fixtures::failure([&] {
                    m->CalcularDigitoNossoNumero(t);
                    m->GetCampoLivreCodigoBarra(t);
                    QString a, b, c, d;
                    m->FormatarBoleto(t, a, b, c, d);
                });
            };
            if (!aplicar({}).isEmpty())
                continue;
            ++regras;
            for (const Caso &c : todos) {
                const QString falha = aplicar(c.preparar);
                EXPECT_TRUE(falha.isEmpty() || mensagemDeCampo(falha, c.negativo))
                    << m->codigo.toStdString() << " " << carteira.toStdString() << ", " << c.nome.toStdString()
                    << ": " << falha.toStdString();
            }
        }
    }
    EXPECT_GE(regras, 30);
}

// Where a rule computed with such a value before, the field's message names it now, the value
// as it is: a date of no year is no count of days to protest or to write-off, and a rate times
// a billion is more than 64 bits.
TEST(TitulosExtremos, TheFieldNamesWhatItCannotHold)
{
    const QString fora = u"A data do campo %1 está fora do intervalo de 01/01/0001 a 31/12/9999"_qs;
    const struct
    {
        const char *banco;
        TgbLayoutArquivo layout;
        const char16_t *carteira;   // nullptr: the fixture's
        void (*preparar)(TgbTitulo &);
        QString mensagem;
    } casos[] = {
        // The interest of a day times 30, past 64 bits.
        {"756", laCNAB400, nullptr, [](TgbTitulo &t) { t.ValorMoraJuros = kMax / 10; },
         u"O valor 27670116110564327400 do campo ValorMoraJuros não cabe em 6 posições"_qs},
        {"756", laCNAB400, nullptr, [](TgbTitulo &t) { t.ValorMoraJuros = 40000; },
         u"O valor 1200000 do campo ValorMoraJuros não cabe em 6 posições"_qs},
        // The amount times the rate, past 64 bits.
        {"033", laCNAB400, nullptr, [](TgbTitulo &t) { t.ValorDocumento = kGrande; t.ValorMoraJuros = kMax; },
         u"O valor 9223372036854775807000000 do campo ValorMoraJuros não cabe em 13 posições"_qs},
        {"104", laCNAB240, u"SIG14", [](TgbTitulo &t) { t.ValorDocumento = kGrande; t.ValorMoraJuros = kMax; },
         u"O valor 9223372036854775807000000 do campo ValorMoraJuros não cabe em 15 posições"_qs},
        // Days to protest and to write-off.
        {"033", laCNAB400, nullptr, [](TgbTitulo &t) { t.DataProtesto = 1e300; }, fora.arg(u"DataProtesto")},
        {"033", laCNAB240, nullptr, [](TgbTitulo &t) { t.DataProtesto = 1e300; }, fora.arg(u"DataProtesto")},
        {"275", laCNAB400, nullptr, [](TgbTitulo &t) { t.DataProtesto = kNaN; }, fora.arg(u"DataProtesto")},
        {"399", laCNAB400, u"CSB", [](TgbTitulo &t) { t.DataProtesto = 1e300; }, fora.arg(u"DataProtesto")},
        {"237", laCNAB400, nullptr, [](TgbTitulo &t) { t.DataProtesto = 2958466; }, fora.arg(u"DataProtesto")},
        {"001", laCNAB240, nullptr, [](TgbTitulo &t) { t.DataBaixa = 1e300; }, fora.arg(u"DataBaixa")},
        {"104", laCNAB240, u"SIC82", [](TgbTitulo &t) { t.DataBaixa = 1e300; }, fora.arg(u"DataBaixa")},
        // A date a bank writes through a text of its own.
        {"104", laCNAB240, u"SIG14",
         [](TgbTitulo &t) {
             t.ValorDocumento = 1000000;
             t.ValorMoraJuros = 1000;
             t.DataMoraJuros = 1e300;
         },
         fora.arg(u"DataMoraJuros")},
        {"399", laCNAB400, u"CSB",
         [](TgbTitulo &t) {
             t.ValorMoraMulta = 20000;
             t.DataVencimento = -1e300;
         },
         fora.arg(u"DataVencimento")},
    };
    for (const auto &c : casos) {
        TgbTitulo t = fixtures::tituloRemessa(QLatin1StringView(c.banco));
        if (c.carteira)
            t.Carteira = QString::fromUtf16(c.carteira);
        c.preparar(t);
        TgbLoteCobranca lote = fixtures::lote400({t});
        lote.LayoutArquivo = c.layout;
        QStringList remessa;
        EXPECT_EQ(fixtures::failure([&] { fixtures::banco(c.banco).GerarRemessa(lote, remessa); }), c.mensagem)
            << c.banco << " " << c.mensagem.toStdString();
    }

    // The boleto rules that take the year of a date.
    const struct
    {
        const char *banco;
        const char16_t *carteira;
        void (*preparar)(TgbTitulo &);
        QString mensagem;
    } regras[] = {
        {"748", nullptr, [](TgbTitulo &t) { t.DataDocumento = kNaN; }, fora.arg(u"DataDocumento")},
        {"748", nullptr, [](TgbTitulo &t) { t.DataDocumento = -1e300; }, fora.arg(u"DataDocumento")},
        {"399", u"CNR", [](TgbTitulo &t) { t.DataVencimento = 1e300; }, fora.arg(u"DataVencimento")},
        {"399", u"CNR", [](TgbTitulo &t) { t.DataVencimento = kInf; }, fora.arg(u"DataVencimento")},
    };
    for (const auto &r : regras) {
        TgbTitulo t = fixtures::tituloRemessa(QLatin1StringView(r.banco));
        t.NossoNumero = u"12345"_qs;
        t.editarCedente().CodigoCedente = u"12345"_qs;
        if (r.carteira)
            t.Carteira = QString::fromUtf16(r.carteira);
        r.preparar(t);
        const TgbBancoModulo &banco = fixtures::banco(r.banco);
        EXPECT_EQ(fixtures::failure([&] { banco.CalcularDigitoNossoNumero(t); }), r.mensagem) << r.banco;
        EXPECT_EQ(fixtures::failure([&] { banco.GetCampoLivreCodigoBarra(t); }), r.mensagem) << r.banco;
    }
}

} // namespace
