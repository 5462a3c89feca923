/*
 * Runs PrintReceipts against the demo database and checks what reaches the preview, the text sink
 * or the printer, and which rows are added to USUARIO_LOG. The recording and scripted objects are
 * never passed to PrintReceipts: they take effect by existing, so each must be created before the
 * call and live until it returns. The last print test changes the data while sheets are printing,
 * to show that the page count and the print agree. Two further tests look below the print itself,
 * at the reading of long id lists and at the text of the select.
 */
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "app/reports/ReceiptPrint.h"
#include "app/reports/ReceiptQuery.h"
#include "CmLib/ui/report/PrintProgressPresenter.h"
#include "platform/firebird/IBTransaction.h"
#include "tests/app/reports/ManyProtocols.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/PdfProbe.h"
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
        // Emptied so that logRows() returns only what the test's own prints wrote.
        demo.exec({"delete from USUARIO_LOG"});
    }
    ~ReceiptPrintTest() override { orv::MessagePresenter::install(nullptr); }

    QStringList logRows()
    {
        // Rows come in the order of their ids. Joining a null gives null in Firebird, so a
        // complete row also shows that all five columns were filled.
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
    // This request is for the screen, so the pages land in the preview and no printer is asked
    // for.
    ASSERT_TRUE(PrintReceipts(request));
    ASSERT_EQ(preview.graphic.size(), 1u);
    EXPECT_EQ(preview.graphic[0].pageCount(), 2);   // two protocols, two copies, two a sheet

    RecordingSink sink;
    request.options.output = orv::report::ReportOptions::Printer;
    // Text mode sends the job to the sink as bytes rather than drawing graphic pages.
    request.options.mode = orv::report::ReportOptions::Text;
    request.oneCopy = true;
    ASSERT_TRUE(PrintReceipts(request));
    EXPECT_EQ(sink.jobs.size(), 1);
    // Each print writes two rows, one under frmSelProtocolo and one under frmLancProtocolo. The
    // second names the output, Video for the screen and Impressora for the printer.
    EXPECT_EQ(logRows(), (QStringList{"Emissão Protocolo|Impressão|frmSelProtocolo|1|10",
                                      "Cadastro de Protocolos|Video: Emissão Protocolo|frmLancProtocolo|1|10",
                                      "Emissão Protocolo|Impressão|frmSelProtocolo|1|10",
                                      "Cadastro de Protocolos|Impressora: Emissão Protocolo|frmLancProtocolo|1|10"}));
}

TEST_F(ReceiptPrintTest, ACancelledOrFailedPrintIsNotLogged)
{
    // Made without a file, the chooser answers as a user who cancels.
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
    // Checked after both attempts, so neither the cancelled nor the failed one has left a row.
    EXPECT_TRUE(logRows().isEmpty());
    // A single message for two attempts: cancelling is silent, and only the failure is reported,
    // in the sink's own words.
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests()[0].text, sink.failWith);
}

TEST_F(ReceiptPrintTest, LongListsAreReadInPartsInProtocolOrder)
{
    QStringList ids;
    // Far more ids than one statement takes, in falling order, so the rising order expected below
    // cannot come from the list.
    for (int id = 3000; id >= 1; --id)
        ids << QString::number(id);
    // An id that is already in the list, and a text that is no number and must not become part of
    // the SQL.
    ids << "11" << "x; drop table CLIENTE";
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(demo.module()->dbMain);
    const ReceiptSource source = ReadReceiptSource(demo.module()->dbMain, &transaction, ids, false);
    QStringList order;
    for (const ReceiptMaster &master : source.masters)
        order << QStringLiteral("%1/%2").arg(master.id).arg(master.via);
    // Only protocols 1 to 11 exist, so 11 × 2 copies = 22 rows; reading the repeated 11 twice
    // would give 24.
    EXPECT_EQ(order.size(), 22);
    EXPECT_EQ(order.mid(0, 4), (QStringList{"1/1", "1/2", "2/1", "2/2"}));
    EXPECT_EQ(order.last(), "11/2");
    EXPECT_EQ(source.documents.value(3).size(), 2);
    EXPECT_EQ(source.routes.value(3), QStringList{"Zona Sul - Vila Mariana e Berrini"});
    // The table is still there with its eight rows, so the text in the list was not run as SQL.
    EXPECT_EQ(demo.texts("select count(*) from CLIENTE"), QStringList{"8"});
    // The transaction belongs to the test, which therefore ends it; nothing was written, so a
    // rollback loses nothing.
    transaction.rollback();
}

