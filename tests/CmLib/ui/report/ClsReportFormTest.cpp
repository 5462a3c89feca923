/*
 * Exercises the report form through its calls: which layouts it refuses, where text and graphic
 * pages go, how failures and cancellations are told, and how the company's data fills its labels.
 * ListReport builds both layouts from one dataset; the ReportFormTest fixture owns that dataset
 * and collects the messages shown. The preview, raw job and printer recorders are not passed to
 * the form, so a test declares them before the call whose output they collect.
 */
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/report/BandCanvas.h"
#include "CmLib/ui/report/BandedReport.h"
#include "CmLib/ui/report/ClsReportForm.h"
#include "CmLib/ui/report/PrinterOutput.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/firebird/IBDatabase.h"
#include "tests/CmLib/ui/report/RecordingPresenters.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>

namespace {

using namespace orv::report;

// A report of one page per master row, with a text layout of one line per row.
class ListReport : public TClsReportForm
{
public:
    using TClsReportForm::TClsReportForm;
    // Counts the preparations, so that a test can tell a call refused at the start from one that
    // failed later.
    int prepared = 0;

protected:
    void PrepareReport() override
    {
        ++prepared;
        TClsReportForm::PrepareReport();
    }
    PreparedReport BuildGraphicReport() override
    {
        BandedReport report;
        report.title = QStringLiteral("Lista");
        // Tall enough that a second row does not fit on the same page. The page counts expected
        // below rest on this: three rows, three pages.
        report.detail.height = 250;
        report.detail.layout = [this](BandCanvas &canvas) {
            // Reads whichever row the dataset stands on; prepare() moves the cursor before each
            // detail band.
            canvas.text(QRectF(0, 0, 100, 5), MasterDataSet->field(0)->asString(), arial(10));
        };
        report.pageFooter = CompanyPageFooter();
        return report.prepare(*MasterDataSet);
    }
    TextDocument BuildTextReport() override
    {
        TextDocument document;
        // The page has exactly one line per row, so the line counter below stays in range as long
        // as it advances together with the cursor.
        TextPage page(MasterDataSet->recordCount(), 40);
        int line = 0;
        for (MasterDataSet->first(); !MasterDataSet->eof(); MasterDataSet->next())
            page.put(line++, 0, 40, MasterDataSet->field(0)->asString());
        document.pages.push_back(page);
        return document;
    }
};

class ReportFormTest : public testing::Test
{
protected:
    ReportFormTest()
    {
        orv::MessagePresenter::install(messages);
        rows.addField("NOME", orv::FieldType::String, 30);
        rows.open();
    }
    // The presenter is installed for the whole program, so it is taken out again rather than left
    // in place for the next test.
    ~ReportFormTest() override { orv::MessagePresenter::install(nullptr); }

    void addRows(std::initializer_list<const char *> names)
    {
        for (const char *name : names) {
            rows.append();
            rows.fieldByName("NOME")->setAsString(QString::fromUtf8(name));
            rows.post();
        }
    }
    // The messages accumulate over the whole test, in the order shown; checks on the size count
    // everything since the fixture was built.
    QStringList shown() const
    {
        QStringList texts;
        for (const orv::MessageRequest &request : messages->requests())
            texts << request.text;
        return texts;
    }
    ListReport *report(bool graphic, bool text)
    {
        // The form belongs to the fixture's owner object, which deletes it; tests must not delete
        // the pointer they get.
        auto *form = new ListReport(&owner);
        form->ExistReportGraphic = graphic;
        form->ExistReportText = text;
        form->MasterDataSet = &rows;
        return form;
    }

    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    // Declared before the owner, and so destroyed after it: the forms, which hold a pointer to
    // this dataset, go first.
    orv::MemoryDataSet rows;
    QObject owner;
    orv::test::TemporaryFolder folder;
};

TEST_F(ReportFormTest, AMissingLayoutIsRefusedByName)
{
    ListReport *graphicOnly = report(true, false);
    EXPECT_FALSE(graphicOnly->PrintText());
    ListReport *textOnly = report(false, true);
    EXPECT_FALSE(textOnly->SaveGraphicAsPDF(folder.filePath("x.pdf")));
    // One message for each refused call, in call order. Both forms have data to show or not, but
    // the missing layout is reported first.
    EXPECT_EQ(shown(), (QStringList{"Este relatório não está disponível em modo texto",
                                    "Este relatório não está disponível em modo gráfico"}));
    // Neither form got as far as preparing its report.
    EXPECT_EQ(graphicOnly->prepared + textOnly->prepared, 0);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("x.pdf")));
}

