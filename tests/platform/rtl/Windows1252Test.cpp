#include "platform/rtl/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, MapsTheBytesThatDifferFromLatin1)
{
    struct Case { unsigned char byte; char16_t unicode; };
    const Case cases[] = {
        {0x80, 0x20AC}, // euro sign
        {0x8A, 0x0160}, // S caron
        {0x93, 0x201C}, // left double quotation mark
        {0x96, 0x2013}, // en dash
        {0x9F, 0x0178}, // Y diaeresis
        {0xC7, 0x00C7}, // C cedilla: Latin-1 range is identical
        {0xE3, 0x00E3}, // a tilde
        {0x41, 0x0041},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(orv::fromWindows1252(c.byte).unicode(), c.unicode) << int(c.byte);
        EXPECT_EQ(static_cast<unsigned char>(orv::toWindows1252(QChar(c.unicode))), c.byte) << int(c.byte);
    }
}

TEST(Windows1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(orv::toWindows1252(orv::fromWindows1252(all)), all);
}

TEST(Windows1252, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(orv::toWindows1252(u"Ação €"), QByteArray("A\xE7\xE3o \x80"));
    EXPECT_EQ(orv::toWindows1252(u"\u4E2D-\u0394"), QByteArray("?-?"));
    // A character outside the basic plane is one character, hence one '?'.
    EXPECT_EQ(orv::toWindows1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
}
