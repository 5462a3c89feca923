#include "boleto/core/BoletoError.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/FieldFormatter.h"

#include "tests/boleto/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using orv::CnabFormat;
using orv::FieldValue;
using orv::Record;
namespace rec = orv::rec;

struct Ctx
{
    QString text;
    std::int64_t integer = 0;
    orv::Currency amount = 0;
    orv::DateTime date = 0;
};
using V = FieldValue;

using testsupport::failure;

// One field of each format, then blanks up to 400.
const Record<Ctx> &sample()
{
    static const Record<Ctx> r("amostra", {
        rec::lit<Ctx>(1, "AB"),
        rec::field<Ctx>(3, 5, CnabFormat::Number, "Texto", [](const Ctx &c) -> V { return c.text; }),
        rec::field<Ctx>(8, 5, CnabFormat::Text, "Texto", [](const Ctx &c) -> V { return c.text; }),
        rec::field<Ctx>(13, 5, CnabFormat::RightSpace, "Texto", [](const Ctx &c) -> V { return c.text; }),
        rec::field<Ctx>(18, 5, CnabFormat::LeftZero, "Texto", [](const Ctx &c) -> V { return c.text; }),
        rec::field<Ctx>(23, 5, CnabFormat::Padded, "Texto", [](const Ctx &c) -> V { return c.text; }),
        rec::field<Ctx>(28, 4, CnabFormat::Number, "Inteiro", [](const Ctx &c) -> V { return c.integer; }),
        rec::field<Ctx>(32, 6, CnabFormat::Cents, "Valor", [](const Ctx &c) -> V { return c.amount; }),
        rec::field<Ctx>(38, 6, CnabFormat::Ddmmyy, "Data", [](const Ctx &c) -> V { return c.date; }),
        rec::field<Ctx>(44, 6, CnabFormat::DdmmyyOrZeros, "Data", [](const Ctx &c) -> V { return c.date; }),
        rec::field<Ctx>(50, 8, CnabFormat::Ddmmyyyy, "Data", [](const Ctx &c) -> V { return c.date; }),
        rec::field<Ctx>(58, 8, CnabFormat::DdmmyyyyOrZeros, "Data", [](const Ctx &c) -> V { return c.date; }),
        rec::field<Ctx>(66, 10, CnabFormat::DdmmyyyySlash, "Data", [](const Ctx &c) -> V { return c.date; }),
        rec::field<Ctx>(76, 6, CnabFormat::Hhmmss, "Data", [](const Ctx &c) -> V { return c.date; }),
        rec::zeros<Ctx>(82, 3),
        rec::blank<Ctx>(85, 316),
    });
    return r;
}

TEST(CnabRecord, WritesEveryFormat)
{
    Ctx c;
    c.text = u"ação"_qs;
    c.integer = 42;
    c.amount = 12345;          // 1.2345: 123.45 cents, half to even gives 123
    c.date = 45351.75;         // 29/02/2024 18:00:00
    const QString expected = u"AB"_qs + u"0ACAO"_qs + u"ACAO "_qs + u" ACAO"_qs + u"ACAO0"_qs + u"ação "_qs
                             + u"0042"_qs + u"000123"_qs + u"290224"_qs + u"290224"_qs + u"29022024"_qs
                             + u"29022024"_qs + u"29/02/2024"_qs + u"180000"_qs + u"000"_qs + QString(316, u' ');
    EXPECT_EQ(sample().write(c), expected);
}

TEST(CnabRecord, NoDateWritesTheDayZeroOrZeros)
{
    Ctx c;
    const QString line = sample().write(c);
    EXPECT_EQ(line.mid(37, 6), u"301299"_qs);
    EXPECT_EQ(line.mid(43, 6), u"000000"_qs);
    EXPECT_EQ(line.mid(49, 8), u"30121899"_qs);
    EXPECT_EQ(line.mid(57, 8), u"00000000"_qs);
}

// A number some lines leave blank (no value), and a date whose absence the bank writes as nines.
TEST(CnabRecord, NumberOrBlankAndDdmmyyOrNines)
{
    struct Optional
    {
        bool has = false;
        std::int64_t value = 0;
        orv::DateTime date = 0;
    };
    static const Record<Optional> r("opcionais", 10, {
        rec::field<Optional>(1, 4, CnabFormat::NumberOrBlank, "Dias", [](const Optional &o) -> V {
            return o.has ? V(o.value) : V();
        }),
        rec::field<Optional>(5, 6, CnabFormat::DdmmyyOrNines, "Data", [](const Optional &o) -> V { return o.date; }),
    });
    EXPECT_EQ(r.write({}), u"    999999"_qs);
    EXPECT_EQ(r.write({true, 15, 45351}), u"0015290224"_qs);
    EXPECT_EQ(failure([&] { r.write({true, 12345, 0}); }), u"O valor 12345 do campo Dias não cabe em 4 posições"_qs);
}

