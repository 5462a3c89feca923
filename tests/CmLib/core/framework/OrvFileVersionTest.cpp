/*
 * Pins down how a four-part version is read from a file, split from text and compared.
 * GetFileVersionText and ReadFileVersion agree on a stamped library but answer differently when
 * there is no stamp. SplitVersion turns text into the four integers, and the last test checks that
 * versions rank by number, from the leftmost part on.
 */
#include "OrvFileVersion.h"

#include <gtest/gtest.h>

TEST(OrvFileVersion, ReadsTheStampOrAnswersForAFileWithoutOne)
{
    EXPECT_EQ(GetFileVersionText(QStringLiteral(STAMPED_LIBRARY)), u"2.3.40.65535");
    EXPECT_EQ(ReadFileVersion(QStringLiteral(STAMPED_LIBRARY)), u"2.3.40.65535");
    // A library without a stamp and a missing path give the same answers, so neither reader's
    // result tells the two apart.
    for (const char *path : {PLAIN_LIBRARY, "/no/such/file"}) {
        EXPECT_EQ(GetFileVersionText(QString::fromLatin1(path)), u"0.0.0.0") << path;
        EXPECT_EQ(ReadFileVersion(QString::fromLatin1(path)), u"1.0.0.0") << path;
    }
}

TEST(OrvFileVersion, SplitsVersionTexts)
{
    // The last piece lands in the fourth slot however few dots there are, so "1.5" gives 1, 0, 0,
    // 5. With too many dots the fourth slot is 0, as is a piece that is empty or no number.
    struct Case { const char *text; std::array<int, 4> parts; };
    const Case cases[] = {
        {"1.0.0.9", {1, 0, 0, 9}},
        {"1.0.0.10", {1, 0, 0, 10}},
        {"1.5", {1, 0, 0, 5}},
        {"1.2.3", {1, 2, 0, 3}},
        {"1.2.3.4.5", {1, 2, 3, 0}},
        {"", {0, 0, 0, 0}},
        {"7", {0, 0, 0, 7}},
        {"a.2.b.4", {0, 2, 0, 4}},
        {"1..3.4", {1, 0, 3, 4}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitVersion(QString::fromLatin1(c.text)), c.parts) << c.text;
}

TEST(OrvFileVersion, ComparesTheFourNumbersInOrder)
{
    struct Case { const char *version; const char *than; bool newer; };
    const Case cases[] = {
        {"1.0.0.12", "1.0.0.11", true},
        {"1.0.0.11", "1.0.0.11", false},
        {"1.0.0.10", "1.0.0.9", true},    // not read as text: 10 is more than 9
        {"1.0.0.9", "1.0.0.10", false},
        {"1.0.1.0", "1.0.0.10", true},
        {"2.0.0.0", "1.9.9.9", true},
        {"1.0.0.10000", "1.0.0.9999", true},
        {"1.0.0.8", "0.0.0.0", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsNewerVersionText(QString::fromLatin1(c.version), QString::fromLatin1(c.than)), c.newer)
            << c.version << " vs " << c.than;
}
