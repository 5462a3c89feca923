/*
 * Checks reading and changing INI files by the rules of the Windows private-profile functions,
 * where names match without regard to case. Each test works on a file in its own temporary folder,
 * mostly starting from raw bytes, and many compare the bytes afterwards, so comments, line ends
 * and encoding count as much as values. A write goes to the file at once, with no separate save
 * step. Text is Windows-1252 until something written does not fit it; from then on the file is
 * UTF-8.
 */
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "tests/support/FileSizeLimit.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath(QStringLiteral("test.ini")); }

    // The file is opened without text translation, so \r\n and single-byte accents arrive exactly
    // as given.
    void write(const QByteArray &bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The marker tells a file that is not there from an empty one.
    std::string read() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(IniFileTest, ReadsAsThePrivateProfileFunctionsDo)
{
    // The text mixes \r\n with bare \n and ends without a line break, and all three must be read.
    // The bytes e7, e3 and e1 are ç, ã and á in Windows-1252.
    write("; leading comment\r\n"
          "orphan=before any section\r\n"
          "[Database]\r\n"
          "  DATABASENAME = C:\\Dados\\ZAZA.FDB  \r\n"
          "user=SYSDBA\r\n"
          "Quoted = \"  spaced  \"\r\n"
          "Single='x'\r\n"
          "Hex=0x1F\r\n"
          "Dollar=$10\r\n"
          "Letters=abc\r\n"
          "Word=True\r\n"
          "Empty=\r\n"
          "Eq=a=b\r\n"
          "\r\n"
          "[ database ]\r\n"
          "user=second section of the same name is never read\r\n"
          "[Acentua\xe7\xe3o]\n"
          "Chave=Ol\xe1\n"
          "last=no line end");
    const orv::IniFile ini(path());
    EXPECT_EQ(ini.readString(u"DATABASE", u"databasename", QString()), QStringLiteral("C:\\Dados\\ZAZA.FDB"));
    EXPECT_EQ(ini.readString(u"Database", u"USER", QString()), QStringLiteral("SYSDBA"));
    EXPECT_EQ(ini.readString(u"Database", u"Quoted", QString()), QStringLiteral("  spaced  "));
    EXPECT_EQ(ini.readString(u"Database", u"Single", QString()), QStringLiteral("x"));
    EXPECT_EQ(ini.readString(u"Database", u"Eq", QString()), QStringLiteral("a=b"));
    // A key that exists with nothing after the = gives empty text, not the default. Read as an
    // integer further down, the same key does give the default.
    EXPECT_EQ(ini.readString(u"Database", u"Empty", QStringLiteral("dflt")), QString());
    EXPECT_EQ(ini.readString(u"Database", u"Missing", QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(ini.readString(u"Nowhere", u"user", QStringLiteral("dflt")), QStringLiteral("dflt"));
    // The line stands before any section header, so even an empty section name does not reach it.
    EXPECT_EQ(ini.readString(QString(), u"orphan", QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(ini.readString(u"Acentuação", u"chave", QString()), QStringLiteral("Olá"));
    EXPECT_EQ(ini.readString(u"ACENTUAÇÃO", u"last", QString()), QStringLiteral("no line end"));

    // Both 0x and $ mark hexadecimal: 0x1F is 31 and $10 is 16. Text that is no number gives the
    // default, 7.
    EXPECT_EQ(ini.readInteger(u"Database", u"Hex", 7), 31);
    EXPECT_EQ(ini.readInteger(u"Database", u"Dollar", 7), 16);
    EXPECT_EQ(ini.readInteger(u"Database", u"Letters", 7), 7);
    EXPECT_EQ(ini.readInteger(u"Database", u"Empty", 7), 7);
    EXPECT_TRUE(ini.readBool(u"Database", u"Word", true));    // "True" is no integer: the default
    EXPECT_FALSE(ini.readBool(u"Database", u"Word", false));
    // A bool is read as an integer, and 31 is not zero, so the answer is true against a default of
    // false.
    EXPECT_TRUE(ini.readBool(u"Database", u"Hex", false));

    // "[ database ]" names the same section once trimmed and compared without case, so it is not
    // listed again, and the keys below come from the first one alone.
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("Database"), QStringLiteral("Acentuação")}));
    EXPECT_EQ(ini.keys(u"database"),
              QStringList({QStringLiteral("DATABASENAME"), QStringLiteral("user"), QStringLiteral("Quoted"),
                           QStringLiteral("Single"), QStringLiteral("Hex"), QStringLiteral("Dollar"),
                           QStringLiteral("Letters"), QStringLiteral("Word"), QStringLiteral("Empty"),
                           QStringLiteral("Eq")}));
    EXPECT_TRUE(ini.valueExists(u"DATABASE", u"empty"));
    EXPECT_FALSE(ini.valueExists(u"Database", u"orphan"));
    EXPECT_TRUE(ini.sectionExists(u"acentuação"));
}

TEST_F(IniFileTest, ChangesOnlyTheLinesItMustTouch)
{
    write("; Zaza\r\n"
          "[Database]\r\n"
          "  DATABASENAME = old.fdb  \r\n"
          "Other = 1\r\n"
          "\r\n"
          "[Options]\n"
          "Flag=0");
    orv::IniFile ini(path());
    // The line is written anew without its blanks, but the key keeps the spelling of the file,
    // DATABASENAME, not the one passed in.
    ASSERT_TRUE(ini.writeString(u"database", u"databasename", QStringLiteral("novo.fdb")));
    // A new key goes after the last line with text in its section, ahead of the blank line before
    // [Options]. Both characters exist in Windows-1252, as e7 and 80, so the encoding stays.
    ASSERT_TRUE(ini.writeString(u"Database", u"NewKey", QStringLiteral("ç€")));
    // "Flag=0" had no line end and must get one first, or the new key would be joined to its
    // value. The bare \n after [Options] stays as it was.
    ASSERT_TRUE(ini.writeString(u"OPTIONS", u"Extra", QStringLiteral("C:\\x\\")));
    // An unknown section is added at the end of the file; the two writes after this one must find
    // it and not add it again.
    ASSERT_TRUE(ini.writeString(u"Novo", u"K", QStringLiteral("v")));
    ASSERT_TRUE(ini.writeInteger(u"Novo", u"N", -5));
    ASSERT_TRUE(ini.writeBool(u"Novo", u"B", true));

    EXPECT_EQ(read(), "; Zaza\r\n"
                      "[Database]\r\n"
                      "DATABASENAME=novo.fdb\r\n"
                      "Other = 1\r\n"
                      "NewKey=\xe7\x80\r\n"
                      "\r\n"
                      "[Options]\n"
                      "Flag=0\r\n"
                      "Extra=C:\\x\\\r\n"
                      "[Novo]\r\n"
                      "K=v\r\n"
                      "N=-5\r\n"
                      "B=1\r\n");
}

TEST_F(IniFileTest, DeletesKeysAndWholeSections)
{
    write("[A]\r\n"
          "k=1\r\n"
          "; note about A\r\n"
          "keep=2\r\n"
          "\r\n"
          "[B]\r\n"
          "x=1\r\n"
          "[C]\r\n"
          "y=2\r\n");
    orv::IniFile ini(path());
    ASSERT_TRUE(ini.deleteKey(u"a", u"K"));
    // Deleting a key or section that is not there succeeds and changes nothing.
    ASSERT_TRUE(ini.deleteKey(u"a", u"missing"));
    ASSERT_TRUE(ini.eraseSection(u"b"));
    ASSERT_TRUE(ini.eraseSection(u"nothing"));
    EXPECT_EQ(read(), "[A]\r\n"
                      "; note about A\r\n"
                      "keep=2\r\n"
                      "\r\n"
                      "[C]\r\n"
                      "y=2\r\n");
    // A section reaches to the next header, so its comment and blank line go with it.
    ASSERT_TRUE(ini.eraseSection(u"A"));
    EXPECT_EQ(read(), "[C]\r\n"
                      "y=2\r\n");
}

TEST_F(IniFileTest, CreatesAMissingFileButNotAMissingFolder)
{
    orv::IniFile ini(path());
    // Reading a file that does not exist is no error: values give their defaults and the section
    // list is empty.
    EXPECT_EQ(ini.readString(u"A", u"k", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_TRUE(ini.sections().isEmpty());
    ASSERT_TRUE(ini.writeString(u"A", u"k", QStringLiteral("plain")));
    EXPECT_EQ(read(), "[A]\r\nk=plain\r\n");

    // The folders on the way are not created, and the write answers false instead of throwing.
    orv::IniFile nowhere(dir.filePath(QStringLiteral("missing/folder/x.ini")));
    EXPECT_FALSE(nowhere.writeString(u"A", u"k", QStringLiteral("1")));
}

TEST_F(IniFileTest, AWriteThatDoesNotFitFailsAndKeepsTheFile)
{
    // A full disk must not leave a file cut short behind a write that answered true.
    write("[CONNECTION]\r\n"
          "DATABASENAME=orv.gdb\r\n");
    orv::IniFile ini(path());
    {
        // The limit is the present size, so the old content just fits. The new value has 23
        // characters in place of 7, which makes the file 16 bytes too long.
        const orv::test::FileSizeLimit full(rlim_t(read().size()));
        EXPECT_FALSE(ini.writeString(u"CONNECTION", u"DATABASENAME", QStringLiteral("servidor:/dados/orv.gdb")));
    }
    // The reason stays available from the object after the failed write.
    EXPECT_EQ(ini.errorString(), QStringLiteral("Não há espaço suficiente no disco."));
    EXPECT_EQ(read(), "[CONNECTION]\r\n"
                      "DATABASENAME=orv.gdb\r\n");
}

TEST_F(IniFileTest, LongValuesAreReadWhole)
{
    // The Windows functions cut a read at 2047 characters; a value cut that way would be
    // written back cut at the next save, so the whole value is read.
    const QString value = QString(3000, u'x') + u'y';
    orv::IniFile ini(path());
    ASSERT_TRUE(ini.writeString(u"A", u"k", value));
    // The closing y is character 3001, beyond the 2047 mark, so a value cut there could not
    // compare equal.
    EXPECT_EQ(ini.readString(u"A", u"k", QString()), value);
}

TEST_F(IniFileTest, EveryValueComesBackAsItWasWritten)
{
    // Reading trims and unquotes, so such values are written between quotes.
    write("[A]\r\n"
          "old=Ol\xe1\r\n");
    orv::IniFile ini(path());
    // The hard ones are those that already hold quotes: reading may take off only the pair that
    // writing added, so a lone quote and "quoted" must come back with theirs.
    const QString values[] = {
        QStringLiteral(" padded "), QStringLiteral("\tTab"), QStringLiteral("\"quoted\""), QStringLiteral("'single'"),
        QStringLiteral("\""), QStringLiteral("a \"b\" c"), QString(), QStringLiteral("a=b;c"), QStringLiteral("ç€"),
    };
    for (const QString &value : values) {
        ASSERT_TRUE(ini.writeString(u"A", u"k", value));
        // The default differs from all the values, so an empty one that came back as missing would
        // be noticed.
        EXPECT_EQ(ini.readString(u"A", u"k", QStringLiteral("default")), value) << value.toStdString();
    }
    ASSERT_TRUE(ini.writeString(u"A", u"k", QStringLiteral(" x ")));
    // After ten writes to k a single line for it remains. The old line still has its one-byte á,
    // as ç€ did not force a change of encoding.
    EXPECT_EQ(read(), "[A]\r\n"
                      "old=Ol\xe1\r\n"
                      "k=\" x \"\r\n");
}

TEST_F(IniFileTest, TextOutsideWindows1252TurnsTheFileIntoUtf8)
{
    // A database under a folder with such a name must not be stored as "?".
    write("; Zaza\r\n"
          "[CONNECTION]\r\n"
          "USER=Jos\xe9\r\n");
    orv::IniFile ini(path());
    // Ł, ź and the Greek letters have no code in Windows-1252, while ó has one.
    const QString folder = QStringLiteral("/dados/Łódź/Ωμέγα/orv.gdb");
    ASSERT_TRUE(ini.writeString(u"CONNECTION", u"DATABASENAME", folder));
    // A section name goes through the same encoding as a value.
    ASSERT_TRUE(ini.writeString(u"Ĳssel", u"K", QStringLiteral("v")));
    // The whole file is converted, not just the new line: the UTF-8 mark ef bb bf comes first, and
    // the é of José turns from e9 into c3 a9. The literal is split before the d because a hex
    // escape would take it as one more digit.
    EXPECT_EQ(read(), "\xef\xbb\xbf; Zaza\r\n"
                      "[CONNECTION]\r\n"
                      "USER=Jos\xc3\xa9\r\n"
                      "DATABASENAME=/dados/\xc5\x81\xc3\xb3" "d\xc5\xba/\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1/orv.gdb\r\n"
                      "[\xc4\xb2ssel]\r\n"
                      "K=v\r\n");
    EXPECT_EQ(ini.readString(u"connection", u"databasename", QString()), folder);
    EXPECT_EQ(ini.readString(u"CONNECTION", u"USER", QString()), QStringLiteral("José"));
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("CONNECTION"), QStringLiteral("Ĳssel")}));

    // Once UTF-8, always UTF-8: later values are written in it too.
    ASSERT_TRUE(ini.writeString(u"CONNECTION", u"USER", QStringLiteral("Zé")));
    EXPECT_EQ(ini.readString(u"CONNECTION", u"USER", QString()), QStringLiteral("Zé"));
    // Zé would fit Windows-1252 as the single byte e9, so finding c3 a9 shows that the file did
    // not go back.
    EXPECT_TRUE(read().find("USER=Z\xc3\xa9\r\n") != std::string::npos);
}

TEST_F(IniFileTest, AValueWithALineBreakIsRefusedAndTheFileKept)
{
    // Written as it is, the rest of the value would become a key of its own.
    write("[A]\r\n"
          "k=1\r\n");
    orv::IniFile ini(path());
    // A lone \r counts as a line break too, even at the very end of a value.
    for (const QString &value : {QStringLiteral("x\nINJECTED=1"), QStringLiteral("x\r\ny"), QStringLiteral("x\r")}) {
        try {
            // This is refused with an exception, unlike a full disk or a missing folder, where the
            // write answers false.
            ini.writeString(u"A", u"k", value);
            ADD_FAILURE() << "accepted " << value.toStdString();
        } catch (const orv::Exception &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("quebra de linha"))) << error.what();
        }
    }
    // The refusals must come before the file is touched, so its bytes are unchanged after all
    // three.
    EXPECT_EQ(read(), "[A]\r\nk=1\r\n");
}
