#include "boleto/core/FieldFormatter.h"

#include "tests/boleto/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FormatCase
{
    QString text;
    int width;
    bool left;
    char16_t fill;
    QString expected;
};

TEST(FieldFormatter, FormatarCampo)
{
    const FormatCase cases[] = {
        {u"12345"_qs, 3, false, u'0', u"345"_qs},     // a longer number keeps its last digits
        {u"12345"_qs, 3, true, u'0', u"123"_qs},
        {u"1"_qs, 3, false, u'0', u"001"_qs},
        {u"ab"_qs, 4, true, u' ', u"AB  "_qs},
        {u"São João"_qs, 10, true, u' ', u"SAO JOAO  "_qs},
        {u" àçÊõü ÑÍ? "_qs, 14, true, u' ', u"ACEOU NI      "_qs},
        {u"7"_qs, 3, false, u'*', u"  7"_qs},         // a fill that is no letter or digit is a space
        {u"7"_qs, 3, false, u'x', u"XX7"_qs},         // a letter fill is upper-cased
        {u""_qs, 4, false, u'0', u"0000"_qs},
        {u"abc"_qs, 0, true, u' ', u""_qs},
        {u"\tA\tB\r\n"_qs, 4, true, u' ', u"A B "_qs},  // control characters trimmed, inner ones blanked
        // DEL, the C1 controls and the no-break space are trimmed as the blanks and C0 are: a code
        // ending in one keeps its first digit.
        {u"12345678\u00A0  "_qs, 8, false, u'0', u"12345678"_qs},
        {u"1234567\u007F"_qs, 8, false, u'0', u"01234567"_qs},
        {u"\u0085ab\u009F\u00A0"_qs, 4, true, u' ', u"AB  "_qs},
        {u"\u00A0a\u00A0b\u0085"_qs, 4, true, u' ', u"A B "_qs},
        {u"ØÆ€x"_qs, 4, true, u' ', u"   X"_qs},
        {u"a~{}|"_qs, 5, true, u' ', u"A~{}|"_qs},
        {u"ÿ"_qs, 1, true, u' ', u" "_qs},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(FormatarCampo(c.text, c.width, c.left, QChar(c.fill)), c.expected) << c.text.toStdString();
}

TEST(FieldFormatter, AccentedTextBeforeTheQuestionMarkKeepsItsSpace)
{
    // Trimmed first, then folded: the final "?" becomes a space before the padding.
    EXPECT_EQ(FormatarCampo(u" José da Conceição? "_qs, 20, true, u' '), u"JOSE DA CONCEICAO   "_qs);
}

// Long texts go through several characters a step: each character must come out as it does
// alone, whatever its place in the text, for every UTF-16 unit, both alignments, with texts
// cut to the field's width.
TEST(FieldFormatter, ALongTextMapsEachCharacterAsAShortOneDoes)
{
    const QString around = u"aZ9?~ {éx"_qs;
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const QChar c(static_cast<char16_t>(unit));
        // A lone character's field: a blank or control character is trimmed, leaving the fill.
        const QString alone = FormatarCampo(QString(c), 1, true, u' ');
        QString text = u"x"_qs;
        QString expected = u"X"_qs;
        for (int i = 0; i < 21; ++i) {
            // The character in every place of a run, and once among others.
            const QChar other = around[(unit + i) % around.size()];
            const bool same = i < 10 || i == 10 + unit % 11;
            text += same ? c : other;
            expected += same ? alone : FormatarCampo(QString(other), 1, true, u' ');
        }
        text += u'y';
        expected += u'Y';
        ASSERT_EQ(FormatarCampo(text, 23, true, u' '), expected) << unit;
        ASSERT_EQ(FormatarCampo(text, 26, false, u'0'), u"000"_qs + expected) << unit;
        ASSERT_EQ(FormatarCampo(text, 17, true, u'0'), expected.left(17)) << unit;
        ASSERT_EQ(FormatarCampo(text, 9, false, u' '), expected.right(9)) << unit;
    }
}

TEST(FieldFormatter, PreencherDireitaKeepsCase)
{
    EXPECT_EQ(PreencherDireita(u"ABCDEF"_qs, 4, u' '), u"ABCD"_qs);
    EXPECT_EQ(PreencherDireita(u"AB"_qs, 4, u'0'), u"AB00"_qs);
    EXPECT_EQ(PreencherDireita(u"ção"_qs, 4, u' '), u"ção "_qs);
    EXPECT_EQ(PreencherDireita(u"ab"_qs, 0, u' '), QString());
}

TEST(FieldFormatter, ExtrairDigitosAndDiasEntreDatas)
{
    EXPECT_EQ(ExtrairDigitos(u"12.345.678/0001-90"_qs), u"12345678000190"_qs);
    EXPECT_EQ(ExtrairDigitos(u"abc"_qs), QString());
    EXPECT_EQ(ExtrairDigitos(u"0057"_qs), u"0057"_qs);
    EXPECT_EQ(ExtrairDigitos(u"1²3"_qs), u"13"_qs);   // a digit of another script is no digit here
    EXPECT_EQ(DiasEntreDatas(45361.9, "DataProtesto", 45351.0, "DataVencimento"), 10);
    EXPECT_EQ(DiasEntreDatas(45351.0, "DataProtesto", 45361.5, "DataVencimento"), -10);   // truncated toward zero
    // The first and last dates a file can hold are far apart, but not beyond an int.
    EXPECT_EQ(DiasEntreDatas(2958465, "DataProtesto", -693593, "DataVencimento"), 3652058);

    // A date of no year 1 to 9999 (or no number) is named before it is made an integer.
    const QString fora = u"A data do campo %1 está fora do intervalo de 01/01/0001 a 31/12/9999"_qs;
    for (const double data : {1e300, -1e300, 2958466.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(testsupport::failure([&] { DiasEntreDatas(data, "DataProtesto", 45351.0, "DataVencimento"); }),
                  fora.arg(u"DataProtesto"))
            << data;
        EXPECT_EQ(testsupport::failure([&] { DiasEntreDatas(45351.0, "DataBaixa", data, "DataVencimento"); }),
                  fora.arg(u"DataVencimento"))
            << data;
    }
}

} // namespace