TEST(CnabRecord, CentsRoundHalfToEven)
{
    const struct
    {
        orv::Currency amount;
        const char *cents;
    } cases[] = {{1250, "000012"}, {1350, "000014"}, {1251, "000013"}, {99999900, "999999"}};
    for (const auto &k : cases) {
        Ctx c;
        c.amount = k.amount;
        EXPECT_EQ(sample().write(c).mid(31, 6), QLatin1String(k.cents)) << k.amount;
    }
}

TEST(CnabRecord, AValueThatDoesNotFitNamesItsField)
{
    Ctx c;
    c.integer = 12345;
    EXPECT_EQ(failure([&] { sample().write(c); }), u"O valor 12345 do campo Inteiro não cabe em 4 posições"_qs);
    c.integer = 0;
    c.amount = 100000000;   // 10000.00: 1000000 cents in 6 digits
    EXPECT_EQ(failure([&] { sample().write(c); }), u"O valor 1000000 do campo Valor não cabe em 6 posições"_qs);
}

// Integers of every length in fields of every width up to nineteen, in each number format:
// right-aligned with zeros, or refused when they have more digits than the field has places;
// their last digits (a count that runs on past its field); left-aligned with blanks, or
// refused. A negative one has no digits in any of them.
TEST(CnabRecord, IntegersOfEveryLengthInEveryWidth)
{
    struct Numero
    {
        std::int64_t value;
    };
    std::vector<std::int64_t> values{0, std::numeric_limits<std::int64_t>::max()};
    for (std::int64_t p = 1; p <= std::numeric_limits<std::int64_t>::max() / 10; p *= 10)
        values.insert(values.end(), {p - 1, p, 10 * p - 1, 7 * p + 3 * (p / 10)});
    const QString naoCabe = u"O valor %1 do campo Numero não cabe em %2 posições"_qs;
    for (const CnabFormat formato : {CnabFormat::Number, CnabFormat::NumberLastDigits, CnabFormat::NumberLeftSpace}) {
        for (int width = 1; width <= 19; ++width) {
            const Record<Numero> r("numero", width + 1, {
                rec::field<Numero>(1, width, formato, "Numero", [](const Numero &n) -> V { return n.value; }),
                rec::lit<Numero>(width + 1, "|"),
            });
            const std::string onde = " in " + std::to_string(width) + ", format " + std::to_string(int(formato));
            for (const std::int64_t v : values) {
                const QString digits = QString::number(v);
                const bool cabe = digits.size() <= width;
                if (formato == CnabFormat::NumberLastDigits)
                    EXPECT_EQ(r.write({v}), digits.right(width).rightJustified(width, u'0') + u'|') << v << onde;
                else if (!cabe)
                    EXPECT_EQ(failure([&] { r.write({v}); }), naoCabe.arg(digits).arg(width)) << v << onde;
                else if (formato == CnabFormat::Number)
                    EXPECT_EQ(r.write({v}), digits.rightJustified(width, u'0') + u'|') << v << onde;
                else
                    EXPECT_EQ(r.write({v}), digits.leftJustified(width, u' ') + u'|') << v << onde;
            }
            for (const std::int64_t v : {std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()})
                EXPECT_EQ(failure([&] { r.write({v}); }),
                          u"O valor %1 do campo Numero é negativo; o arquivo só aceita valores positivos ou zero"_qs.arg(v))
                    << v << onde;
        }
    }
}

