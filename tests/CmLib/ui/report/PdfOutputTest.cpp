/*
 * Checks prepared pages written to a PDF and drawn as pictures: where the text lands, when an
 * existing file is replaced, what remains after a failed write, and how progress is told.
 * pagesWithLabels() supplies simple pages in any number; writePdf() writes them and PdfProbe reads
 * the file back. Failures are judged both by the result returned and by what is left in the
 * folder.
 */
#include "CmLib/ui/report/BandCanvas.h"
#include "CmLib/ui/report/PagePainter.h"
#include "CmLib/ui/report/PdfOutput.h"
#include "CmLib/ui/report/PreparedPages.h"
#include "CmLib/ui/report/PreparedReport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

using namespace orv::report;

PreparedReport pagesWithLabels(int count)
{
    PreparedReport report;
    report.title = QStringLiteral("Teste");
    for (int i = 1; i <= count; ++i) {
        ReportPage page;
        // Positions given to the canvas count from this origin, 20 mm across and 30 mm down, so
        // the frame drawn at 10 has its top edge at 40 mm on the page.
        BandCanvas canvas(page, QPointF(20, 30), 170, i);
        canvas.text(QRectF(0, 0, 60, 5), QStringLiteral("Página %1").arg(i), arial(10), Qt::AlignLeft | Qt::AlignTop);
        canvas.text(QRectF(100, 0, 70, 5), QStringLiteral("à direita"), arial(10), Qt::AlignRight | Qt::AlignTop);
        canvas.frame(QRectF(0, 10, 170, 50));
        // The canvas paints into the page, so the page is stored only after everything has been
        // drawn.
        report.pages.push_back(page);
    }
    return report;
}

TEST(PdfOutput, EveryPageIsAnA4PageWithItsTextsWhereTheLayoutPutsThem)
{
    orv::test::TemporaryFolder folder;
    const QString file = folder.filePath("relatorio.pdf");
    QString error;
    ASSERT_TRUE(writePdf(PreparedPages(pagesWithLabels(3)), file, &error)) << error.toStdString();

    const orv::test::PdfProbe pdf(file);
    ASSERT_EQ(pdf.pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_NEAR(pdf.pageSize(page).width(), 210.0, 0.2);
        EXPECT_NEAR(pdf.pageSize(page).height(), 297.0, 0.2);
        EXPECT_EQ(pdf.text(page), QStringLiteral("Página %1 à direita").arg(page));
    }
    // Vector text at the layout's millimetres: no margin moves it.
    const auto words = pdf.find("Página", 2);
    ASSERT_EQ(words.size(), 1);
    EXPECT_NEAR(words[0].box.left(), 20.0, 0.5);
    // The label's box runs from 30 to 35 mm and its text is aligned to the top, so the word must
    // lie inside that band.
    EXPECT_GT(words[0].box.top(), 29.5);
    EXPECT_LT(words[0].box.bottom(), 35.0);
    const auto right = pdf.find("direita", 1);
    ASSERT_EQ(right.size(), 1);
    EXPECT_NEAR(right[0].box.right(), 190.0, 0.6);   // right-aligned to 20 + 170 mm
}

