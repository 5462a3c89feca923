#include "IniFile.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath(QStringLiteral("test.ini")); }

    void write(const QByteArray &bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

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
    EXPECT_EQ(ini.readString(u"Database", u"Empty", QStringLiteral("dflt")), QString());
    EXPECT_EQ(ini.readString(u"Database", u"Missing", QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(ini.readString(u"Nowhere", u"user", QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(ini.readString(QString(), u"orphan", QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(ini.readString(u"Acentuação", u"chave", QString()), QStringLiteral("Olá"));
    EXPECT_EQ(ini.readString(u"ACENTUAÇÃO", u"last", QString()), QStringLiteral("no line end"));

    EXPECT_EQ(ini.readInteger(u"Database", u"Hex", 7), 31);
    EXPECT_EQ(ini.readInteger(u"Database", u"Dollar", 7), 16);
    EXPECT_EQ(ini.readInteger(u"Database", u"Letters", 7), 7);
    EXPECT_EQ(ini.readInteger(u"Database", u"Empty", 7), 7);
    EXPECT_TRUE(ini.readBool(u"Database", u"Word", true));    // "True" is no integer: the default
    EXPECT_FALSE(ini.readBool(u"Database", u"Word", false));
    EXPECT_TRUE(ini.readBool(u"Database", u"Hex", false));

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
    ASSERT_TRUE(ini.writeString(u"database", u"databasename", QStringLiteral("novo.fdb")));
    ASSERT_TRUE(ini.writeString(u"Database", u"NewKey", QStringLiteral("ç€")));
    ASSERT_TRUE(ini.writeString(u"OPTIONS", u"Extra", QStringLiteral("C:\\x\\")));
    ASSERT_TRUE(ini.writeString(u"Novo", u"K", QStringLiteral("v")));
    ASSERT_TRUE(ini.writeInteger(u"Novo", u"N", -5));
    ASSERT_TRUE(ini.writeBool(u"Novo", u"B", true));
    ASSERT_TRUE(ini.writeString(u"Novo", u"Sem", QStringLiteral("ĳ")));   // no Windows-1252 form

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
                      "B=1\r\n"
                      "Sem=?\r\n");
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
    ASSERT_TRUE(ini.deleteKey(u"a", u"missing"));
    ASSERT_TRUE(ini.eraseSection(u"b"));
    ASSERT_TRUE(ini.eraseSection(u"nothing"));
    EXPECT_EQ(read(), "[A]\r\n"
                      "; note about A\r\n"
                      "keep=2\r\n"
                      "\r\n"
                      "[C]\r\n"
                      "y=2\r\n");
    ASSERT_TRUE(ini.eraseSection(u"A"));
    EXPECT_EQ(read(), "[C]\r\n"
                      "y=2\r\n");
}

TEST_F(IniFileTest, CreatesAMissingFileButNotAMissingFolder)
{
    orv::IniFile ini(path());
    EXPECT_EQ(ini.readString(u"A", u"k", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_TRUE(ini.sections().isEmpty());
    ASSERT_TRUE(ini.writeString(u"A", u"k", QStringLiteral(" padded ")));
    EXPECT_EQ(read(), "[A]\r\nk= padded \r\n");
    EXPECT_EQ(ini.readString(u"A", u"k", QString()), QStringLiteral("padded"));

    orv::IniFile nowhere(dir.filePath(QStringLiteral("missing/folder/x.ini")));
    EXPECT_FALSE(nowhere.writeString(u"A", u"k", QStringLiteral("1")));
}

TEST_F(IniFileTest, LongValuesAreReadWhole)
{
    // The Windows functions cut a read at 2047 characters; a value cut that way would be
    // written back cut at the next save, so the whole value is read.
    const QString value = QString(3000, u'x') + u'y';
    orv::IniFile ini(path());
    ASSERT_TRUE(ini.writeString(u"A", u"k", value));
    EXPECT_EQ(ini.readString(u"A", u"k", QString()), value);
}
