/*
 * Checks how TOrvTextFile turns the bytes of a file into the lines of a TOrvStrings list, and
 * which messages its failures carry. The fixture writes given bytes to a new temporary file, loads
 * it and hands back either the lines or the exception's message. The tests feed it different
 * encodings, line breaks and damaged input, and the last one skips the file and passes text
 * straight through the list.
 */
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvStrings.h"
#include "CmLib/core/framework/OrvTextFile.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes;
    for (QChar c : text) {
        // Each UTF-16 unit is split into two bytes: "€" is U+20AC, so it becomes 20 AC in
        // big-endian order and AC 20 in little-endian order.
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{} + high + low : QByteArray{} + low + high;
    }
    return bytes;
}

class TextFileTest : public ::testing::Test
{
protected:
    QString write(const QByteArray &bytes)
    {
        // The counter gives each call its own file name, so a test can load several inputs without
        // one overwriting another.
        const QString path = dir.filePath(QString::number(++counter) + ".txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile goes out of scope here, which flushes and closes it before the caller opens
        // the path for reading.
        return path;
    }

    QStringList load(const QByteArray &bytes)
    {
        auto strings = std::make_shared<TOrvStrings>();
        TOrvTextFile(strings).LoadFromFile(write(bytes));
        QStringList lines;
        for (int i = 0; i < strings->Count(); ++i)
            lines << strings->Get(i);
        return lines;
    }

    QString failure(const QByteArray &bytes)
    {
        try {
            load(bytes);
        } catch (const EOrvException &e) {
            return e.message();
        }
        // Stands for success, so a load that should have failed shows up as a readable mismatch.
        return "(loaded)";
    }

    QTemporaryDir dir;
    int counter = 0;
};

const QString sample = QStringLiteral("Ação € ok\r\nsegunda linha\r\n");
const QStringList sampleLines = {QStringLiteral("Ação € ok"), QStringLiteral("segunda linha")};

} // namespace

TEST_F(TextFileTest, EachByteOrderMarkChoosesItsEncoding)
{
    struct Case { const char *what; QByteArray bytes; TOrvTextFile::Encoding detected; };
    // The first three inputs start with a mark; the last has none and falls to Ansi, where the
    // bytes E7, E3 and 80 read as "ç", "ã" and "€".
    const Case cases[] = {
        {"UTF-8", QByteArray("\xEF\xBB\xBF") + sample.toUtf8(), TOrvTextFile::Utf8},
        {"UTF-16 LE", QByteArray("\xFF\xFE") + utf16(sample, false), TOrvTextFile::Utf16LE},
        {"UTF-16 BE", QByteArray("\xFE\xFF") + utf16(sample, true), TOrvTextFile::Utf16BE},
        {"Windows-1252", QByteArray("A\xE7\xE3o \x80 ok\r\nsegunda linha\r\n"), TOrvTextFile::Ansi},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TOrvTextFile::detect(c.bytes), c.detected) << c.what;
        EXPECT_EQ(load(c.bytes), sampleLines) << c.what;
    }
}

TEST_F(TextFileTest, MissingFinalLineBreakAndOtherLineBreaksLoad)
{
    // A last line without a break still counts, and a final break adds no empty line after it.
    EXPECT_EQ(load(QByteArray("\xEF\xBB\xBF") + "um\r\ndois"), QStringList({"um", "dois"}));
    EXPECT_EQ(load("um\ndois\n"), QStringList({"um", "dois"}));
    EXPECT_EQ(load("um\rdois\r"), QStringList({"um", "dois"}));
    // Two breaks in a row keep the empty line between them.
    EXPECT_EQ(load(QByteArray("\xFE\xFF") + utf16("um\n\ntr\u00EAs", true)), QStringList({"um", "", "três"}));
}

TEST_F(TextFileTest, EmptyFileAndBareMarkGiveAnEmptyList)
{
    EXPECT_EQ(load(""), QStringList());
    EXPECT_EQ(load("\xEF\xBB\xBF"), QStringList());
    EXPECT_EQ(load("\xFF\xFE"), QStringList());
    EXPECT_EQ(load("\xFE\xFF"), QStringList());
}

TEST_F(TextFileTest, TextWithoutMarkThatReadsWrongIsTriedInEveryEncoding)
{
    // UTF-16 without a mark reads as 8-bit text full of NULs; the trials find UTF-16.
    EXPECT_EQ(load(utf16(sample, false)), sampleLines);
    EXPECT_EQ(load(utf16(sample, true)), sampleLines);
}

TEST_F(TextFileTest, FailuresKeepTheirOwnMessage)
{
    // An odd number of bytes after a UTF-16 mark: no encoding reads the whole file.
    EXPECT_EQ(failure(QByteArray("\xFF\xFE") + utf16("abc", false) + 'x'), "File encoding unknown");
    // The length is given because the data starts with a NUL, where a plain C string would end and
    // leave an empty array.
    EXPECT_EQ(failure(QByteArray("\x00\x01\x02", 3)), "File encoding unknown");

    auto strings = std::make_shared<TOrvStrings>();
    const QString missing = dir.filePath("nao-existe.txt");
    try {
        TOrvTextFile(strings).LoadFromFile(missing);
        FAIL() << "a missing file loaded";
    } catch (const EOrvException &e) {
        EXPECT_TRUE(e.message().startsWith("Não foi possível abrir o arquivo " + missing)) << e.what();
    }
}

TEST_F(TextFileTest, TextGoesThroughTheList)
{
    auto strings = std::make_shared<TOrvStrings>();
    TOrvTextFile file(strings);
    file.SetText("a\nb");
    EXPECT_EQ(strings->Count(), 2);
    // Reading the text back writes CR LF after each line, the last included, whatever breaks came
    // in.
    EXPECT_EQ(file.GetText(), "a\r\nb\r\n");
}
