/*
 * Pins down two pure text conversions with tables of input and expected result: splitting a
 * Windows command line into arguments (with joining as its inverse), and mapping Windows program
 * and library names to Linux ones. No process is started and no file needs to exist.
 */
#include "platform/process/CommandLine.h"
#include "platform/process/PlatformFileName.h"

#include <gtest/gtest.h>

TEST(CommandLine, SplitsAsWindowsDoes)
{
    struct Case { const char16_t *line; QStringList expected; };
    // The first word follows its own rule: a closing quote ends it even without a blank, so x
    // after "prog with space" is already the next argument. In later words, three backslashes and
    // a quote give one backslash and a literal quote (n = 1). A blank line gives an empty list.
    const Case cases[] = {
        {u"prog a b", {u"prog"_qs, u"a"_qs, u"b"_qs}},
        {u"  prog \t a   ", {u"prog"_qs, u"a"_qs}},
        {u"\"C:\\Program Files\\Zaza\\Tolvex.exe\" \"a b\" c",
         {u"C:\\Program Files\\Zaza\\Tolvex.exe"_qs, u"a b"_qs, u"c"_qs}},
        {u"prog a\\\\b", {u"prog"_qs, u"a\\\\b"_qs}},               // backslashes alone stay
        {u"prog \"C:\\dir\\\\\" next", {u"prog"_qs, u"C:\\dir\\"_qs, u"next"_qs}},  // 2n before a quote: n
        {u"prog a\\\"b", {u"prog"_qs, u"a\"b"_qs}},                 // 2n+1: n and a quote
        {u"prog a\\\\\\\"b", {u"prog"_qs, u"a\\\"b"_qs}},
        {u"prog \"a\"\"b\"", {u"prog"_qs, u"a\"b"_qs}},             // third quote in a row is literal
        {u"prog \"\"\"\"", {u"prog"_qs, u"\""_qs}},
        {u"prog \"\" x", {u"prog"_qs, u""_qs, u"x"_qs}},            // an empty quoted argument counts
        {u"prog a\"b c\"d", {u"prog"_qs, u"ab cd"_qs}},
        {u"\"prog with space\"x y", {u"prog with space"_qs, u"x"_qs, u"y"_qs}},
        {u"prog\\\"x a", {u"prog\\\"x"_qs, u"a"_qs}},               // the program takes no escapes
        {u"regsvr32 /s \"/opt/zaza/OrvVoda.dll\"", {u"regsvr32"_qs, u"/s"_qs, u"/opt/zaza/OrvVoda.dll"_qs}},
        {u"", {}},
        {u"   ", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orv::splitCommandLine(QString::fromUtf16(c.line)), c.expected)
            << QString::fromUtf16(c.line).toStdString();
}

TEST(CommandLine, JoinedArgumentsSplitBackUnchanged)
{
    // The program name comes first and takes no escapes, so it may hold blanks but no quote. The
    // rest are hard to join: a quoted argument ending in a backslash needs it doubled, or it would
    // escape the closing quote.
    const QStringList args{u"/opt/My Programs/prog"_qs, u"plain"_qs, u""_qs, u"two words"_qs,
                           u"C:\\ends\\"_qs, u"say \"hi\""_qs, u"a\\\\\"b"_qs, u"tab\there"_qs};
    EXPECT_EQ(orv::splitCommandLine(orv::joinCommandLine(args)), args);
}

TEST(PlatformFileName, TurnsWindowsNamesIntoLinuxNames)
{
    struct Case { const char16_t *windows; const char16_t *linux; };
    // The extension matches in either case and counts only at the end of the last path part, so
    // the folder x.exe stays. The lib prefix goes after the directory, and a bare .exe is kept
    // because nothing would remain.
    const Case cases[] = {
        {u"Tolvex.exe", u"Tolvex"},
        {u"AUTO.EXE", u"AUTO"},
        {u"OrvVoda.dll", u"libOrvVoda.so"},
        {u"/opt/zaza/OrvVoda.dll", u"/opt/zaza/libOrvVoda.so"},
        {u"C:\\Zaza\\Skrivo.exe", u"C:\\Zaza\\Skrivo"},
        {u"Instaide.DLL", u"libInstaide.so"},
        {u"connection.ini", u"connection.ini"},
        {u"Zaza", u"Zaza"},
        {u".exe", u".exe"},
        {u"/opt/x.exe/file.txt", u"/opt/x.exe/file.txt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orv::platformFileName(QString::fromUtf16(c.windows)), QString::fromUtf16(c.linux));
}
