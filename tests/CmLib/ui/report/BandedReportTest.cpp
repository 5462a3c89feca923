/*
 * Checks how a banded report is cut into pages: which bands land on which page and at what height,
 * that a page stream yields the same pages as a prepared report, and that a dataset is walked from
 * its first row. The tests build their reports from smallPages(), with bands made by labelBand(),
 * and read the pages back through textsOf(). Bands receive a canvas but no record, so a move
 * callback first sets a captured variable, or the dataset's cursor, that the detail's label then
 * reads.
 */
#include "CmLib/ui/report/BandCanvas.h"
#include "CmLib/ui/report/BandedReport.h"
#include "CmLib/ui/report/PageStream.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"

#include <gtest/gtest.h>

namespace {

using namespace orv::report;

// The texts of a page with their boxes' top edges, in painting order.
QList<QPair<QString, double>> textsOf(const ReportPage &page)
{
    // Items that are not text are passed over, so an index into this list can differ from the
    // index in page.items.
    QList<QPair<QString, double>> texts;
    for (const ReportItem &item : page.items)
        if (const auto *text = std::get_if<ReportText>(&item))
            texts << qMakePair(text->text, text->box.top());
    return texts;
}

// The label runs each time the band is laid out, not when it is built, so it can read the page
// number or the current record. Whatever it captures by reference must outlive the layout of the
// report.
ReportBand labelBand(double height, std::function<QString(const BandCanvas &)> label)
{
    ReportBand band;
    band.height = height;
    band.layout = [label](BandCanvas &canvas) { canvas.text(QRectF(0, 0, 50, 4), label(canvas), arial(8)); };
    return band;
}

// A page of 100 mm with 10 mm margins: 80 mm of bands, 10 of them header and 10 footer.
BandedReport smallPages()
{
    BandedReport report;
    report.pageSize = QSizeF(100, 100);
    report.margins = QMarginsF(10, 10, 10, 10);
    report.pageHeader = labelBand(10, [](const BandCanvas &c) { return QStringLiteral("cabeçalho %1").arg(c.pageNumber()); });
    // The total is unknown while a footer is being laid out, so a token holds its place; in the
    // finished pages it reads as the number, as in "página 1 de 2".
    report.pageFooter = labelBand(10, [](const BandCanvas &c) -> QString {
        return QStringLiteral("página %1 de ").arg(c.pageNumber()) + BandedReport::pageTotalToken();
    });
    return report;
}

TEST(BandedReport, DetailsFlowDownAndBreakWithHeaderAndFooterOnEveryPage)
{
    BandedReport report = smallPages();
    int current = -1;
    report.detail = labelBand(25, [&](const BandCanvas &) { return QStringLiteral("registro %1").arg(current); });
    ReportBand everyOther = labelBand(5, [](const BandCanvas &) { return QStringLiteral("filho"); });
    everyOther.printIf = [&] { return current % 2 == 0; };
    report.detailChildren.push_back(everyOther);

    const PreparedReport prepared = report.prepare(4, [&](int i) { current = i; });
    // 60 mm between header and footer: 25 + 5 + 25 fit, the next 25 does not.
    ASSERT_EQ(prepared.pageCount(), 2);
    using Texts = QList<QPair<QString, double>>;
    // The header starts at the 10 mm margin, so the details start at 20: 20 + 25 = 45 for the
    // child and 45 + 5 = 50 for record 1, which ends at 75. Only 5 mm remain before the footer at
    // 100 - 10 - 10 = 80, so record 2 opens the next page. Record 1 is odd and has no child.
    EXPECT_EQ(textsOf(prepared.pages[0]),
              (Texts{{"cabeçalho 1", 10}, {"registro 0", 20}, {"filho", 45}, {"registro 1", 50}, {"página 1 de 2", 80}}));
    EXPECT_EQ(textsOf(prepared.pages[1]),
              (Texts{{"cabeçalho 2", 10}, {"registro 2", 20}, {"filho", 45}, {"registro 3", 50}, {"página 2 de 2", 80}}));
    // Bands are laid out from 0, but the stored boxes are in page coordinates, with the left
    // margin added.
    EXPECT_EQ(std::get<ReportText>(prepared.pages[0].items[1]).box.left(), 10);
}

TEST(BandedReport, AnEmptyListStillPrintsOnePageAndZeroHeightBandsNothing)
{
    BandedReport report = smallPages();
    report.pageFooter.height = 0;
    report.detail = labelBand(25, [](const BandCanvas &) { return QStringLiteral("x"); });
    const PreparedReport prepared = report.prepare(0, [](int) {});
    ASSERT_EQ(prepared.pageCount(), 1);
    EXPECT_EQ(textsOf(prepared.pages[0]).size(), 1);   // the header only
}

TEST(BandedReport, AStreamLaysEachPageOutWhenItIsAskedForWithTheSamePagesAsThePreparedReport)
{
    BandedReport report = smallPages();
    report.usesPageTotal = true;
    int current = -1, laidOut = 0;
    report.detail = labelBand(25, [&](const BandCanvas &) {
        ++laidOut;
        return QStringLiteral("registro %1").arg(current);
    });
    ReportBand everyOther = labelBand(5, [](const BandCanvas &) { return QStringLiteral("filho"); });
    everyOther.printIf = [&] { return current % 2 == 0; };
    report.detailChildren.push_back(everyOther);
    const auto moveTo = [&](int i) { current = i; };

    for (const int records : {0, 1, 2, 7}) {
        const PreparedReport prepared = report.prepare(records, moveTo);
        const std::unique_ptr<PageStream> stream = report.stream(records, moveTo);
        // prepare() has already run the same labels, so the count starts again here to measure the
        // stream alone.
        laidOut = 0;
        EXPECT_EQ(stream->pageCount(), prepared.pageCount()) << records;
        EXPECT_EQ(laidOut, 0) << "counting lays nothing out";
        int received = 0;
        EXPECT_TRUE(stream->forEachPage([&](const ReportPage &page) {
            // Two records a page: nothing beyond this page and the first record of the next
            // (which did not fit) has been laid out yet.
            EXPECT_LE(laidOut, std::min(records, 2 * received + 2)) << records;
            EXPECT_EQ(textsOf(page), textsOf(prepared.pages[std::size_t(received)])) << records << " page " << received;
            ++received;
            return true;
        }));
        EXPECT_EQ(received, prepared.pageCount());
    }

    // A receiver that fails stops the walk.
    int received = 0;
    // Seven records make four pages; the receiver accepts the first and refuses the second, so the
    // walk ends there and reports false.
    EXPECT_FALSE(report.stream(7, moveTo)->forEachPage([&](const ReportPage &) { return ++received < 2; }));
    EXPECT_EQ(received, 2);

    // Without a page total, the pages are not counted first: one walk over the records.
    report.usesPageTotal = false;
    int moves = 0;
    EXPECT_TRUE(report.stream([&](int i) {
                          ++moves;
                          return i < 7 && (current = i, true);
                      })
                    ->forEachPage([](const ReportPage &) { return true; }));
    // Seven calls yield a record and the eighth returns false to end the walk. A counting pass
    // beforehand would have added further calls.
    EXPECT_EQ(moves, 8);
}

TEST(BandedReport, WalksADatasetFromItsFirstRow)
{
    orv::MemoryDataSet rows;
    rows.addField("NOME", orv::FieldType::String, 20);
    rows.open();
    for (const char *name : {"Ana", "Bruno", "Carla"}) {
        rows.append();
        rows.fieldByName("NOME")->setValue(QString::fromLatin1(name));
        rows.post();
    }
    // Leaves the cursor on "Carla", so a walk that began at the current row would miss the other
    // two.
    rows.last();
    BandedReport report = smallPages();
    report.detail = labelBand(10, [&](const BandCanvas &) { return rows.fieldByName("NOME")->asString(); });
    const PreparedReport prepared = report.prepare(rows);
    const auto texts = textsOf(prepared.pages[0]);
    // The header, three rows of 10 mm, which fit in the 60 mm available, and the footer; the rows
    // are therefore at indexes 1 to 3.
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[1].first, "Ana");
    EXPECT_EQ(texts[3].first, "Carla");
}

} // namespace
