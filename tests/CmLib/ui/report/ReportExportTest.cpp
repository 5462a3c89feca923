/*
 * Feeds one small prepared report to the row reader and to the text, CSV, spreadsheet and rich
 * text exports, and compares each result exactly. Each test builds the report afresh, so they
 * share no state. The same rows stand behind all the expected values, so a change in how texts are
 * grouped into rows shows up in every test.
 */
#include "CmLib/ui/report/BandCanvas.h"
#include "CmLib/ui/report/PreparedReport.h"
#include "CmLib/ui/report/ReportExport.h"

#include <gtest/gtest.h>

namespace {

using namespace orv::report;

// Two pages: a title row, then a row of three texts given out of order; one text on page 2.
PreparedReport sample()
{
    PreparedReport report;
    ReportPage first;
    BandCanvas canvas(first, QPointF(10, 10), 190, 1);
    canvas.text(QRectF(0, 0, 100, 5), QStringLiteral("Relação"), arial(10));
    // The tops of this row are 10.3, 10 and 10.2, so it only comes out as one row if small
    // differences in height are tolerated before sorting by the left edge.
    canvas.text(QRectF(60, 10.3, 30, 4), QStringLiteral("1.847,32"), arial(8));
    canvas.text(QRectF(0, 10, 20, 4), QStringLiteral("12"), arial(8));
    canvas.text(QRectF(20, 10.2, 40, 4), QStringLiteral("Guia \"DAS\", março"), arial(8));
    // A drawn line holds no text and must leave no trace in the exports.
    canvas.line(0, 20, 190, 20);
    ReportPage second;
    BandCanvas next(second, QPointF(10, 10), 190, 2);
    next.text(QRectF(0, 0, 100, 5), QStringLiteral("{fim}"), arial(10));
    report.pages = {first, second};
    return report;
}

TEST(ReportExport, RowsReadLeftToRightTopToBottom)
{
    const auto pages = reportRows(sample());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (std::vector<QStringList>{{"Relação"}, {"12", "Guia \"DAS\", março", "1.847,32"}}));
    EXPECT_EQ(pages[1], (std::vector<QStringList>{{"{fim}"}}));
}

TEST(ReportExport, TextAndCsvByteForByte)
{
    // Columns of 2 mm: 10 mm is column 5, 30 mm column 15, 70 mm column 35.
    EXPECT_EQ(exportText(sample()), QByteArray("     Rela\xE7\xE3o\r\n"
                                               "     12        Guia \"DAS\", mar\xE7o   1.847,32\r\n"
                                               "\f     {fim}\r\n"));
    // A field with a comma or a quote is quoted and its inner quotes doubled; the page break
    // leaves no mark here, unlike the form feed in the text.
    EXPECT_EQ(exportCsv(sample()), QByteArray("Rela\xE7\xE3o\r\n"
                                              "12,\"Guia \"\"DAS\"\", mar\xE7o\",\"1.847,32\"\r\n"
                                              "{fim}\r\n"));
}

TEST(ReportExport, SpreadsheetRecords)
{
    // The explicit sizes are needed because the literals contain zero bytes. The length in each
    // cell record counts 8 fixed bytes plus the text: for the 7 characters of the title, 8 + 7 =
    // 15, or 0x0F. Rows go on counting across pages, so the text of page 2 lands in row 2.
    const QByteArray expected = QByteArray("\x09\x00\x04\x00\x00\x00\x10\x00", 8)                           // BOF
                                + QByteArray("\x04\x00\x0F\x00\x00\x00\x00\x00\x00\x00\x00\x07", 12) + "Rela\xE7\xE3o"  // A1
                                + QByteArray("\x04\x00\x0A\x00\x01\x00\x00\x00\x00\x00\x00\x02", 12) + "12"             // A2
                                + QByteArray("\x04\x00\x19\x00\x01\x00\x01\x00\x00\x00\x00\x11", 12) + "Guia \"DAS\", mar\xE7o"
                                + QByteArray("\x04\x00\x10\x00\x01\x00\x02\x00\x00\x00\x00\x08", 12) + "1.847,32"
                                + QByteArray("\x04\x00\x0D\x00\x02\x00\x00\x00\x00\x00\x00\x05", 12) + "{fim}"
                                + QByteArray("\x0A\x00\x00\x00", 4);                                     // EOF
    EXPECT_EQ(exportSpreadsheet(sample()).toHex(' '), expected.toHex(' '));
}

TEST(ReportExport, RichTextEscapesAndBreaksPages)
{
    EXPECT_EQ(exportRichText(sample()),
              QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs16\r\n"
                         "Rela\\'e7\\'e3o\\par\r\n"
                         "12\\tab Guia \"DAS\", mar\\'e7o\\tab 1.847,32\\par\r\n"
                         "\\page\r\n"
                         "\\{fim\\}\\par\r\n"
                         "}\r\n"));
}

} // namespace
