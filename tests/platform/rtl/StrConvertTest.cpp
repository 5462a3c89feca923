/*
 * Feeds tables of texts to the integer and floating-point parsers and compares the optional
 * results, so a refused text shows as an empty optional. The Def variants must fall back to the
 * given default, and the throwing variants must quote the refused text in their message.
 */
#include "platform/rtl/ConvertError.h"
#include "platform/rtl/StrConvert.h"

#include <gtest/gtest.h>

TEST(StrConvert, IntegersInDecimalAndHexadecimal)
{
    struct Case { const char16_t *text; std::optional<int> expected; };
    // Leading spaces pass but a trailing one does not. Hexadecimal covers the full 32 bits, so
    // $FFFFFFFF wraps to -1, while decimal 2147483648 is refused.
    const Case cases[] = {
        {u"42", 42}, {u"  42", 42}, {u"-12", -12}, {u"+7", 7},
        {u"$1F", 31}, {u"0x1F", 31}, {u"0X1f", 31}, {u"$FFFFFFFF", -1},
        {u"2147483647", 2147483647}, {u"-2147483648", -2147483647 - 1},
        {u"2147483648", std::nullopt}, {u"42 ", std::nullopt}, {u"1.000", std::nullopt},
        {u"", std::nullopt}, {u"abc", std::nullopt}, {u"True", std::nullopt}, {u"$", std::nullopt},
        {u"1e3", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orv::tryStrToInt(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(orv::strToIntDef(u"x", 9), 9);
    EXPECT_EQ(orv::strToIntDef(u"0x10", 9), 16);
    try {
        orv::strToInt(u"abc");
        ADD_FAILURE();
    } catch (const orv::ConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'abc' is not a valid integer value"));
    }
}

TEST(StrConvert, FloatsTakeTheCommaAsDecimalSeparator)
{
    struct Case { const char16_t *text; std::optional<double> expected; };
    // Unlike integers, floats accept spaces at both ends. A dot is refused even as a thousands
    // separator.
    const Case cases[] = {
        {u"1234,5", 1234.5}, {u" 2,5 ", 2.5}, {u"-1,5e2", -150.0}, {u",5", 0.5}, {u"7", 7.0},
        {u"1E-3", 0.001},
        {u"1.5", std::nullopt}, {u"1.234,5", std::nullopt}, {u"1,2,3", std::nullopt},
        {u"", std::nullopt}, {u"e5", std::nullopt}, {u"abc", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orv::tryStrToFloat(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(orv::strToFloatDef(u"x", 1.25), 1.25);
    try {
        orv::strToFloat(u"1.5");
        ADD_FAILURE();
    } catch (const orv::ConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'1.5' is not a valid floating point value"));
    }
}
