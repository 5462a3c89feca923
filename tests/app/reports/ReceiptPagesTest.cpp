/*
 * Checks how a receipt's documents are divided into pages and how the pages of several protocols
 * are put in order. The first two tests give BuildPageBlocks() made-up documents and look at the
 * lines of each page, in graphic and in text mode. The last one runs BuildReceiptPages() on a
 * small source with two protocols and checks sequence, labels, routes and codes. No database is
 * involved.
 */
#include "app/reports/ReceiptPages.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Makes documents whose values follow from their number, so a test can tell which one landed
// where.
QList<ReceiptDocument> documents(int count, const QString &note = {})
{
    QList<ReceiptDocument> list;
    for (int i = 1; i <= count; ++i) {
        ReceiptDocument document;
        document.titulo = QStringLiteral("Documento %1").arg(i);
        // The remainder keeps the day between 1 and 28, valid in March: document 1 gets the 2nd,
        // document 27 the 28th and document 28 the 1st.
        document.referencia = QDate(2024, 3, i % 28 + 1);
        document.valor = 1000.5 * i;
        document.retornar = i % 2 ? QStringLiteral("S") : QStringLiteral("N");
        document.observacao = note;
        list << document;
    }
    return list;
}

TEST(ReceiptPages, GraphicPagesHoldNineteenLines)
{
    // 19 documents fill one page exactly; the twentieth opens a second page and stands there
    // alone. Without documents the graphic mode gives no page.
    EXPECT_EQ(BuildPageBlocks(documents(19), false).size(), 1);
    const QList<PageBlock> twenty = BuildPageBlocks(documents(20), false);
    ASSERT_EQ(twenty.size(), 2);
    EXPECT_EQ(twenty[0].lineCount(), 19);
    EXPECT_EQ(twenty[1].item, QStringList{"20"});
    EXPECT_TRUE(BuildPageBlocks({}, false).isEmpty());

    // A note's lines count as lines of the page.
    const QList<PageBlock> notes = BuildPageBlocks(documents(10, QStringLiteral("linha um\nlinha dois")), false);
    // Ten documents with a two-line note take 30 lines, more than the 19 of one page. On note
    // lines the other columns hold empty strings, which keeps the columns level with one another.
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0].descricao.mid(0, 3), (QStringList{"Documento 1", "linha um", "linha dois"}));
    EXPECT_EQ(notes[0].item.mid(0, 4), (QStringList{"1", "", "", "2"}));
    EXPECT_EQ(notes[0].valor.mid(0, 4), (QStringList{"1.000,50", "", "", "2.001,00"}));
    EXPECT_EQ(notes[0].retornar.mid(0, 4), (QStringList{"Sim", "", "", "Não"}));
    EXPECT_EQ(notes[0].referencia[0], "02/03/2024");
}

TEST(ReceiptPages, TextPagesKeepRoomForTheSignatureLines)
{
    // The date blank and two spaces make 12 characters, and the 51 underscores bring the line to
    // 63.
    const QString line = QStringLiteral("__/__/____  ") + QString(51, QLatin1Char('_'));
    const QString caption = QStringLiteral("Data         Nome ( extenso )");

    // 13 rows: one page of 17 lines, two blank, then the signature.
    const QList<PageBlock> thirteen = BuildPageBlocks(documents(13), true);
    ASSERT_EQ(thirteen.size(), 1);
    EXPECT_EQ(thirteen[0].lineCount(), 17);
    // Entries 13 to 16 come right after the 13 documents and complete the 17 lines.
    EXPECT_EQ(thirteen[0].descricao.mid(13), (QStringList{"", "", line, caption}));

    // 14 rows leave fewer than three lines: the signature goes to a page of its own.
    const QList<PageBlock> fourteen = BuildPageBlocks(documents(14), true);
    ASSERT_EQ(fourteen.size(), 2);
    // The first page stays at its 14 lines, while the page with the signature is filled up to 17.
    EXPECT_EQ(fourteen[0].lineCount(), 14);
    EXPECT_EQ(fourteen[1].lineCount(), 17);
    EXPECT_EQ(fourteen[1].descricao.last(), caption);

    // No documents: the single page still has the signature lines.
    const QList<PageBlock> none = BuildPageBlocks({}, true);
    ASSERT_EQ(none.size(), 1);
    // The signature takes the last two of the 17 lines, at indexes 15 and 16, as on a page with
    // documents.
    EXPECT_EQ(none[0].descricao.mid(15), (QStringList{line, caption}));
}

TEST(ReceiptPages, CopiesAndContinuationPagesInProtocolOrder)
{
    // Protocol 7 is entered before 5, so the expected order shows that the pages are sorted by
    // number and not left as given.
    ReceiptSource source;
    for (int id : {7, 5})
        for (int via : {1, 2}) {
            ReceiptMaster master;
            master.id = id;
            master.via = via;
            master.clienteId = id;
            source.masters << master;
        }
    // 20 documents need two pages and 3 need one; with two copies each that makes six pages.
    source.documents[5] = documents(20);
    source.documents[7] = documents(3);
    source.routes[5] = QStringList{"Centro", "Norte", "Sul"};

    const QList<ReceiptPage> pages = BuildReceiptPages(source, false);
    QStringList order;
    for (const ReceiptPage &page : pages)
        order << QStringLiteral("%1 %2 %3/%4 %5").arg(page.master->id).arg(page.master->via).arg(page.pagina).arg(page.totalPagina).arg(page.calcVia);
    // Each copy is completed before the next begins. The label has "VIA" on a copy's first page
    // and "Via" on its continuation.
    EXPECT_EQ(order, (QStringList{"5 1 1/2 1ºVIA-CLIENTE", "5 1 2/2 1ºVia-CLIENTE", "5 2 1/2 2ºVIA-ARQUIVO",
                                  "5 2 2/2 2ºVia-ARQUIVO", "7 1 1/1 1ºVIA-CLIENTE", "7 2 1/1 2ºVIA-ARQUIVO"}));
    // The first page puts each route on a line of its own, a continuation joins them with slashes,
    // and both end with the separator. Page 4 belongs to protocol 7, which has no routes.
    EXPECT_EQ(pages[0].roteiro, "Centro\rNorte\rSul\r");
    EXPECT_EQ(pages[1].roteiro, "Centro/Norte/Sul/");
    EXPECT_EQ(pages[4].roteiro, "");
    EXPECT_EQ(pages[1].block.item, QStringList{"20"});
    EXPECT_EQ(pages[0].protocolCode, "000005-15");
    // 21 by 21 modules is the smallest QR code size.
    EXPECT_EQ(pages[0].codeBar.size(), QSize(21, 21));
}

} // namespace
