#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "app/reports/ReceiptPrint.h"
#include "app/reports/ReceiptQuery.h"
#include "platform/firebird/IBTransaction.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/QtPrinters.h"

#include "tests/CmLib/ui/report/RecordingPresenters.h"

#include <gtest/gtest.h>

namespace {

class ReceiptPrintTest : public testing::Test
{
protected:
    ReceiptPrintTest()
    {
        orv::MessagePresenter::install(messages);
        demo.exec({"delete from USUARIO_LOG"});
    }
    ~ReceiptPrintTest() override { orv::MessagePresenter::install(nullptr); }

    QStringList logRows()
    {
        return demo.texts("select TELA || '|' || LOG || '|' || FORMNAME || '|' || USUARIOID || '|' || MODULOID "
                          "from USUARIO_LOG order by ID");
    }

    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    DemoDatabase demo;
};

TEST_F(ReceiptPrintTest, APrintIsLoggedForTheDriverAndTheRegister)
{
    RecordingPreview preview;
    ReceiptPrintRequest request;
    request.ids = {"3", "2"};
    request.options.output = orv::report::ReportOptions::Screen;
    ASSERT_TRUE(PrintReceipts(request));
    ASSERT_EQ(preview.graphic.size(), 1u);
    EXPECT_EQ(preview.graphic[0].pageCount(), 2);   // two protocols, two copies, two a sheet

    RecordingSink sink;
    request.options.output = orv::report::ReportOptions::Printer;
    request.options.mode = orv::report::ReportOptions::Text;
    request.oneCopy = true;
    ASSERT_TRUE(PrintReceipts(request));
    EXPECT_EQ(sink.jobs.size(), 1);
    EXPECT_EQ(logRows(), (QStringList{"Emissão Protocolo|Impressão|frmSelProtocolo|1|10",
                                      "Cadastro de Protocolos|Video: Emissão Protocolo|frmLancProtocolo|1|10",
                                      "Emissão Protocolo|Impressão|frmSelProtocolo|1|10",
                                      "Cadastro de Protocolos|Impressora: Emissão Protocolo|frmLancProtocolo|1|10"}));
}

TEST_F(ReceiptPrintTest, ACancelledOrFailedPrintIsNotLogged)
{
    ScriptedPrinterChooser cancel;
    ReceiptPrintRequest request;
    request.ids = {"1"};
    request.options.output = orv::report::ReportOptions::Printer;
    EXPECT_FALSE(PrintReceipts(request));
    EXPECT_EQ(cancel.asked, 1);

    RecordingSink sink;
    sink.failWith = QStringLiteral("lp: Error - no default destination available.");
    request.options.mode = orv::report::ReportOptions::Text;
    EXPECT_FALSE(PrintReceipts(request));
    EXPECT_TRUE(logRows().isEmpty());
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests()[0].text, sink.failWith);
}

TEST_F(ReceiptPrintTest, LongListsAreReadInPartsInProtocolOrder)
{
    QStringList ids;
    for (int id = 3000; id >= 1; --id)
        ids << QString::number(id);
    ids << "11" << "x; drop table CLIENTE";
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(demo.module()->dbMain);
    const ReceiptSource source = ReadReceiptSource(demo.module()->dbMain, &transaction, ids, false);
    QStringList order;
    for (const ReceiptMaster &master : source.masters)
        order << QStringLiteral("%1/%2").arg(master.id).arg(master.via);
    EXPECT_EQ(order.size(), 22);
    EXPECT_EQ(order.mid(0, 4), (QStringList{"1/1", "1/2", "2/1", "2/2"}));
    EXPECT_EQ(order.last(), "11/2");
    EXPECT_EQ(source.documents.value(3).size(), 2);
    EXPECT_EQ(source.routes.value(3), QStringList{"Zona Sul - Vila Mariana e Berrini"});
    EXPECT_EQ(demo.texts("select count(*) from CLIENTE"), QStringList{"8"});
    transaction.rollback();
}

TEST(ReceiptQuery, TheDriversSelectWithOneOrTwoCopies)
{
    const QString one = ReceiptMasterSql({"5", "7"}, true);
    EXPECT_TRUE(one.startsWith(" select PD.ID as PROTOCOLO, 1 as VIA, PD.*, "));
    EXPECT_TRUE(one.endsWith(" where PD.ID in (5, 7)  order by 1"));
    const QString two = ReceiptMasterSql({"5"}, false);
    EXPECT_EQ(two.count(" where PD.ID in (5) "), 2);
    EXPECT_TRUE(two.contains(" union  select PD.ID as PROTOCOLO, 2 as VIA, PD.*, "));
    EXPECT_TRUE(two.endsWith("  order by 1"));
}

} // namespace
