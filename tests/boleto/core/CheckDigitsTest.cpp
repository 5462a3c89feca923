#include "boleto/core/BoletoError.h"
#include "boleto/core/CheckDigits.h"

#include "tests/boleto/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Mod10Case
{
    const char *digits;
    const char *expected;
};

TEST(CheckDigits, Modulo10)
{
    const Mod10Case cases[] = {
        {"261533", "4"},
        {"19", "0"},    // 9×2 = 18 adds 1 + 8, plus 1: 10
        {"5", "9"},     // 10 adds 1
        {"123", "0"},
        {"0", "0"},
        {"", "0"},
    };
    for (const Mod10Case &c : cases)
        EXPECT_EQ(CalcularModulo10(QString::fromLatin1(c.digits)), QLatin1String(c.expected)) << c.digits;
}

struct Mod11Case
{
    const char *digits;
    int base;
    bool remainder;
    bool zeroRule;
    const char *expected;
};

TEST(CheckDigits, Modulo11)
{
    const Mod11Case cases[] = {
        {"001", 9, false, true, "9"},
        {"237", 9, false, true, "2"},
        {"341", 9, false, true, "7"},    // S = 26, 11 - 4
        {"341", 9, true, false, "4"},
        {"104", 9, false, true, "0"},    // S mod 11 = 1
        {"104", 9, false, false, "10"},
        {"0", 9, false, true, "0"},      // S mod 11 = 0
        {"0", 9, false, false, "11"},
        {"11111111", 7, true, false, "10"},  // weights 2..7, 2, 3: S = 32
        {"11111111", 7, false, false, "1"},
        {"111", 2, true, false, "6"},        // a base of 2 weights every digit 2
        {"", 9, true, false, "0"},
        {"", 9, false, true, "0"},
        {"", 9, false, false, "11"},
    };
    for (const Mod11Case &c : cases)
        EXPECT_EQ(CalcularModulo11(QString::fromLatin1(c.digits), c.base, c.remainder, c.zeroRule),
                  QLatin1String(c.expected))
            << c.digits << " base " << c.base;
}

// A number summed in pieces, each given the place of its last digit, sums as the whole: the
// weights go on across the cut, whatever the base and wherever the cut falls.
TEST(CheckDigits, Modulo11SummedInPieces)
{
    const QString whole = QStringLiteral("0912345678901234567");
    for (int base : {2, 7, 9}) {
        for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
            const QStringView v(whole);
            const int pieces = SomaModulo11(v.left(cut), base, static_cast<int>(whole.size() - cut))
                               + SomaModulo11(v.mid(cut), base);
            EXPECT_EQ(pieces % 11, RestoModulo11(v, base)) << "base " << base << " cut " << cut;
        }
    }
    EXPECT_EQ(SomaModulo11(u"1111", 7, 4), 6 + 7 + 2 + 3);   // places 5 to 8 from the right
}

TEST(CheckDigits, NonDigitsFailWithTheConversionMessage)
{
    try {
        CalcularModulo10(QStringLiteral("12A4"));
        FAIL();
    } catch (const orv::BoletoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'A' is not a valid integer value"));
    }
    EXPECT_THROW(CalcularModulo11(QStringLiteral("1 2"), 9, false, true), orv::BoletoError);
}

} // namespace
