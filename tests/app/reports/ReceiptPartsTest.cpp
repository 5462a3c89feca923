#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "app/reports/ReceiptPages.h"
#include "app/reports/ReceiptParts.h"
#include "app/reports/ReceiptQuery.h"
#include "tests/app/reports/ManyProtocols.h"
#include "tests/support/DemoDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

namespace {

// 600 protocols from 1000 on, every seventh without documents and every tenth with 20 (two
// pages a copy): three parts of the run, with the demo's own protocols around them.
class ReceiptPartsTest : public testing::Test
{
protected:
    ReceiptPartsTest()
    {
        demo.exec({insertProtocols(1000, 1600, QStringLiteral("case when mod(ID, 7) = 0 then 0 when mod(ID, 10) = 0 "
                                                              "then 20 else 2 end"))});
    }

    DemoDatabase demo;
};

QString rowName(const ReceiptPage &page)
{
    return QStringLiteral("%1/%2/%3").arg(page.master->id).arg(page.master->via).arg(page.pagina);
}

TEST_F(ReceiptPartsTest, APrintRunReadsTheRowsOfAllProtocolsOnePartAtATimeInOrder)
{
    // Out of order, repeated, and with texts that are no numbers.
    QStringList ids{QStringLiteral("abc"), QStringLiteral("3")};
    for (int id = 1599; id >= 1000; --id)
        ids << QString::number(id);
    ids << QStringLiteral("1000") << QStringLiteral(" 2 ");

    for (const bool oneCopy : {false, true}) {
        TClsDBDataModule &module = *demo.module();
        // All at once, as the preview reads them.
        const ReceiptSource source = ReadReceiptSource(module.dbMain, module.trMain, ids, oneCopy);
        const QList<ReceiptPage> all = BuildReceiptPages(source, false);
        module.trMain->rollback();
        ASSERT_GT(all.size(), 2 * receiptIdsPerQuery) << oneCopy;

        ReceiptParts parts(module.dbMain, ids, oneCopy);
        for (int walk = 0; walk < 2; ++walk) {   // a page count's walk, then the print's
            qsizetype most = 0;
            int row = 0;
            for (; parts.moveTo(row); ++row) {
                ASSERT_LT(row, all.size());
                EXPECT_EQ(rowName(parts.pages()[*parts.current()]), rowName(all[row])) << oneCopy << " row " << row;
                EXPECT_EQ(parts.pages()[*parts.current()].totalPagina, all[row].totalPagina);
                most = std::max(most, parts.pages().size());
            }
            EXPECT_EQ(row, all.size()) << oneCopy;
            // Never more than one statement's protocols in hand.
            EXPECT_LE(most, (oneCopy ? 2 : 4) * receiptIdsPerQuery) << oneCopy;
        }
    }
}

// Every row of a walk, by name.
QStringList walk(ReceiptParts &parts)
{
    QStringList rows;
    for (int row = 0; parts.moveTo(row); ++row)
        rows << rowName(parts.pages()[*parts.current()]);
    return rows;
}

TEST_F(ReceiptPartsTest, ThePrintReadsTheProtocolsTheCountRead)
{
    QStringList ids;
    for (int id = 1000; id < 1600; ++id)
        ids << QString::number(id);
    ReceiptParts parts(demo.module()->dbMain, ids, false);
    const QStringList counted = walk(parts);
    ASSERT_TRUE(counted.contains(QStringLiteral("1590/2/2")));
    ASSERT_TRUE(counted.contains(QStringLiteral("1001/1/1")));

    ASSERT_FALSE(counted.contains(QStringLiteral("1591/1/2")));

    // Committed between the two walks: a protocol of the first part gone, and the documents of
    // one of the last part moved to the next, a page fewer for one and a page more for the other.
    demo.exec({"delete from PROTOCOLODIGI where ID = 1001",
               "update PROTOCOLODIGI_DOC set PROTOCOLODIGIID = 1591 where PROTOCOLODIGIID = 1590"});
    EXPECT_EQ(walk(parts), counted);

    // A run of its own reads them as they are now.
    ReceiptParts later(demo.module()->dbMain, ids, false);
    const QStringList now = walk(later);
    EXPECT_FALSE(now.contains(QStringLiteral("1001/1/1")));
    EXPECT_FALSE(now.contains(QStringLiteral("1590/2/2")));
    EXPECT_TRUE(now.contains(QStringLiteral("1591/1/2")));
}

TEST_F(ReceiptPartsTest, TheRunsSnapshotEndsWithTheRunHoweverFarItGot)
{
    QStringList ids;
    for (int id = 1000; id < 1600; ++id)
        ids << QString::number(id);
    // Transactions open on the test's connection, the one that asks included.
    const auto open = [this] {
        return demo.texts(QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = "
                                         "current_connection")).value(0).toInt();
    };
    const int before = open();
    {
        ReceiptParts parts(demo.module()->dbMain, ids, false);
        ASSERT_TRUE(parts.moveTo(0));
        EXPECT_EQ(open(), before + 1);
    }   // a file write that failed on its first page
    EXPECT_EQ(open(), before);
    {
        ReceiptParts parts(demo.module()->dbMain, ids, false);
        walk(parts);
        walk(parts);
        EXPECT_EQ(open(), before + 1);   // held from the count to the print
    }
    EXPECT_EQ(open(), before);
    { ReceiptParts parts(demo.module()->dbMain, ids, false); }   // never read
    EXPECT_EQ(open(), before);
}

} // namespace
