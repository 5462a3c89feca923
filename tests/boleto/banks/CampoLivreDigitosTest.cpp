// A barcode and its linha digitável are digits only, their check digits computed over digits. A
// title with another character (a letter, a tab, U+0085) within any field its bank's free field
// takes is refused naming that field, as the remittance's numeric fields refuse it; whatever a
// bank's rule gives, a free field with anything but digits never leaves its module.
#include "tests/boleto/banks/BankFixtures.h"

#include "boleto/core/RegistroBancos.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

#include <vector>

namespace {

// A "key=value" of the title's parameters replaced or added.
void definirParametro(TgbTitulo &t, const QString &chave, const QString &valor)
{
    // Skipping empty parts keeps an empty parameter text from leaving a stray ";" before the first
    // pair.
    QStringList pares = t.Parametros.split(u';', Qt::SkipEmptyParts);
    // The "=" is part of the match, so a longer key that merely begins with chave is kept. The new
    // pair goes last: setting RANGE to 12A45 in "RANGE=12345;ANEXO=3" gives "ANEXO=3;RANGE=12A45".
    pares.removeIf([&](const QString &par) { return par.startsWith(chave + u'='); });
    pares.append(chave + u'=' + valor);
    t.Parametros = pares.join(u';');
}

// A text of the title a free field takes, read and set by the name the refusal gives it.
struct Campo
{
    const char *nome;
    // Plain function pointers are enough because the lambdas the macros write capture nothing.
    QString (*ler)(const TgbTitulo &);
    void (*gravar)(TgbTitulo &, const QString &);
};

// expr is pasted twice, once to be read from a const title and once as the target of an
// assignment, so it must be assignable and must call the title t.
#define ORV_CAMPO(nome, expr)                                                                             \
    Campo{nome, [](const TgbTitulo &t) -> QString { return expr; }, [](TgbTitulo &t, const QString &v) { expr = v; }}
// #membro makes the name from the member itself, so the two cannot drift apart. Reading goes
// through the const Cedente(), writing through editarCedente().
#define ORV_CAMPO_CEDENTE(membro)                                                                         \
    Campo{#membro, [](const TgbTitulo &t) -> QString { return t.Cedente().membro; },                      \
          [](TgbTitulo &t, const QString &v) { t.editarCedente().membro = v; }}
#define ORV_CAMPO_CONTA(membro)                                                                           \
    Campo{#membro, [](const TgbTitulo &t) -> QString { return t.Cedente().ContaBancaria().membro; },      \
          [](TgbTitulo &t, const QString &v) { t.editarCedente().editarContaBancaria().membro = v; }}
// chave has to be a string literal, as QStringLiteral takes nothing else.
#define ORV_PARAMETRO(chave)                                                                              \
    Campo{chave, [](const TgbTitulo &t) { return t.LerParametro(QStringLiteral(chave)); },                \
          [](TgbTitulo &t, const QString &v) { definirParametro(t, QStringLiteral(chave), v); }}

// Every name listed in formas() needs its entry here, spelled as the refusal spells it, because
// the same text is used to find the field and to build the expected message.
const Campo kCampos[] = {
    ORV_CAMPO("NossoNumero", t.NossoNumero),
    ORV_CAMPO("SeuNumero", t.SeuNumero),
    ORV_CAMPO("Carteira", t.Carteira),
    ORV_CAMPO_CEDENTE(CodigoCedente),
    ORV_CAMPO_CEDENTE(DigitoCodigoCedente),
    ORV_CAMPO_CONTA(CodigoAgencia),
    ORV_CAMPO_CONTA(NumeroConta),
    ORV_CAMPO_CONTA(DigitoConta),
    ORV_PARAMETRO("FAIXA"),
    ORV_PARAMETRO("RANGE"),
    ORV_PARAMETRO("CODIGO_INTER"),
};

#undef ORV_CAMPO
#undef ORV_CAMPO_CEDENTE
#undef ORV_CAMPO_CONTA
#undef ORV_PARAMETRO

const Campo &campo(const char *nome)
{
    for (const Campo &c : kCampos)
        if (qstrcmp(c.nome, nome) == 0)
            return c;
    // A name misspelt in formas() ends the whole test program here. qFatal does not return, so no
    // value is needed after it.
    qFatal("no field %s", nome);
}

// A payee whose codes fit every bank's places, a nosso número of five digits, an amount.
TgbTitulo titulo(const char *banco)
{
    // These values are the clean starting point of each form. A form's preparar then changes what
    // that form needs, such as a longer payee code or a carteira.
    TgbTitulo t = fixtures::titulo(QString::fromLatin1(banco), {.agencia = u"123"_qs,
                                                                 .digitoAgencia = u"5"_qs,
                                                                 .numero = u"12345"_qs,
                                                                 .digito = u"6"_qs,
                                                                 .codigoCedente = u"123456"_qs,
                                                                 .digitoCodigoCedente = u"7"_qs});
    // Five digits in place of the base title's three; the spoiled character then lands at index 2,
    // with two digits on either side.
    t.NossoNumero = u"12345"_qs;
    t.SeuNumero = u"12345"_qs;
    // 100.00, in ten-thousandths.
    t.ValorDocumento = 1000000;
    return t;
}

// Each bank's free field, in each of its forms, and the fields that form takes.
struct Forma
{
    const char *banco;
    const char *nome;
    // Runs on a title fresh from titulo(), so it states just what differs from it.
    void (*preparar)(TgbTitulo &);
    // Names for campo() to look up. Each must be filled with digits once preparar has run. A
    // carteira made with letters, such as COB, SIC82 or CNR, picks the form and is not listed,
    // since it could not pass as digits.
    std::vector<const char *> campos;
};

const std::vector<Forma> &formas()
{
    // Built on the first call and shared by the tests that walk it. A bank appears once for each
    // form of its free field, so a new form means a new row and a new bank at least one.
    static const std::vector<Forma> f = {
        {"001", "ANEXO 3", [](TgbTitulo &t) { t.Parametros = u"ANEXO=3"_qs; t.Carteira = u"18"_qs; },
         {"CodigoCedente", "NossoNumero", "CodigoAgencia", "NumeroConta", "Carteira"}},
        {"001", "convênio de 6", [](TgbTitulo &) {}, {"CodigoCedente", "NossoNumero"}},
        {"001", "convênio de 6, número do banco",
         [](TgbTitulo &t) { t.NossoNumeroGeradoPeloBanco = true; t.Carteira = u"18"_qs; },
         {"CodigoCedente", "NossoNumero", "Carteira"}},
        {"001", "convênio de 7", [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"1234567"_qs; t.Carteira = u"18"_qs; },
         {"CodigoCedente", "NossoNumero", "Carteira"}},
        {"021", "", [](TgbTitulo &) {}, {"NossoNumero", "NumeroConta"}},
        {"033", "", [](TgbTitulo &t) { t.Carteira = u"101"_qs; }, {"CodigoCedente", "NossoNumero", "Carteira"}},
        {"033", "número do banco", [](TgbTitulo &t) { t.NossoNumeroGeradoPeloBanco = true; t.Carteira = u"101"_qs; },
         {"CodigoCedente", "NossoNumero", "Carteira"}},
        {"038", "", [](TgbTitulo &) {}, {"CodigoAgencia", "NumeroConta", "DigitoConta", "NossoNumero"}},
        {"041", "", [](TgbTitulo &) {}, {"CodigoAgencia", "CodigoCedente", "NossoNumero"}},
        {"070", "", [](TgbTitulo &t) { t.Carteira = u"COB"_qs; }, {"CodigoAgencia", "NumeroConta", "DigitoConta", "NossoNumero"}},
        {"077", "",
         [](TgbTitulo &t) {
             t.Carteira = u"112"_qs;
             // CODIGO_INTER is a field under test as well, so it has to hold a value here; the
             // test later swaps its middle digit, 7654321 becoming 765A321.
             t.Parametros = u"CODIGO_INTER=7654321"_qs;
         },
         {"CodigoAgencia", "Carteira", "CODIGO_INTER", "NossoNumero"}},
        {"104", "SICOB", [](TgbTitulo &t) { t.Carteira = u"SIC82"_qs; }, {"NossoNumero", "CodigoAgencia", "CodigoCedente"}},
        {"104", "SIGCB", [](TgbTitulo &t) { t.Carteira = u"SIG14"_qs; },
         {"CodigoCedente", "DigitoCodigoCedente", "NossoNumero"}},
        {"151", "", [](TgbTitulo &) {}, {"NossoNumero", "CodigoAgencia", "NumeroConta"}},
        {"237", "", [](TgbTitulo &t) { t.Carteira = u"09"_qs; }, {"CodigoAgencia", "Carteira", "NossoNumero", "NumeroConta"}},
        {"244", "", [](TgbTitulo &t) { t.Carteira = u"01"_qs; },
         {"CodigoAgencia", "CodigoCedente", "DigitoCodigoCedente", "Carteira", "NossoNumero"}},
        {"244", "carteira 80", [](TgbTitulo &t) { t.Carteira = u"80"_qs; },
         {"CodigoAgencia", "CodigoCedente", "DigitoCodigoCedente", "SeuNumero"}},
        {"275", "", [](TgbTitulo &t) { t.Carteira = u"02"_qs; }, {"CodigoAgencia", "Carteira", "NossoNumero", "NumeroConta"}},
        {"291", "", [](TgbTitulo &) {}, {"CodigoAgencia", "CodigoCedente", "NossoNumero"}},
        {"320", "", [](TgbTitulo &) {}, {"CodigoCedente", "DigitoCodigoCedente", "NossoNumero"}},
        {"336", "", [](TgbTitulo &t) { t.Carteira = u"09"_qs; },
         {"CodigoCedente", "DigitoCodigoCedente", "NossoNumero", "Carteira"}},
        {"341", "", [](TgbTitulo &t) { t.Carteira = u"109"_qs; }, {"Carteira", "NossoNumero", "CodigoAgencia", "NumeroConta"}},
        {"341", "número do banco", [](TgbTitulo &t) { t.NossoNumeroGeradoPeloBanco = true; t.Carteira = u"109"_qs; },
         {"Carteira", "NossoNumero", "CodigoAgencia", "NumeroConta"}},
        {"347", "", [](TgbTitulo &) {}, {"CodigoAgencia", "CodigoCedente", "NossoNumero"}},
        {"353", "", [](TgbTitulo &t) { t.Carteira = u"101"_qs; }, {"CodigoCedente", "NossoNumero", "Carteira"}},
        {"356", "", [](TgbTitulo &) {}, {"CodigoAgencia", "NumeroConta", "NossoNumero"}},
        {"389", "", [](TgbTitulo &) {}, {"CodigoAgencia", "NossoNumero", "CodigoCedente"}},
        {"389", "FAIXA", [](TgbTitulo &t) { t.Carteira = u"02"_qs; t.Parametros = u"FAIXA=07"_qs; },
         {"FAIXA", "Carteira", "NossoNumero", "CodigoAgencia", "CodigoCedente"}},
        {"394", "", [](TgbTitulo &) {}, {"CodigoCedente", "DigitoCodigoCedente", "NossoNumero"}},
        {"399", "CNR", [](TgbTitulo &t) { t.Carteira = u"CNR"_qs; }, {"CodigoCedente", "NossoNumero"}},
        {"399", "CSB",
         [](TgbTitulo &t) {
             t.Carteira = u"CSB"_qs;
             t.Parametros = u"RANGE=12345"_qs;
             // Ten digits replace the six from titulo(); the code's digit stays the 7 set there.
             t.editarCedente().CodigoCedente = u"1234567890"_qs;
         },
         {"RANGE", "NossoNumero", "CodigoCedente", "DigitoCodigoCedente"}},
        {"409", "", [](TgbTitulo &) {}, {"CodigoCedente", "DigitoCodigoCedente", "NossoNumero"}},
        {"422", "", [](TgbTitulo &) {}, {"CodigoAgencia", "CodigoCedente", "DigitoCodigoCedente", "NossoNumero"}},
        {"479", "", [](TgbTitulo &) {}, {"CodigoCedente", "NossoNumero"}},
        {"745", "", [](TgbTitulo &) {}, {"CodigoCedente", "DigitoCodigoCedente", "NossoNumero"}},
        {"748", "", [](TgbTitulo &t) { t.Carteira = u"1"_qs; },
         {"Carteira", "NossoNumero", "CodigoAgencia", "CodigoCedente", "DigitoCodigoCedente"}},
        {"756", "", [](TgbTitulo &t) { t.Carteira = u"1"_qs; },
         {"Carteira", "CodigoAgencia", "CodigoCedente", "DigitoCodigoCedente", "NossoNumero"}},
    };
    return f;
}

bool soDigitos(const QString &texto)
{
    // Compares with the ASCII range because QChar::isDigit() would also accept the digits of other
    // scripts. An empty text passes, so callers check the length separately.
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The forms cover every registered bank, and each clean title gives a free field of 25 digits.
TEST(CampoLivreDigitos, EveryBankGivesDigitsOfACleanTitle)
{
    // The registry read at the end of this test must be filled whatever the table holds.
    fixtures::registerBanks();
    QSet<QString> bancos;
    for (const Forma &f : formas()) {
        bancos.insert(QString::fromLatin1(f.banco));
        TgbTitulo t = titulo(f.banco);
        f.preparar(t);
        QString livre;
        // livre is assigned inside the lambda, so after a refusal it stays empty and the length
        // check below fails too.
        EXPECT_EQ(fixtures::failure([&] { livre = fixtures::banco(f.banco).GetCampoLivreCodigoBarra(t); }), QString())
            << f.banco << " " << f.nome;
        EXPECT_EQ(livre.size(), 25) << f.banco << " " << f.nome << ": " << livre.toStdString();
        EXPECT_TRUE(soDigitos(livre)) << f.banco << " " << f.nome << ": " << livre.toStdString();
    }
    // Catches the bank that is registered but has no row in formas(); without this a new module
    // would go untested in silence.
    for (const TgbBancoModulo *m : orv::RegistroBancos::instance().modulos())
        EXPECT_TRUE(bancos.contains(m->codigo)) << m->codigo.toStdString();
}

// Each field of each form with a letter, a tab or U+0085 within it (a blank at an end is trimmed,
// as the remittance trims it), and the fuzzer's own titles.
TEST(CampoLivreDigitos, EveryFieldTheFreeFieldTakesRefusesAnotherCharacter)
{
    // One character each, so a swap keeps the field's length. The tab and U+0085 count as blanks
    // when a text is trimmed; A and the Greek omega are letters, the latter outside Latin-1.
    const QString outros[] = {u"A"_qs, u"\t"_qs, u"\u0085"_qs, u"\u03A9"_qs};
    for (const Forma &f : formas()) {
        for (const char *nome : f.campos) {
            const Campo &c = campo(nome);
            for (const QString &outro : outros) {
                // A new title for each character, as the write below spoils it.
                TgbTitulo t = titulo(f.banco);
                f.preparar(t);
                const QString limpo = c.ler(t);
                // An empty field would leave no digit to replace, and means that the row lists a
                // field its title does not fill.
                ASSERT_FALSE(limpo.isEmpty()) << f.banco << " " << nome;
                // In the middle, or the whole of a field of one or two places; a blank there is
                // trimmed, so only a letter goes.
                const qsizetype meio = limpo.size() / 2;
                // With 5 places the middle is index 2 and with 3 it is index 1, both inside. With
                // 2 it is index 1, the last place, and with 1 it is index 0, so these two lengths
                // count as an end.
                const bool extremo = meio == 0 || meio == limpo.size() - 1;
                if (extremo && !outro[0].isLetter())
                    continue;
                // The character replaces a digit instead of being inserted: 12345 becomes 12A45
                // and 18 becomes 1A. The length does not change, so a refusal cannot be put down
                // to a value too long for its places.
                const QString sujo = limpo.size() == 1 ? outro : limpo.left(meio) + outro + limpo.mid(meio + 1);
                c.gravar(t, sujo);
                // The message must quote the value as it was written, blanks included, and name
                // this very field, even where the form joins it with others.
                EXPECT_EQ(fixtures::failure([&] { fixtures::banco(f.banco).GetCampoLivreCodigoBarra(t); }),
                          QStringLiteral("O valor \"%1\" do campo %2 deve ter só dígitos").arg(sujo, QLatin1StringView(nome)))
                    << f.banco << " " << f.nome << ", " << nome << " = " << sujo.toStdString();
            }
        }
    }
}

TEST(CampoLivreDigitos, TheFuzzersTitlesAreRefused)
{
    const struct
    {
        // Titles with several letters, or a letter in place of a zero, where the test above swaps
        // a single character in the middle. What preparar leaves alone comes from titulo() and is
        // digits.
        const char *banco;
        void (*preparar)(TgbTitulo &);
        const char16_t *mensagem;
    } casos[] = {
        // Were 0235620000ABCDEFGH3234521, 080798JKOOO7891789OH12900 and 11234012345678BCDEF H8001.
        {"001", [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"023562"_qs; t.NossoNumero = u"ABCDEFGH32345"_qs; },
         u"O valor \"ABCDEFGH32345\" do campo NossoNumero deve ter só dígitos"},
        {"001",
         [](TgbTitulo &t) {
             t.Parametros = u"ANEXO=3"_qs;
             t.editarCedente().CodigoCedente = u"080798"_qs;
             t.NossoNumero = u"12345"_qs;
             t.editarCedente().editarContaBancaria().CodigoAgencia = u"7891"_qs;
             // The letter O stands where a zero might be expected. The other fields set here are
             // digits, so the refusal has to name NumeroConta.
             t.editarCedente().editarContaBancaria().NumeroConta = u"789Oh129"_qs;
         },
         u"O valor \"789Oh129\" do campo NumeroConta deve ter só dígitos"},
        {"756", [](TgbTitulo &t) { t.Carteira = u"1"_qs; t.NossoNumero = u"ABCDEF\u03A9H"_qs; },
         u"O valor \"ABCDEF\u03A9H\" do campo NossoNumero deve ter só dígitos"},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo(c.banco);
        c.preparar(t);
        EXPECT_EQ(fixtures::failure([&] { fixtures::banco(c.banco).GetCampoLivreCodigoBarra(t); }),
                  QString::fromUtf16(c.mensagem))
            << c.banco;
    }
}

// The last guard, for a bank to come: a rule that gives anything but digits is refused where
// every free field leaves its module, naming what it gave.
TEST(CampoLivreDigitos, AModuleNeverHandsOutAFreeFieldWithAnotherCharacter)
{
    // Built by hand and never registered. Its rule joins 1234 and the nosso número without
    // checking either, so the refusals expected below come from the member that holds the rule,
    // not from the rule.
    TgbBancoModulo m{.codigo = u"999"_qs,
                     .GetCampoLivreCodigoBarra = [](const TgbTitulo &t) -> QString { return QStringLiteral("1234") + t.NossoNumero; }};
    TgbTitulo t;
    t.NossoNumero = u"56789"_qs;
    // Nine digits are let through: the guard looks at the characters, not at the 25 places a full
    // free field has.
    EXPECT_EQ(m.GetCampoLivreCodigoBarra(t), u"123456789"_qs);
    // No barcode (a carteira without one) is no free field to refuse.
    t.NossoNumero.clear();
    EXPECT_EQ(m.GetCampoLivreCodigoBarra(t), u"1234"_qs);
    for (const QString &outro : {u"5A789"_qs, u"5 789"_qs, u"5\u0085789"_qs}) {
        t.NossoNumero = outro;
        // The guard sees the finished text and not the fields behind it, so the message quotes all
        // of it: 5A789 is reported as 12345A789.
        EXPECT_EQ(fixtures::failure([&] { m.GetCampoLivreCodigoBarra(t); }),
                  QStringLiteral("O campo livre do código de barras \"1234%1\" deve ter só dígitos").arg(outro))
            << outro.toStdString();
    }
}

} // namespace
