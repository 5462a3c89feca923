#include "CmLib/ui/report/BandCanvas.h"
#include "CmLib/ui/report/PreparedPages.h"
#include "CmLib/ui/report/PreparedReport.h"
#include "CmLib/ui/report/PrinterOutput.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace orv::report;

// The report engine's printer output on Qt's PDF printer, the one printer every machine has
// (the print dialog's own "print to file" goes through the PDF output instead).
TEST(PrinterOutput, EveryPageGoesToTheWholeSheetOfAnA4PrinterWithProgress)
{
    PreparedReport report;
    report.title = QStringLiteral("Impressão");
    for (int i = 1; i <= 3; ++i) {
        ReportPage page;
        BandCanvas canvas(page, QPointF(20, 30), 170, i);
        canvas.text(QRectF(0, 0, 60, 5), QStringLiteral("Folha %1").arg(i), arial(10), Qt::AlignLeft | Qt::AlignTop);
        report.pages.push_back(page);
    }
    orv::test::TemporaryFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("impressora.pdf"));
    QList<QPair<int, int>> told;
    ASSERT_TRUE(printPages(PreparedPages(report), printer, true, nullptr,
                           [&](int done, int total) { told << qMakePair(done, total); }));
    EXPECT_EQ(told, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(printer.duplex(), QPrinter::DuplexNone);   // no printer driver offers it here

    const orv::test::PdfProbe pdf(folder.filePath("impressora.pdf"));
    ASSERT_EQ(pdf.pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_NEAR(pdf.pageSize(page).width(), 210.0, 0.2);
        EXPECT_NEAR(pdf.pageSize(page).height(), 297.0, 0.2);
        EXPECT_EQ(pdf.text(page), QStringLiteral("Folha %1").arg(page));
        // The whole sheet: no printer margin moves the text.
        const auto words = pdf.find(QStringLiteral("Folha"), page);
        ASSERT_EQ(words.size(), 1);
        EXPECT_NEAR(words[0].box.left(), 20.0, 0.5);
    }
}

} // namespace