// The progress window: the total it was shown and the last page it was told of; a change
// committed while the first sheet prints.
class ProgressWindow : public orv::report::PrintProgressPresenter
{
public:
    explicit ProgressWindow(std::function<void()> whileFirstSheet) : m_whileFirstSheet(std::move(whileFirstSheet))
    {
        // Registered by address, so the object must stay alive while anything prints; the
        // destructor takes it out again.
        orv::report::setPrintProgressPresenter(this);
    }
    ~ProgressWindow() override { orv::report::setPrintProgressPresenter(nullptr); }
    void started(const QString &, int pageTotal) override { total = pageTotal; }
    void pagePrinted(int done, int told) override
    {
        // The change runs inside the callback, so it is finished before the print goes on to the
        // second sheet.
        if (done == 1)
            m_whileFirstSheet();
        last = {done, told};
    }
    void finished() override {}

    // Starts at -1 so that a window that was never started differs from one told of zero pages.
    int total = -1;
    std::pair<int, int> last;

private:
    std::function<void()> m_whileFirstSheet;
};

TEST_F(ReceiptPrintTest, TheProgressWindowCountsTheSheetsThatArePrinted)
{
    // 600 protocols of two documents, three parts of a print run. While the first sheet
    // prints, the documents of a hundred protocols move to ten of the last part, which get a
    // second page each, and a protocol of the first part is gone.
    demo.exec({insertProtocols(1000, 1600, QStringLiteral("2"))});
    // Protocol 1157, for example, gives its two documents to 1590 + 7 = 1597. Each of the ten
    // receives 10 × 2 = 20 and ends with 22, too many for one page.
    const QStringList change{"delete from PROTOCOLODIGI_DOC where PROTOCOLODIGIID = 1001",
                             "delete from PROTOCOLODIGI where ID = 1001",
                             "update PROTOCOLODIGI_DOC set PROTOCOLODIGIID = 1590 + mod(PROTOCOLODIGIID, 10) "
                             "where PROTOCOLODIGIID between 1100 and 1199"};
    // The lambda refers to demo and change, which are declared earlier and so outlive the window.
    ProgressWindow progress([&] { demo.exec(change); });

    orv::test::TemporaryFolder folder;
    const QString file = folder.filePath(QStringLiteral("impressora.pdf"));
    ScriptedPrinterChooser printer(file);
    ReceiptPrintRequest request;
    for (int id = 1000; id < 1600; ++id)
        request.ids << QString::number(id);
    request.options.output = orv::report::ReportOptions::Printer;
    ASSERT_TRUE(PrintReceipts(request));

    EXPECT_EQ(progress.total, 600);   // two copies of one page each: one sheet a protocol
    EXPECT_EQ(progress.last, std::make_pair(progress.total, progress.total));
    // The paper agrees with the window: the print used the rows that were counted, not the ones
    // changed in between.
    EXPECT_EQ(orv::test::PdfProbe(file).pageCount(), progress.total);
}

TEST(ReceiptQuery, TheDriversSelectWithOneOrTwoCopies)
{
    const QString one = ReceiptMasterSql({"5", "7"}, true);
    EXPECT_TRUE(one.startsWith(" select PD.ID as PROTOCOLO, 1 as VIA, PD.*, "));
    EXPECT_TRUE(one.endsWith(" where PD.ID in (5, 7)  order by 1"));
    const QString two = ReceiptMasterSql({"5"}, false);
    // Two copies are the same select twice, joined by a union, with VIA as 1 and 2; both halves
    // need the id filter.
    EXPECT_EQ(two.count(" where PD.ID in (5) "), 2);
    EXPECT_TRUE(two.contains(" union  select PD.ID as PROTOCOLO, 2 as VIA, PD.*, "));
    // A single order by closes the union and sorts by its first column, PROTOCOLO, which brings
    // the copies of a protocol together.
    EXPECT_TRUE(two.endsWith("  order by 1"));
}

} // namespace