// A text given as the digits of another or as parts to join is written as the text
// ExtrairDigitos or the joined string would be, in every text format.
TEST(CnabRecord, DigitsOfAndJoinedTextsAreWrittenAsTheTextsTheyMake)
{
    struct Partes
    {
        QString documento;
        QString rua;
        QString numero;
        QString complemento;
    };
    static const Record<Partes> r("partes", 240, {
        rec::field<Partes>(1, 16, CnabFormat::Number, "Documento", [](const Partes &p) -> V { return V::digitsOf(p.documento); }),
        rec::field<Partes>(17, 6, CnabFormat::Number, "Documento", [](const Partes &p) -> V { return V::digitsOf(p.documento); }),
        rec::field<Partes>(23, 30, CnabFormat::Text, "Endereco", [](const Partes &p) -> V {
            return V::joined(u' ', p.rua, p.numero, p.complemento);
        }),
        rec::field<Partes>(53, 12, CnabFormat::RightSpace, "Endereco", [](const Partes &p) -> V {
            return V::joined(u' ', p.rua, p.numero, p.complemento);
        }),
        rec::field<Partes>(65, 14, CnabFormat::Padded, "Endereco", [](const Partes &p) -> V {
            return V::joined(u'-', p.rua, p.numero);
        }),
        rec::field<Partes>(79, 4, CnabFormat::AsStored, "Numero", [](const Partes &p) -> V { return V::digitsOf(p.numero); }),
        rec::blank<Partes>(83, 158),
    });
    const QString tail(158, u' ');
    EXPECT_EQ(r.write({u"12.345.678/0001-90"_qs, u"Rua São João"_qs, u"12a34"_qs, u"apto 5"_qs}),
              u"0012345678000190"_qs + u"000190"_qs + u"RUA SAO JOAO 12A34 APTO 5     "_qs + u"12A34 APTO 5"_qs
                  + u"Rua São João-1"_qs + u"1234"_qs + tail);
    // No digits at all is an empty text; a blank part at an end is trimmed with the rest.
    EXPECT_EQ(r.write({u"abc"_qs, u" Rua"_qs, u"9876"_qs, QString()}),
              u"0000000000000000"_qs + u"000000"_qs + u"RUA 9876                      "_qs + u"    RUA 9876"_qs
                  + u" Rua-9876     "_qs + u"9876"_qs + tail);
}

// The digits of a text, in each format that writes texts and in widths wider and narrower than
// they are, are written as ExtrairDigitos's text would be.
TEST(CnabRecord, DigitsOfInEveryTextFormatAndWidth)
{
    struct Texto
    {
        QString texto;
        bool soDigitos;
    };
    for (const CnabFormat formato : {CnabFormat::Number, CnabFormat::NumberOrBlank, CnabFormat::NumberLastDigits,
                                     CnabFormat::NumberLeftSpace, CnabFormat::Text, CnabFormat::RightSpace,
                                     CnabFormat::LeftZero}) {
        for (const int largura : {1, 4, 11, 16}) {
            const Record<Texto> r("digitos", 40, {
                rec::field<Texto>(1, largura, formato, "Documento", [](const Texto &t) -> V {
                    return t.soDigitos ? V(ExtrairDigitos(t.texto)) : V::digitsOf(t.texto);
                }),
                rec::blank<Texto>(largura + 1, 40 - largura),
            });
            for (const QString &texto : {u"12.345.678/0001-90"_qs, u" 0012-3 "_qs, u"abc"_qs, QString(), u"98765"_qs}) {
                EXPECT_EQ(r.write({texto, false}), r.write({texto, true}))
                    << qPrintable(texto) << " in " << largura << ", format " << static_cast<int>(formato);
            }
        }
    }
}

// Values a file has no digits for are refused, each with what is wrong with it.
TEST(CnabRecord, NegativeValuesAndDatesOutsideTheYearsFail)
{
    Ctx c;
    c.integer = -1;
    EXPECT_EQ(failure([&] { sample().write(c); }),
              u"O valor -1 do campo Inteiro é negativo; o arquivo só aceita valores positivos ou zero"_qs);
    c.integer = 0;
    c.amount = -15000;   // -1.50
    EXPECT_EQ(failure([&] { sample().write(c); }),
              u"O valor -1,50 do campo Valor é negativo; o arquivo só aceita valores positivos ou zero"_qs);
    c.amount = 0;
    for (orv::DateTime date : {-700000.0, 3000000.0, std::numeric_limits<double>::quiet_NaN()}) {
        c.date = date;
        EXPECT_EQ(failure([&] { sample().write(c); }),
                  u"A data do campo Data está fora do intervalo de 01/01/0001 a 31/12/9999"_qs)
            << date;
    }
    c.date = 2958465;   // 31/12/9999, the last day a file can hold
    EXPECT_EQ(sample().write(c).mid(49, 8), u"31129999"_qs);
}

