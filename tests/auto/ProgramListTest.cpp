/*
 * Checks the reading of the server's program list and the rule for the file names it may give.
 * ParseProgramList takes each child of the root as one program, whatever its element is called,
 * and picks out nome, versao, executavel and url1 in whatever order they come. An unreadable reply
 * raises an exception, so it cannot pass for an empty list.
 */
#include "auto/ProgramList.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

TEST(ProgramList, ReadsTheFourElementsOfEveryProgramInOrder)
{
    // The root and the three programs have different element names, and codigo is an element the
    // result has no field for.
    const QByteArray reply = R"(<?xml version="1.0" encoding="UTF-8"?>
<qualquer>
  <sistema>
    <nome>Protocolo Digital</nome><versao>1.0.0.10</versao>
    <executavel>Zaza.exe</executavel><url1>http://s/zaza.gz</url1>
    <codigo>10</codigo>
  </sistema>
  <outro>
    <url1>http://s/zelk.gz</url1><executavel>Zelk.exe</executavel>
    <versao/><Nome>maiúsculas não contam</Nome>
  </outro>
  <terceiro><nome><!-- um comentário primeiro -->Web</nome><versao>2<b>x</b>.0</versao></terceiro>
</qualquer>)";
    const QList<ProgramListing> programs = ParseProgramList(reply);
    ASSERT_EQ(programs.size(), 3);
    EXPECT_EQ(programs[0].ModuleName, u"Protocolo Digital");
    EXPECT_EQ(programs[0].Version, u"1.0.0.10");
    EXPECT_EQ(programs[0].Executable, u"Zaza.exe");
    EXPECT_EQ(programs[0].Url, u"http://s/zaza.gz");
    // Missing and empty elements give empty fields; names are matched with their case.
    EXPECT_EQ(programs[1].ModuleName, u"");
    EXPECT_EQ(programs[1].Version, u"");
    EXPECT_EQ(programs[1].Executable, u"Zelk.exe");
    // Only the first child node counts, and only when it is text.
    EXPECT_EQ(programs[2].ModuleName, u"");
    // In 2<b>x</b>.0 the first node is the text "2"; "x" and ".0" are dropped.
    EXPECT_EQ(programs[2].Version, u"2");
}

TEST(ProgramList, EmptyListAndRepliesThatAreNotXml)
{
    // Well-formed with no programs in it: a valid answer, not an error.
    EXPECT_TRUE(ParseProgramList("<lista/>").isEmpty());
    // Mismatched tags, no markup at all, and a reply cut off. The last one holds a complete nome,
    // yet no partial list comes back.
    for (const char *reply : {"<html><body>erro</p></html>", "não é xml", "<lista><a><nome>x</nome>"}) {
        try {
            ParseProgramList(reply);
            ADD_FAILURE() << reply;
        } catch (const orv::Exception &e) {
            EXPECT_TRUE(e.message().startsWith(u"A lista de atualizações recebida do servidor não pôde ser lida"))
                << e.message().toStdString();
        }
    }
}

TEST(ProgramList, OnlyBareFileNamesMayBeWritten)
{
    // Backslash and drive colon are refused like the slash, though Linux allows both in a file
    // name; spaces and accented letters pass, a line break does not.
    const struct { const char *name; bool bare; } cases[] = {
        {"Zaza.exe", true}, {"serv_zelk", true}, {"nome com espaço.exe", true},
        {"", false}, {".", false}, {"..", false}, {"../Zaza", false}, {"/usr/bin/x", false},
        {"sub/x", false}, {"..\\x.exe", false}, {"C:x.exe", false}, {"a\nb", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsBareFileName(QString::fromUtf8(c.name)), c.bare) << c.name;
}