TEST_F(ReportFormTest, TextOverNoRowsSaysSoAndTheScreenAndPdfShowTheTextPreview)
{
    RecordingPreview preview;
    RecordingSink sink;
    ListReport *form = report(true, true);
    // With no rows there is a message and a false result, and nothing reaches the raw sink.
    EXPECT_FALSE(form->PrintText());
    EXPECT_EQ(shown(), QStringList{"Seleção atual resultou em um relatório sem dados para impressão"});
    EXPECT_TRUE(sink.jobs.isEmpty());

    // The same form is used again: whether there is data is decided at each call, not once for the
    // form.
    addRows({"Ana", "Bruno"});
    EXPECT_TRUE(form->PreviewText());
    // Text has no PDF output of its own: this call opens the text preview as well, which gives the
    // second entry below and no file.
    EXPECT_TRUE(form->PrintReport(TClsReportForm::ModeText, TClsReportForm::OutputPdf, folder.filePath("t.pdf")));
    ASSERT_EQ(preview.text.size(), 2u);
    EXPECT_EQ(preview.text[1].plainText(), QStringLiteral("Ana\nBruno"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("t.pdf")));
    EXPECT_EQ(form->PrintMode, TClsReportForm::ModeText);

    ASSERT_TRUE(form->PrintText());
    ASSERT_EQ(sink.jobs.size(), 1);
    // The raw job ends its lines with CR LF, whereas the preview's plain text above separates them
    // with a bare LF.
    EXPECT_TRUE(sink.jobs[0].contains("Ana\r\nBruno\r\n"));
    // Still the single message about the empty report; the later calls added none.
    EXPECT_EQ(shown().size(), 1);
}

TEST_F(ReportFormTest, AFailedRawJobIsAFailureWithItsReason)
{
    RecordingSink sink;
    sink.failWith = QStringLiteral("lp: The printer or class does not exist.");
    addRows({"Ana"});
    ListReport *form = report(false, true);
    EXPECT_FALSE(form->PrintText());
    // The sink's reason reaches both LastError() and the user unchanged.
    EXPECT_EQ(form->LastError(), sink.failWith);
    EXPECT_EQ(shown(), QStringList{sink.failWith});
}