// What the banks write beyond the common formats: a short record of the bank's own length,
// a literal with a letter outside ASCII, dates year first, a stored code of a fixed width.
TEST(CnabRecord, OtherLengthsLiteralsDatesAndStoredCodes)
{
    static const Record<Ctx> curto("curto", 39, {
        rec::lit<Ctx>(1, "01REMESSA01COBRANÇA"),
        rec::field<Ctx>(20, 8, CnabFormat::Yyyymmdd, "Data", [](const Ctx &c) -> V { return c.date; }),
        rec::field<Ctx>(28, 8, CnabFormat::YyyymmddOrZeros, "Data", [](const Ctx &c) -> V { return c.date; }),
        rec::field<Ctx>(36, 2, CnabFormat::AsStored, "Codigo", [](const Ctx &c) -> V { return c.text; }),
        rec::blank<Ctx>(38, 2),
    });
    Ctx c;
    c.date = 45351;   // 29/02/2024
    c.text = u"A1"_qs;
    EXPECT_EQ(curto.length(), 39);
    EXPECT_EQ(curto.write(c), u"01REMESSA01COBRANÇA"_qs + u"20240229"_qs + u"20240229"_qs + u"A1"_qs + u"  "_qs);
    c.date = 0;
    EXPECT_EQ(curto.write(c).mid(19, 16), u"18991230"_qs + u"00000000"_qs);
    for (const QString &code : {u"A"_qs, u"A12"_qs, QString()}) {
        c.text = code;
        EXPECT_EQ(failure([&] { curto.write(c); }),
                  QStringLiteral("O valor \"%1\" do campo Codigo deve ter exatamente 2 posições").arg(code));
    }
    EXPECT_EQ(failure([] { Record<Ctx>("curto", 39, {rec::blank<Ctx>(1, 40)}); }),
              u"Layout de registro curto inválido: o registro tem 40 posições em vez de 39"_qs);
}

// The formats that write a text as it stands (a stored code, a PIX key) take no character that
// would end the record or that Windows-1252 has no byte for: refused, naming the field, where the
// formats that clean a text write a space. What the file's code page holds stays as it is.
TEST(CnabRecord, ATextWrittenAsItStandsHoldsOnlyWhatAFileCan)
{
    // The text's first two characters are the code, the rest the key.
    static const Record<Ctx> r("guardado", 40, {
        rec::field<Ctx>(1, 2, CnabFormat::AsStored, "Codigo", [](const Ctx &c) -> V { return c.text.left(2); }),
        rec::field<Ctx>(3, 6, CnabFormat::Padded, "Chave", [](const Ctx &c) -> V { return c.text.mid(2); }),
        rec::blank<Ctx>(9, 32),
    });
    const auto escrever = [](const QString &codigo, const QString &chave) {
        Ctx c;
        c.text = codigo + chave;
        return failure([&] { r.write(c); });
    };
    for (const QString &texto : {u"A1"_qs, u"\u00C7\u20AC"_qs, u"?\u00AA"_qs, u"\u00FF\u0178"_qs}) {
        Ctx c;
        c.text = texto + texto;
        EXPECT_EQ(r.write(c).left(8), texto + texto + u"    "_qs) << qPrintable(texto);
    }
    const QString mensagem = u"O campo %1 tem um caractere que o arquivo não pode conter: U+%2"_qs;
    const char16_t recusados[] = {u'\n', u'\r', 0x1A, u'\t', 0x00, 0x7F, 0x85, 0x81, 0x03A9, 0x0100, 0xD83D};
    for (const char16_t ch : recusados) {
        const QString c(1, QChar(ch));
        const QString codigo = QStringLiteral("%1").arg(static_cast<int>(ch), 4, 16, QLatin1Char('0')).toUpper();
        EXPECT_EQ(escrever(c + u"1", u"k"_qs), mensagem.arg(u"Codigo", codigo));
        EXPECT_EQ(escrever(u"1" + c, u"k"_qs), mensagem.arg(u"Codigo", codigo));
        EXPECT_EQ(escrever(u"A1"_qs, c), mensagem.arg(u"Chave", codigo));
        EXPECT_EQ(escrever(u"A1"_qs, u"ab" + c + u"c"), mensagem.arg(u"Chave", codigo));
    }
    // A name, through the formats that clean a text, gets a space for them.
    static const Record<Ctx> nome("nome", 40, {
        rec::field<Ctx>(1, 4, CnabFormat::Text, "Nome", [](const Ctx &c) -> V { return QString(u"n" + c.text + u"n"); }),
        rec::blank<Ctx>(5, 36),
    });
    for (const char16_t ch : recusados) {
        Ctx c;
        c.text = QString(1, QChar(ch));
        EXPECT_EQ(nome.write(c).left(4), u"N N "_qs) << static_cast<int>(ch);
    }
}