TEST(PdfOutput, AFileIsReplacedOnlyWhenTheNewOneIsComplete)
{
    orv::test::TemporaryFolder folder;
    const QString file = folder.filePath("relatorio.pdf");
    ASSERT_TRUE(writePdf(PreparedPages(pagesWithLabels(1)), file));
    ASSERT_TRUE(writePdf(PreparedPages(pagesWithLabels(2)), file));
    EXPECT_EQ(orv::test::PdfProbe(file).pageCount(), 2);

    // Something of that name already there that cannot become the file: a failure, although
    // the name exists afterwards.
    QDir(folder.path()).mkdir("pasta.pdf");
    QString error;
    EXPECT_FALSE(writePdf(PreparedPages(pagesWithLabels(1)), folder.filePath("pasta.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());

    // A folder that is a file: nothing is written.
    EXPECT_FALSE(writePdf(PreparedPages(pagesWithLabels(1)), file + "/dentro.pdf", &error));
    // The path used the existing PDF as a folder; the write fails and the PDF still has its two
    // pages.
    EXPECT_EQ(orv::test::PdfProbe(file).pageCount(), 2);
}

TEST(PdfOutput, ADiskThatFillsWhileTheFileIsWrittenLeavesNoFileCutShort)
{
    orv::test::TemporaryFolder folder;
    const QString file = folder.filePath("relatorio.pdf");
    // A complete run first, to learn the full size: the limits below are set from it, one of them
    // 100 bytes short of the end.
    ASSERT_TRUE(writePdf(PreparedPages(pagesWithLabels(40)), file));
    const qint64 whole = QFileInfo(file).size();
    ASSERT_GT(whole, 20000);
    QFile::remove(file);

    // Full at the first bytes, a little before the end (the last bytes are written only at
    // the end), with a file of the name there before; and a long run, which stops at the page
    // where the disk filled.
    const struct
    {
        int pages;
        qint64 room;
        bool earlierFile;
    } cases[] = {{40, 1000, false}, {40, whole - 100, false}, {40, whole - 100, true}, {1000, 1000, false}};
    for (const auto &c : cases) {
        // The earlier file is written before the limit applies. It has 2 pages against the 40 of
        // the new one, so the page count shows afterwards which of them survived.
        if (c.earlierFile) {
            ASSERT_TRUE(writePdf(PreparedPages(pagesWithLabels(2)), file));
        }
        QString error;
        int painted = 0;
        {
            // Applies only inside this block, so the checks and the next case's preparation run
            // without it.
            const orv::test::FileSizeLimit full(rlim_t(c.room));
            EXPECT_FALSE(writePdf(PreparedPages(pagesWithLabels(c.pages)), file, &error,
                                  [&](int done, int) { painted = done; }))
                << c.room;
        }
        EXPECT_EQ(error, "Não há espaço suficiente no disco.") << c.room;
        // Pages are painted as they are written, so a full disk must end the run early instead of
        // after all 1000 pages.
        if (c.pages == 1000) {
            EXPECT_LT(painted, 500) << "the run went on after the disk was full";
        }
        if (c.earlierFile) {
            EXPECT_EQ(orv::test::PdfProbe(file).pageCount(), 2);
        } else {
            EXPECT_FALSE(QFile::exists(file)) << c.room;
        }
        // Hidden files are counted too, so a temporary file left behind would show up here.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), c.earlierFile ? 1 : 0);
        QFile::remove(file);
    }
}

} // namespace

namespace {

TEST(PdfOutput, ProgressAfterEveryPageAndPicturesForThePreview)
{
    orv::test::TemporaryFolder folder;
    QList<QPair<int, int>> told;
    const PreparedReport report = pagesWithLabels(3);
    ASSERT_TRUE(writePdf(PreparedPages(report), folder.filePath("p.pdf"), nullptr, [&](int done, int total) { told << qMakePair(done, total); }));
    // Progress is told after each page, as pages done and the total.
    EXPECT_EQ(told, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

    // 100 dpi: an A4 page of 827 by 1169 pixels, the frame's top edge 40 mm down.
    const QImage page = renderPage(report, 1, 100);
    EXPECT_EQ(page.size(), QSize(827, 1169));
    // Millimetres to pixels at 100 dpi: 40 / 25.4 * 100 gives 157 for the top and 20 / 25.4 * 100
    // gives 79 for the left.
    const int frameTop = qRound(40 / 25.4 * 100), frameLeft = qRound(20 / 25.4 * 100);
    // Sampled 100 pixels to the right of the corner, where only the top edge passes. Fifty pixels
    // further down, about 13 mm, lies inside the frame and must be blank.
    EXPECT_LT(qGray(page.pixel(frameLeft + 100, frameTop)), 128);
    EXPECT_EQ(page.pixel(frameLeft + 100, frameTop + 50), qRgb(255, 255, 255));
}

} // namespace
