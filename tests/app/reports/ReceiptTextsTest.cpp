/*
 * Pins the short texts a receipt prints to worked values: the protocol code with its check digits,
 * the authentication, wrapped notes, copy labels, routes and masked CNPJ/CPF numbers. Each case
 * hands plain values to a function and compares the result, with no database or dialog involved.
 * The cases share no state, so they can run in any order.
 */
#include "app/data/CnpjCpf.h"
#include "app/reports/ProtocolCode.h"
#include "app/reports/ReceiptTexts.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ProtocolCode, SixDigitsAndTwoModulo11Digits)
{
    // The check digits weigh the digits 2, 3, 4... from the right; each is 11 minus the sum modulo
    // 11, and 10 or 11 becomes 0. For 5: 5*2 = 10 gives 1, then 1*2 + 5*3 = 17 leaves 6 and gives
    // 5, hence 15. For 123 the second sum is 34, which leaves 1, so that digit is 0.
    const struct {
        int number;
        const char *code;
    } cases[] = {
        {1, "000001-91"},
        {123, "000123-60"},
        {1234567, "234567-60"},   // the last six digits
        {5, "000005-15"},
        {100000, "100000-46"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrintedProtocolCode(c.number), QString::fromLatin1(c.code)) << c.number;
    EXPECT_EQ(BuildProtocolCode("123"), "00012360");
}

TEST(ReceiptTexts, AuthenticationIsTheLowerCaseDigestInGroupsOfFour)
{
    // MD5("1") = c4ca4238a0b923820dcc509a6f75849b, MD5("10") = d3d9446802a44259755d38e6d163e820
    EXPECT_EQ(ReceiptAuthentication(1), "c4ca-4238-a0b9-2382 0dcc-509a-6f75-849b");
    EXPECT_EQ(ReceiptAuthentication(10), "d3d9-4468-02a4-4259 755d-38e6-d163-e820");
    // 32 digits in eight groups need seven separators: six hyphens and the space in the middle.
    EXPECT_EQ(ReceiptAuthentication(10).size(), 39);
}

TEST(ReceiptTexts, NotesWrapAt128AfterTheLastBreakCharacter)
{
    // With no break character the text is cut hard: 128 + 128 + 44 = 300.
    const QString unbroken(300, QLatin1Char('x'));
    const QStringList lines = WrapObservationLines(unbroken);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 128);
    EXPECT_EQ(lines[1].size(), 128);
    EXPECT_EQ(lines[2].size(), 44);

    // A hyphen at position 60 (1-based) and nothing after it up to 128: 59 characters, the
    // hyphen is not printed.
    const QString hyphen = QString(59, QLatin1Char('a')) + QLatin1Char('-') + QString(100, QLatin1Char('b'));
    EXPECT_EQ(WrapObservationLines(hyphen), (QStringList{QString(59, 'a'), QString(100, 'b')}));

    // The last of several breaks; a break at position 1 does not count.
    const QString words = QStringLiteral("/") + QString(70, 'c') + QStringLiteral(" ") + QString(30, 'd') + QStringLiteral("/")
                          + QString(40, 'e');
    // The slash at position 103 is the last break within 128, so line one keeps 102 characters,
    // its earlier breaks included.
    EXPECT_EQ(WrapObservationLines(words), (QStringList{"/" + QString(70, 'c') + " " + QString(30, 'd'), QString(40, 'e')}));

    // CRLF and a bare LF both end a line, and the empty line between them is dropped.
    EXPECT_EQ(WrapObservationLines("primeira\r\n\r\nterceira\nquarta"), (QStringList{"primeira", "terceira", "quarta"}));
}

TEST(ReceiptTexts, CopyLabelsAndRoutes)
{
    EXPECT_EQ(CopyLabel(1, false), "1ºVIA-CLIENTE");
    EXPECT_EQ(CopyLabel(2, false), "2ºVIA-ARQUIVO");
    EXPECT_EQ(CopyLabel(1, true), "1ºVia-CLIENTE");
    EXPECT_EQ(CopyLabel(2, true), "2ºVia-ARQUIVO");
    const QStringList routes{"Centro", "Norte", "Sul"};
    // The separator follows every route, the last one included.
    EXPECT_EQ(RoutesText(routes, false), "Centro\rNorte\rSul\r");
    EXPECT_EQ(RoutesText(routes, true), "Centro/Norte/Sul/");
}

TEST(ReceiptTexts, CnpjAndCpfLaidIntoTheirMasks)
{
    // Kind 1 fills the CPF mask and kind 2 the CNPJ mask. Missing digits leave blanks, digits past
    // the eleventh are cut from a CPF, and text without digits gives an empty string instead of an
    // empty mask. Kind 3 passes through unchanged.
    const struct {
        const char *stored;
        int kind;
        const char *shown;
    } cases[] = {
        {"04712358000106", 2, "04.712.358/0001-06"},
        {"08.417.526/0001-83", 2, "08.417.526/0001-83"},
        {"28461593006", 1, "284.615.930-06"},
        {"284", 1, "284.   .   -  "},
        {"284615930069999", 1, "284.615.930-06"},
        {"ISENTO 123", 3, "ISENTO 123"},
        {"", 2, ""},
        {"sem dígitos", 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CnpjCpf::DisplayText(QString::fromUtf8(c.stored), c.kind), QString::fromUtf8(c.shown)) << c.stored;
}

} // namespace
