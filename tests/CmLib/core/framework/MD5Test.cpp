/*
 * Checks the MD5 functions against known digests, for text and for a buffer fed in pieces.
 * MD5String and MD5Buffer do the whole work in one call, while the context goes through MD5Init,
 * any number of MD5Update calls and MD5Final, in that order. MD5Print turns a digest into
 * upper-case hex.
 */
#include "CmLib/core/framework/MD5.h"

#include <gtest/gtest.h>

TEST(MD5, MatchesTheRfc1321TestSuiteInUpperCase)
{
    struct Case { const char *text; const char *digest; };
    // The 62-character text leaves no room for padding and length in its 64-byte block, and the 80
    // digits fill more than one block, so both need a second.
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MD5Print(MD5String(QString::fromLatin1(c.text))), QLatin1String(c.digest)) << c.text;
}

TEST(MD5, AccentedTextIsDigestedOneBytePerCharacter)
{
    // "ção" as the three Windows-1252 bytes E7 E3 6F, not as its UTF-8 form
    EXPECT_EQ(MD5Print(MD5String(QStringLiteral("ção"))), QStringLiteral("C2777DA38ABF00713D9A1D08F6340A6A"));
}

TEST(MD5, PiecesGiveTheSameDigestAsTheWhole)
{
    const QByteArray text("The quick brown fox jumps over the lazy dog, twice: the quick brown fox jumps");
    TMD5Context context;
    MD5Init(context);
    // The 77 bytes go in as eleven pieces of 7. The tenth, bytes 63 to 69, crosses the 64-byte
    // block boundary.
    for (qsizetype at = 0; at < text.size(); at += 7)
        MD5Update(context, text.constData() + at, std::uint32_t(std::min<qsizetype>(7, text.size() - at)));
    TMD5Digest pieces;
    MD5Final(context, pieces);
    EXPECT_EQ(pieces, MD5Buffer(text.constData(), std::uint32_t(text.size())));
    EXPECT_FALSE(context.hash.has_value());    // the final step clears the context
}