TEST(CnabRecord, RefusesAWrongLayout)
{
    using Field = rec::Field<Ctx>;
    const struct
    {
        const char *why;
        std::initializer_list<Field> fields;
        const char *message;
    } cases[] = {
        {"gap", {rec::lit<Ctx>(1, "A"), rec::blank<Ctx>(3, 398)},
         "Layout de registro ruim inválido: o campo brancos começa na posição 3 e deveria começar na 2"},
        {"overlap", {rec::blank<Ctx>(1, 10), rec::zeros<Ctx>(10, 391)},
         "Layout de registro ruim inválido: o campo zeros começa na posição 10 e deveria começar na 11"},
        {"length", {rec::blank<Ctx>(1, 399)},
         "Layout de registro ruim inválido: o registro tem 399 posições em vez de 240 ou 400"},
        {"date width",
         {rec::field<Ctx>(1, 5, CnabFormat::Ddmmyy, "Data", nullptr), rec::blank<Ctx>(6, 235)},
         "Layout de registro ruim inválido: o campo Data tem 5 posições e seu formato escreve 6"},
    };
    for (const auto &k : cases)
        EXPECT_EQ(failure([&] { Record<Ctx>("ruim", k.fields); }), QString::fromUtf8(k.message)) << k.why;
    EXPECT_EQ(failure([] { Record<Ctx>("bom", {rec::blank<Ctx>(1, 240)}); }), QString());
}

// A line written with the last line of its payee takes that line's payee fields only while the
// payee is the same; a payee whose field fails is not kept, and fails again on its next line.
TEST(CnabRecord, PayeeFieldsKeptPerPayee)
{
    struct Cedente
    {
        std::int64_t conta;
    };
    struct Linha
    {
        const Cedente *cedente;
        std::int64_t titulo;
    };
    static const Record<Linha> r("cedentes", 10, {
        rec::field<Linha>(1, 2, CnabFormat::Number, "Titulo", [](const Linha &l) -> V { return l.titulo; }),
        rec::payee<Linha>(3, 4, CnabFormat::Number, "Conta", [](const Linha &l) -> V { return l.cedente->conta; }),
        rec::lit<Linha>(7, "WXYZ"),
    });
    const Cedente a{12}, b{345}, grande{12345};
    const struct
    {
        const Cedente *cedente;
        std::int64_t titulo;
        const char16_t *esperado;   // the line, or the failure's message
    } linhas[] = {
        {&a, 1, u"010012WXYZ"},
        {&a, 2, u"020012WXYZ"},
        {&b, 3, u"030345WXYZ"},
        {&a, 4, u"040012WXYZ"},
        {&grande, 5, u"O valor 12345 do campo Conta não cabe em 4 posições"},
        {&grande, 6, u"O valor 12345 do campo Conta não cabe em 4 posições"},
        // A new payee's line is written in its fields' order: the title's field fails first.
        {&b, 100, u"O valor 100 do campo Titulo não cabe em 2 posições"},
        {&b, 7, u"070345WXYZ"},
        {&b, 100, u"O valor 100 do campo Titulo não cabe em 2 posições"},
        {&a, 8, u"080012WXYZ"},
    };
    Record<Linha>::PayeeLine kept;
    for (const auto &k : linhas) {
        const Linha l{k.cedente, k.titulo};
        const QString esperado = QString::fromUtf16(k.esperado);
        QString escrita;
        const QString erro = failure([&] { escrita = r.write(l, k.cedente, kept); });
        EXPECT_EQ(erro.isEmpty() ? escrita : erro, esperado) << k.titulo;
        if (erro.isEmpty()) {
            EXPECT_EQ(escrita, r.write(l)) << k.titulo;
        }
    }

    // A line kept for another record of the same length is not this record's.
    static const Record<Linha> outro("outro", 10, {
        rec::payee<Linha>(1, 4, CnabFormat::Number, "Conta", [](const Linha &l) -> V { return l.cedente->conta; }),
        rec::field<Linha>(5, 2, CnabFormat::Number, "Titulo", [](const Linha &l) -> V { return l.titulo; }),
        rec::lit<Linha>(7, "ABCD"),
    });
    EXPECT_EQ(outro.write({&a, 9}, &a, kept), u"001209ABCD"_qs);
    EXPECT_EQ(r.write({&a, 9}, &a, kept), u"090012WXYZ"_qs);
}

} // namespace
