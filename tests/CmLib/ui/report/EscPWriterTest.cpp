#include "CmLib/ui/report/EscPWriter.h"
#include "CmLib/ui/report/TextDocument.h"

#include <gtest/gtest.h>

#include <Qt>

namespace {

using namespace orv::report;

QByteArray bytes(std::initializer_list<std::string_view> parts)
{
    QByteArray out;
    for (std::string_view part : parts)
        out.append(part.data(), qsizetype(part.size()));
    return out;
}

using namespace std::string_view_literals;

// Golden bytes written from the ESC/P codes: start (ESC P), character table 1 made ISO
// Latin 1 and selected, condensed (SI); per page the top margin, the lines, the padding and
// the page end; then normal width (DC2) and the finish byte.
TEST(EscPWriter, StylesAccentsPaddingAndPageEndsByteForByte)
{
    TextDocument document;
    document.settings.pageLength = 6;
    document.settings.topMargin = 1;
    document.settings.padPages = true;
    document.settings.pageEnd = QByteArray(1, '\0');
    document.settings.condensed = true;
    TextPage page(3, 12);
    page.put(0, 0, 12, QStringLiteral("ABC"));
    page.put(0, 8, 4, QStringLiteral("12"), Qt::AlignRight);
    page.put(1, 2, 6, QStringLiteral("ação"), Qt::AlignLeft, Bold);
    page.put(2, 0, 1, QStringLiteral("2"), Qt::AlignLeft, Superscript);
    page.put(2, 1, 1, QStringLiteral("x"), Qt::AlignLeft, Subscript);
    page.put(2, 3, 3, QStringLiteral("sub"), Qt::AlignLeft, Underline | Italic);
    document.pages = {page, TextPage(1, 12)};

    const QByteArray expected = bytes({
        "\x1BP"sv, "\x1B(t\x03\x00\x01\x7F\x01"sv, "\x1Bt\x01"sv, "\x0F"sv,
        // page 1: margin, three lines, two lines of padding to six, the page end
        "\r\n"sv,
        "ABC       12\r\n"sv,
        "  \x1BG" "a\xE7\xE3o\x1BH\r\n"sv,
        "\x1BS\x00" "2\x1BT\x1BS\x01" "x\x1BT \x1B" "4\x1B-1sub\x1B" "5\x1B-0\r\n"sv,
        "\r\n\r\n"sv, "\x00"sv,
        // page 2: margin, one empty line, four of padding
        "\r\n"sv, "\r\n"sv, "\r\n\r\n\r\n\r\n"sv, "\x00"sv,
        "\x12"sv, "\x00"sv,
    });
    EXPECT_EQ(escPBytes(document).toHex(' '), expected.toHex(' '));
}

TEST(EscPWriter, FormFeedPagesAreNotPadded)
{
    TextDocument document;   // the base's layout: form feed after every page, 10 cpi
    TextPage page(2, 5);
    page.put(1, 0, 5, QStringLiteral("fim"));
    document.pages = {page, page};
    const QByteArray expected = bytes({"\x1BP"sv, "\x1B(t\x03\x00\x01\x7F\x01\x1Bt\x01"sv, "\r\n\r\nfim\r\n\x0C"sv,
                                       "\r\n\r\nfim\r\n\x0C"sv, "\x00"sv});
    EXPECT_EQ(escPBytes(document).toHex(' '), expected.toHex(' '));
}

TEST(EscPWriter, TypographicCharactersThatWouldBeControlCodesPrintPlain)
{
    const struct {
        const char16_t *text;
        const char *bytes;
    } cases[] = {
        {u"Razão Social", "Raz\xE3o Social"},
        {u"\u201COlá\u201D \u2013 10\u20AC", "\"Ol\xE1\" - 10EUR"},
        {u"reticências\u2026", "retic\xEAncias..."},
        {u"\u0394elta", "?elta"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(escPText(QString::fromUtf16(c.text)), QByteArray(c.bytes)) << c.bytes;
}

TEST(TextPage, FieldsAreCutToTheirWidthAndAlignedInIt)
{
    TextPage page(1, 20);
    page.put(0, 0, 5, QStringLiteral("abcdefgh"));
    page.put(0, 6, 6, QStringLiteral("dir"), Qt::AlignRight);
    page.put(0, 12, 5, QStringLiteral("c"), Qt::AlignHCenter);
    page.put(0, 18, 5, QStringLiteral("fora"));
    EXPECT_EQ(page.line(0), QStringLiteral("abcde    dir  c   fo"));
}

} // namespace
