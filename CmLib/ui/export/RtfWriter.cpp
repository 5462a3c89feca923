/*
 * Turns a QTextDocument into RTF bytes in one walk over its blocks and fragments. Each fragment
 * becomes a group of its own, with control words from runControls and escaped text from
 * appendText. The shared Tables object collects fonts and colours during that walk, so the header
 * that lists them can be put together only after the body is complete.
 */
#include "CmLib/ui/export/RtfWriter.h"

#include "platform/rtl/Windows1252.h"

#include <QtCore/QList>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>

namespace orv {

namespace {

// The font and colour tables: each family and colour once, numbered in the order met.
// Colour 0 is the reader's automatic colour (a run without a colour of its own).
struct Tables
{
    QStringList fonts;
    QList<QRgb> colors;

    // Registers the family on first use and returns its place in the list, which is the number
    // fontTable writes for it.
    int font(const QString &family)
    {
        if (!fonts.contains(family))
            fonts << family;
        return int(fonts.indexOf(family));
    }
    // Returns the place plus 1, since 0 stands for the automatic colour: the first colour met is
    // \cf1. Only the RGB part counts, so colours that differ in alpha share an entry.
    int color(const QTextCharFormat &format)
    {
        if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush)
            return 0;
        const QRgb rgb = format.foreground().color().rgb();
        if (!colors.contains(rgb))
            colors << rgb;
        return int(colors.indexOf(rgb)) + 1;
    }
};

void appendText(QByteArray &out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // These three are RTF syntax; unescaped, a brace in the text would open or close a group.
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x7F) {
            // A real question mark is taken here, so in the next branch '?' can only mean that the
            // code page has no such character.
            out += char(u);
        } else if (const char byte = toWindows1252(c); byte != '?') {
            // The cast to quint8 keeps bytes from 0x80 up from being formatted as negative numbers
            // where char is signed.
            out += "\\'" + QByteArray::number(quint8(byte), 16).rightJustified(2, '0');
        } else {
            // RTF numbers a character as a signed 16-bit value; a group of its own ends the
            // number where every reader sees it end (some take the text after it as part of it).
            out += "{\\u" + QByteArray::number(qint16(u)) + "?}";
        }
    }
}

QByteArray runControls(Tables &tables, const QFont &font, const QTextCharFormat &format)
{
    QByteArray out = "\\f" + QByteArray::number(tables.font(font.family()));
    // RTF counts font sizes in half points: 10.5 pt gives \fs21.
    out += "\\fs" + QByteArray::number(qRound(font.pointSizeF() * 2));
    if (font.bold())
        out += "\\b";
    if (font.italic())
        out += "\\i";
    if (font.underline())
        out += "\\ul";
    out += "\\cf" + QByteArray::number(tables.color(format));
    // The space ends the last control word and is swallowed by the reader; without it, text
    // starting with a digit would run into the colour number.
    return out + ' ';
}

QByteArray fontTable(const QStringList &fonts)
{
    QByteArray out = "{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        appendText(out, fonts[i]);
        out += ";}";
    }
    return out + '}';
}

QByteArray colorTable(const QList<QRgb> &colors)
{
    // The empty entry before the first semicolon is colour 0, which is why Tables::color numbers
    // from 1.
    QByteArray out = "{\\colortbl;";
    for (const QRgb rgb : colors)
        out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue"
               + QByteArray::number(qBlue(rgb)) + ';';
    return out + '}';
}

} // namespace

QByteArray toRtf(const QTextDocument &document)
{
    Tables tables;
    // Registered before any run, so the document's default font is number 0, the one \deff0 names.
    tables.font(document.defaultFont().family());
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Attributes the fragment does not set itself are filled in from the document's
            // default font.
            const QFont font = format.font().resolve(document.defaultFont());
            body += '{' + runControls(tables, font, format);
            appendText(body, fragment.text());
            body += '}';
        }
        // Separates paragraphs rather than ending them, so no empty paragraph follows the last
        // one.
        if (block.next().isValid())
            body += "\\par\r\n";
    }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0" + fontTable(tables.fonts) + colorTable(tables.colors) + "\r\n";
    out += "\\pard\\plain " + body + "\r\n}\r\n";
    return out;
}

} // namespace orv
