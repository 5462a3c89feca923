#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "app/reports/ReceiptPages.h"
#include "app/reports/ReceiptParts.h"
#include "app/reports/ReceiptQuery.h"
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
        QStringList statements;
        for (int id = 1000; id < 1600; ++id) {
            statements << QStringLiteral("insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, CRIADOPOR, EMISSAO, PRAZOLIMITE, "
                                         "DESTINATARIO, NAO_CLIENTE, RETIRADA) values (%1, 1, %2, 2, '2026-12-01', "
                                         "'2026-12-08', 'Recepção', 'F', 'N')")
                              .arg(id)
                              .arg(1 + id % 8);
            const int documents = id % 7 == 0 ? 0 : id % 10 == 0 ? 20 : 2;
            for (int d = 0; d < documents; ++d)
                statements << QStringLiteral("insert into PROTOCOLODIGI_DOC (PROTOCOLODIGIID, DOCUMENTOID, VALOR, RETORNAR) "
                                             "values (%1, 1, %2, 'N')")
                                  .arg(id)
                                  .arg(10 + d);
        }
        demo.exec(statements);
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

        ReceiptParts parts(module.dbMain, module.trMain, ids, oneCopy);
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
            EXPECT_FALSE(module.trMain->inTransaction());
        }
    }
}

TEST_F(ReceiptPartsTest, ARunStoppedPartWayEndsItsTransactionAndAnUnstartedOneLeavesItAlone)
{
    QStringList ids;
    for (int id = 1000; id < 1600; ++id)
        ids << QString::number(id);
    TClsDBDataModule &module = *demo.module();
    {
        ReceiptParts parts(module.dbMain, module.trMain, ids, false);
        ASSERT_TRUE(parts.moveTo(0));
        ASSERT_TRUE(module.trMain->inTransaction());
    }   // a file write that failed on its first page
    EXPECT_FALSE(module.trMain->inTransaction());

    module.trMain->startTransaction();
    { ReceiptParts parts(module.dbMain, module.trMain, ids, false); }
    EXPECT_TRUE(module.trMain->inTransaction());
    module.trMain->rollback();
}

} // namespace