TEST_F(ReportFormTest, GraphicPagesGoToPdfPreviewAndThePrinterChosen)
{
    addRows({"Ana", "Bruno", "Carla"});
    ListReport *form = report(true, false);
    const QString pdf = folder.filePath("lista.pdf");
    ASSERT_TRUE(form->SaveGraphicAsPDF(pdf));
    EXPECT_EQ(orv::test::PdfProbe(pdf).pageCount(), 3);
    // The probe counts pages from 1, so page 2 holds the second row.
    EXPECT_EQ(orv::test::PdfProbe(pdf).text(2), QStringLiteral("Bruno"));

    RecordingPreview preview;
    EXPECT_TRUE(form->PreviewGraphic());
    ASSERT_EQ(preview.graphic.size(), 1u);
    EXPECT_EQ(preview.graphic[0].pageCount(), 3);

    // Given a file name, the chooser answers with a printer that writes to that file, which lets
    // the printed pages be counted like an exported PDF.
    ScriptedPrinterChooser chooser(folder.filePath("impresso.pdf"));
    EXPECT_TRUE(form->PrintGraphic());
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(orv::test::PdfProbe(folder.filePath("impresso.pdf")).pageCount(), 3);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(ReportFormTest, ACancelledPrintDialogIsNeitherASuccessNorAnEmptyReport)
{
    addRows({"Ana"});
    ListReport *form = report(true, false);
    // Without a file name the chooser answers as a user who cancels the dialog.
    ScriptedPrinterChooser cancel;
    EXPECT_FALSE(form->PrintGraphic());
    // The false result alone would look like a failure; Cancelled() tells the two apart, and no
    // message is shown.
    EXPECT_TRUE(form->Cancelled());
    EXPECT_EQ(cancel.asked, 1);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(ReportFormTest, APdfThatCannotBeWrittenIsAFailure)
{
    addRows({"Ana"});
    ListReport *form = report(true, false);
    // A folder already holds the name, so the PDF cannot take its place.
    QDir(folder.path()).mkdir("existe.pdf");
    EXPECT_FALSE(form->SaveGraphicAsPDF(folder.filePath("existe.pdf")));
    ASSERT_EQ(shown().size(), 1);
    // Only the beginning is compared, because the reason that follows is left open here.
    EXPECT_TRUE(shown()[0].startsWith("Não foi possível gravar o arquivo")) << shown()[0].toStdString();
}

TEST_F(ReportFormTest, APdfThatDoesNotFitOnTheDiskIsNotLeftCutShortAndTheMessageSaysWhy)
{
    QStringList names;
    for (int i = 0; i < 60; ++i)
        names << QStringLiteral("Cliente número %1").arg(i);
    // The temporary UTF-8 buffer lives until the end of this statement, so the pointer stays valid
    // while addRows() copies the text into a QString.
    for (const QString &name : names)
        addRows({name.toUtf8().constData()});
    ListReport *form = report(true, false);
    const QString file = folder.filePath("lista.pdf");
    // Exported, and printed to a file from the print dialog.
    ScriptedPrinterChooser printToFile(file);
    // Export and print-to-file must fail in the same way, so both go through the same checks.
    const std::function<bool()> routes[] = {[&] { return form->SaveGraphicAsPDF(file); },
                                            [&] { return form->PrintGraphic(); }};
    for (const auto &print : routes) {
        {
            // The limit lasts only for this inner block; it is lifted before the checks, and
            // before the next route starts. Sixty pages need far more than 2000 bytes, so the
            // write is bound to fail.
            const orv::test::FileSizeLimit full(2000);
            EXPECT_FALSE(print());
        }
        EXPECT_EQ(shown().value(shown().size() - 1),
                  "Não foi possível gravar o arquivo \"" + file + "\": Não há espaço suficiente no disco.");
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    EXPECT_EQ(shown().size(), 2);
    // With the limit gone, the same form and chooser produce the whole document, so an earlier
    // failure does not stick to the form.
    ASSERT_TRUE(form->PrintGraphic());
    EXPECT_EQ(orv::test::PdfProbe(file).pageCount(), 60);
}

TEST_F(ReportFormTest, OptionsChooseTheCallAndDuplexOnlyForThePrinter)
{
    addRows({"Ana"});
    RecordingPreview preview;
    ListReport *form = report(true, true);
    ReportOptions options;
    options.output = ReportOptions::Screen;
    options.mode = ReportOptions::Text;
    // Asked for together with screen output, where two-sided printing has no meaning; PrintDuplex
    // is expected to stay false.
    options.duplex = true;
    EXPECT_TRUE(form->Run(options));
    EXPECT_FALSE(form->PrintDuplex);
    EXPECT_EQ(preview.text.size(), 1u);

    // Overrides the screen and text choices still set from above: the file is written and the mode
    // ends as graphic.
    options.exportPdf = true;   // whatever the groups show
    options.pdfFileName = folder.filePath("sempre.pdf");
    EXPECT_TRUE(form->Run(options));
    EXPECT_TRUE(QFileInfo::exists(options.pdfFileName));
    EXPECT_EQ(form->PrintMode, TClsReportForm::ModeGraphic);
}

TEST(PrinterOutput, TwoSidedOnlyWhenAskedAndThePrinterHasIt)
{
    using Modes = QList<QPrinter::DuplexMode>;
    const Modes duplex{QPrinter::DuplexNone, QPrinter::DuplexLongSide, QPrinter::DuplexShortSide};
    // The long side is taken although the short side is offered too. Without the request, or
    // without a two-sided mode in the printer's list, the result is one-sided, also when the list
    // is empty.
    EXPECT_EQ(duplexFor(true, duplex), QPrinter::DuplexLongSide);
    EXPECT_EQ(duplexFor(false, duplex), QPrinter::DuplexNone);
    EXPECT_EQ(duplexFor(true, Modes{QPrinter::DuplexNone}), QPrinter::DuplexNone);
    EXPECT_EQ(duplexFor(true, Modes{}), QPrinter::DuplexNone);
}

TEST(ReportFormCompany, HeaderAndFooterComeFromTheCompanyRow)
{
    orv::test::TemporaryFolder folder;
    orv::test::TestDatabase database(folder);
    {
        // The setup connection is confined to this block, so it is gone before the module opens
        // its own.
        auto setup = database.connect();
        orv::test::execute(*setup, {
            "create table DADOS_EMPRESA (ID integer not null primary key, RAZAO_SOCIAL varchar(50), ENDERECO varchar(40),"
            " NUMERO varchar(10), COMPLEMENTO varchar(30), BAIRRO varchar(40), CIDADE varchar(40), UF varchar(2),"
            " CEP varchar(9))",
            "insert into DADOS_EMPRESA values (1, 'Contabilidade Horizonte Ltda', 'Rua Vergueiro', '1855',"
            " 'Conjunto 42', 'Vila Mariana', 'São Paulo', 'SP', '04101-000')",
        });
    }
    // The module has to be open before the form is constructed: the labels are checked straight
    // after construction, with no call in between to load them.
    std::unique_ptr<TClsDBDataModule> module{TClsDataModule::Create<TClsDBDataModule>(nullptr)};
    module->dbMain->setDatabaseName(database.databaseName());
    module->dbMain->open();

    TClsReportForm form;
    EXPECT_EQ(form.lblEmpresaDadosEmpresaReq, QStringLiteral("Contabilidade Horizonte Ltda"));
    // The number follows the street after a comma and the complement after a space; district,
    // city, state and postcode are joined with " - ".
    EXPECT_EQ(form.lblEnderecoDadosEmpresaReq,
              QStringLiteral("Rua Vergueiro, 1855 Conjunto 42 - Vila Mariana - São Paulo - SP - 04101-000"));
    // Reading the company row must not leave the form's transaction open.
    EXPECT_FALSE(form.OrvTransactionDados->active());
}

} // namespace
