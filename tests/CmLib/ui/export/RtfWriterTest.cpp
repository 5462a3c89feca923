/*
 * Checks the conversion of a text document to RTF in two ways. One test fixes the exact bytes of a
 * small document, which pins down the escapes and tables. The other writes a styled document to a
 * file, has unrtf turn it into HTML and loads that into a second document, so that texts and looks
 * are judged by a reader that shares no code with the writer.
 */
#include "CmLib/ui/export/RtfWriter.h"

#include "platform/rtl/SaveFile.h"
#include "tests/support/RichTextReader.h"
#include "tests/support/TemporaryFolder.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

namespace {

// The size is fixed at 9 points; family, weight, underline and colour are what the read-back test
// varies and compares.
QTextCharFormat run(const char *family, bool bold, bool underline, const QColor &color)
{
    QTextCharFormat format;
    format.setFontFamilies({QString::fromLatin1(family)});
    format.setFontPointSize(9);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontUnderline(underline);
    format.setForeground(color);
    return format;
}

// The file as unrtf reads it, in a document of its own.
void readBack(const QByteArray &rtf, QTextDocument &document)
{
    orv::test::TemporaryFolder folder;
    const QString path = folder.filePath(QStringLiteral("texto.rtf"));
    // The ASSERT macros return from the function they stand in and need it to be void, so the
    // result goes out through the parameter. After a failure the caller carries on with an empty
    // document.
    ASSERT_TRUE(orv::saveFile(path, rtf));
    const orv::test::RichText text = orv::test::readRichText(path);
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    document.setHtml(text.html);
}

// The format of the run that holds a text.
QTextCharFormat formatOf(const QTextDocument &document, const QString &text)
{
    // A fragment is a stretch of text with one format, so a text split between two formats is not
    // found. The first match wins, so the text searched for should occur once.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
    // Marks the test as failed without stopping it; the empty format returned lets the remaining
    // checks run.
    ADD_FAILURE() << "no run holds " << text.toStdString();
    return {};
}

TEST(RtfWriter, ASmallDocumentByteForByte)
{
    QTextDocument document;
    // RTF counts font sizes in half points, so these 9 points come out as fs18.
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 9));
    // One character for each kind of escape: á fits code page 1252 and becomes 'e1, braces and
    // backslash get a backslash in front, and the arrow (U+2192, 8594 in decimal) needs the
    // Unicode form, with "?" for readers that lack it.
    QTextCursor(&document).insertText(QStringLiteral("Olá {a}\\b→"));
    EXPECT_EQ(orv::toRtf(document),
              QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl;}\r\n"
                         "\\pard\\plain {\\f0\\fs18\\cf0 Ol\\'e1 \\{a\\}\\\\b{\\u8594?}}\r\n}\r\n"));
}

TEST(RtfWriter, AnotherProgramReadsTheTextsAndTheirLooks)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // The line feed ends the paragraph, so each insertion is a line of its own with its own
    // format.
    cursor.insertText(QStringLiteral("____\n"), run("Courier New", true, false, Qt::blue));
    cursor.insertText(QStringLiteral("10:00:00.123\n"), run("Courier New", true, true, Qt::blue));
    // Mixes characters that RTF itself uses, accented letters and an omega, which code page 1252
    // does not have.
    cursor.insertText(QStringLiteral("update CLIENTE set NOME = 'João {Açaí} \\ Ω'\n"), run("Arial", false, false, Qt::black));

    QTextDocument read;
    readBack(orv::toRtf(document), read);
    // The last insertion also ends in a line feed and leaves an empty paragraph, which trimming
    // removes before the lines are compared.
    const QStringList lines = read.toPlainText().trimmed().split(u'\n');
    EXPECT_EQ(lines, QStringList({"____", "10:00:00.123", "update CLIENTE set NOME = 'João {Açaí} \\ Ω'"}));

    const QTextCharFormat rule = formatOf(read, QStringLiteral("____"));
    EXPECT_EQ(rule.fontWeight(), QFont::Bold);
    EXPECT_FALSE(rule.fontUnderline());
    EXPECT_EQ(rule.foreground().color(), QColor(Qt::blue));
    EXPECT_TRUE(rule.fontFamilies().toStringList().contains(QStringLiteral("Courier New")));
    EXPECT_EQ(rule.fontPointSize(), 9);

    const QTextCharFormat time = formatOf(read, QStringLiteral("10:00:00.123"));
    EXPECT_EQ(time.fontWeight(), QFont::Bold);
    EXPECT_TRUE(time.fontUnderline());
    EXPECT_EQ(time.foreground().color(), QColor(Qt::blue));

    const QTextCharFormat text = formatOf(read, QStringLiteral("update CLIENTE"));
    // Only "not bold" is asked for, since a reader may leave the normal weight unstated.
    EXPECT_NE(text.fontWeight(), QFont::Bold);
    EXPECT_FALSE(text.fontUnderline());
    EXPECT_EQ(text.foreground().color(), QColor(Qt::black));
    EXPECT_TRUE(text.fontFamilies().toStringList().contains(QStringLiteral("Arial")));
}

} // namespace
