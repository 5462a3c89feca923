/*
 * Runs a whole print dialog over the demo database, from the button to the preview, the PDF file
 * or the error, and checks what is stored, shown and logged. TfrmSelClientes supplies the master
 * query and names ClientList as its report, which reads the rows and builds the graphic or the
 * text version. The recording presenters decide where the result goes, so a test creates them
 * before it presses the button. The helpers shown(), stored() and logged() turn the state of the
 * dialog and its tables into short strings to compare.
 */
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmQuery.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmRadioGroup.h"
#include "CmLib/ui/controls/CmStatusBar.h"
#include "CmLib/ui/report/BandCanvas.h"
#include "CmLib/ui/report/BandedReport.h"
#include "CmLib/ui/report/ClsReportForm.h"
#include "CmLib/ui/report/windows/ClsReportSelect.h"
#include "CmLib/ui/report/windows/ProgressWindowPresenter.h"
#include "CmLib/ui/report/windows/ReportProgressWindow.h"
#include "platform/db/Field.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TemporaryFolder.h"

#include "tests/CmLib/ui/report/RecordingPresenters.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace orv::report;

// The clients, one per page in graphic form, one per line in text form. Keeps what it was
// given when it ran.
class ClientList : public TClsReportForm
{
public:
    explicit ClientList(QObject *owner) : TClsReportForm(owner)
    {
        ExistReportGraphic = true;
        ExistReportText = true;
    }

    // These are static because the dialog creates the report form itself and a test never holds
    // the object. A test sets failToPrepare before a run and reads printDuplex after it.
    static inline bool printDuplex = false;
    static inline bool failToPrepare = false;

protected:
    void PrepareReport() override
    {
        // Throwing comes before everything else, so a failed run leaves printDuplex at the value
        // of the run before.
        if (failToPrepare)
            throw EOrvException(QStringLiteral("Falha ao preparar a listagem"));
        printDuplex = PrintDuplex;
        TClsReportForm::PrepareReport();
    }
    PreparedReport BuildGraphicReport() override
    {
        BandedReport report;
        report.title = QStringLiteral("Clientes");
        // At 250 mm a second client does not fit on the sheet, which gives one page per client.
        report.detail.height = 250;
        report.detail.layout = [this](BandCanvas &canvas) {
            canvas.text(QRectF(0, 0, 150, 6), MasterDataSet->fieldByName("NOME")->asString(), arial(10));
        };
        return report.prepare(*MasterDataSet);
    }
    TextDocument BuildTextReport() override
    {
        TextDocument document;
        // The page gets its number of lines before the loop fills it, so recordCount() has to
        // cover every row the loop visits.
        TextPage page(MasterDataSet->recordCount(), 80);
        int line = 0;
        for (MasterDataSet->first(); !MasterDataSet->eof(); MasterDataSet->next())
            page.put(line++, 0, 80, MasterDataSet->fieldByName("NOME")->asString());
        document.pages.push_back(page);
        return document;
    }
};

// A print dialog of the clients, as the program's dialogs are written on the base.
class TfrmSelClientes : public TClsReportSelect
{
public:
    explicit TfrmSelClientes(QWidget *owner = nullptr) : TClsReportSelect(owner)
    {
        // This name has two uses. Its first 16 characters in upper case, FRMSELCLIENTESLI, begin
        // the keys of the stored choices, and the whole name is written to the log as FORMNAME.
        // Renaming the dialog would lose the choices users have stored.
        setObjectName(QStringLiteral("frmSelClientesListagem"));
    }

protected:
    void CreateLayout() override
    {
        TClsReportSelect::CreateLayout();
        SetCaption(QStringLiteral("Listagem de Clientes"));
        MainQuery->setSelectSQL(QStringLiteral("select NOME from CLIENTE order by ID"));
    }
    void BindData() override
    {
        TClsReportSelect::BindData();
        // This is what ties the dialog to its report: the base makes the form from it for each
        // run.
        ReportClass = ReportFormOf<ClientList>();
    }
};

// Keeps the progress window's text after each page.
class RecordingProgress : public ProgressWindowPresenter
{
public:
    RecordingProgress() { setPrintProgressPresenter(this); }
    ~RecordingProgress() override { setPrintProgressPresenter(nullptr); }
    void pagePrinted(int done, int total) override
    {
        // The real window is updated first, so the text and the visibility read next belong to the
        // page just reported.
        ProgressWindowPresenter::pagePrinted(done, total);
        seen << window()->progressText();
        // Once false it stays false, so true at the end means the window was visible at every
        // page.
        visible = visible && window()->isVisible();
        if (done == 4)
            orv::test::saveScreenshot(window(), QStringLiteral("report-progress"));
    }
    QStringList seen;
    bool visible = true;
};

class ReportSelectDialogTest : public testing::Test
{
protected:
    ReportSelectDialogTest()
    {
        orv::MessagePresenter::install(messages);
        demo.module()->CmSQLGlobals->Usuario = QStringLiteral("ADMIN");
        demo.exec({"delete from USUARIO_LOG"});
        // The flag is static and would otherwise carry over from the test that sets it.
        ClientList::failToPrepare = false;
    }
    ~ReportSelectDialogTest() override { orv::MessagePresenter::install(nullptr); }

    std::unique_ptr<TfrmSelClientes> shownDialog()
    {
        std::unique_ptr<TfrmSelClientes> dialog(TClsForm::Create<TfrmSelClientes>(nullptr));
        dialog->show();
        // Handles the events that showing the dialog has queued, so that a test starts with a
        // dialog that is ready.
        QCoreApplication::processEvents();
        return dialog;
    }

    // "output mode duplex", the duplex box as "x" (checked), "-", upper case when enabled.
    static QString shown(const TfrmSelClientes &dialog)
    {
        // "1 1 X" is the printer, text mode and a checked box that can be used; "0 1 x" is the
        // screen with the box still checked but disabled. A dash has no upper case, so an
        // unchecked box reads the same in both states.
        const QChar box = dialog.chkFrenteVerso->isChecked() ? u'x' : u'-';
        return QStringLiteral("%1 %2 %3")
            .arg(dialog.rgSaida->ItemIndex())
            .arg(dialog.rgModoImpressao->ItemIndex())
            .arg(dialog.chkFrenteVerso->isEnabled() ? box.toUpper() : box);
    }

    QStringList stored()
    {
        return demo.texts("select PARAMETRO || '=' || VALOR || ' ' || USUARIO || ' ' || MODULO from PARAMETROS "
                          "where PARAMETRO starting with 'FRMSELCLIENTESL' order by PARAMETRO");
    }

    QStringList logged()
    {
        return demo.texts("select TELA || '|' || LOG || '|' || FORMNAME from USUARIO_LOG order by ID");
    }

    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    DemoDatabase demo;
    orv::test::TemporaryFolder folder;
};

TEST_F(ReportSelectDialogTest, FecharStoresTheChoicesAndTheNextOpeningRestoresThem)
{
    auto dialog = shownDialog();
    orv::test::saveScreenshot(dialog.get(), QStringLiteral("report-select"));
    // First use: the first items, although the layout prefers the text mode.
    EXPECT_EQ(dialog->btnOK->text(), "&Imprimir");
    EXPECT_EQ(dialog->btnCancel->text(), "&Fechar");
    EXPECT_EQ(dialog->rgSaida->Items(), (QStringList{"Video", "Impressora"}));
    EXPECT_EQ(dialog->rgModoImpressao->Items(), (QStringList{"Gráfico ( Desk Jet, Laser )", "Texto ( Matricial )"}));
    EXPECT_EQ(shown(*dialog), "0 0 -");

    dialog->rgSaida->SetItemIndex(1);
    EXPECT_EQ(shown(*dialog), "1 0 -");   // the box follows the output
    dialog->chkFrenteVerso->SetChecked(true);
    dialog->rgModoImpressao->SetItemIndex(1);
    dialog->btnCancel->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored(), (QStringList{"FRMSELCLIENTESLIDU=S ADMIN 10", "FRMSELCLIENTESLIMI=1 ADMIN 10",
                                     "FRMSELCLIENTESLISD=1 ADMIN 10"}));

    // Shown again: restored. Closed by the title bar: nothing stored.
    auto again = shownDialog();
    EXPECT_EQ(shown(*again), "1 1 X");
    again->rgSaida->SetItemIndex(0);
    EXPECT_EQ(shown(*again), "0 1 x");
    again->close();
    // The rows are sorted by key, so the first is the duplex choice and the last the output. The
    // output is still 1 although the dialog showed 0 when it was closed, so this way of closing
    // stored nothing.
    EXPECT_EQ(stored().first(), "FRMSELCLIENTESLIDU=S ADMIN 10");
    EXPECT_EQ(stored().last(), "FRMSELCLIENTESLISD=1 ADMIN 10");
}

TEST_F(ReportSelectDialogTest, WithVideoTheBoxIsLeftOutAndASuccessIsShownAndLogged)
{
    RecordingPreview preview;
    auto dialog = shownDialog();
    // The box is checked while the printer is chosen, then the output goes back to the screen. The
    // check mark stays in the disabled box, and the run must ignore it: printDuplex has to be
    // false below.
    dialog->rgSaida->SetItemIndex(1);
    dialog->chkFrenteVerso->SetChecked(true);
    dialog->rgSaida->SetItemIndex(0);
    dialog->btnOK->click();
    ASSERT_EQ(preview.graphic.size(), 1u);
    EXPECT_EQ(preview.graphic[0].pageCount(), 8);   // the demo's clients
    EXPECT_FALSE(ClientList::printDuplex);
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(dialog->Info->Panel(1).Text, "Impressão finalizada com sucesso");
    EXPECT_EQ(logged(), QStringList{"Listagem de Clientes|Impressão|frmSelClientesListagem"});

    // The dialog stays open: a text preview right after.
    dialog->rgModoImpressao->SetItemIndex(1);
    dialog->btnOK->click();
    ASSERT_EQ(preview.text.size(), 1u);
    EXPECT_TRUE(preview.text[0].plainText().startsWith("Padaria e Confeitaria Pão Dourado Ltda\n"));
    // Each run that succeeds adds its own row, even from the same open dialog.
    EXPECT_EQ(logged().size(), 2);
}

TEST_F(ReportSelectDialogTest, ThePrinterGetsItsPagesWithProgressAndACancelIsNoSuccess)
{
    RecordingProgress progress;
    const QString printed = folder.filePath("impressora.pdf");
    auto dialog = shownDialog();
    dialog->rgSaida->SetItemIndex(1);
    dialog->chkFrenteVerso->SetChecked(true);
    {
        // The block ends this chooser before the next one is made. Its destructor clears the
        // registration, so if it lived longer it would remove the second chooser too.
        ScriptedPrinterChooser printer(printed);
        dialog->btnOK->click();
        EXPECT_EQ(printer.asked, 1);
    }
    EXPECT_TRUE(ClientList::printDuplex);
    EXPECT_EQ(orv::test::PdfProbe(printed).pageCount(), 8);
    // Stops the test here if pages are missing, because first() and last() need a list that is not
    // empty.
    ASSERT_EQ(progress.seen.size(), 8);
    EXPECT_EQ(progress.seen.first(), "Imprimindo página 1 de 8");
    EXPECT_EQ(progress.seen.last(), "Imprimindo página 8 de 8");
    EXPECT_TRUE(progress.visible);
    EXPECT_EQ(progress.window(), nullptr);   // closed at the end
    EXPECT_EQ(logged().size(), 1);

    // The print dialog cancelled: the success before it gone, nothing logged, the dialog usable.
    ASSERT_EQ(dialog->Info->Panel(1).Text, "Impressão finalizada com sucesso");
    {
        // Without a file name the chooser cancels. The count of 1 below shows that the run did get
        // as far as the print dialog.
        ScriptedPrinterChooser cancel;
        dialog->btnOK->click();
        EXPECT_EQ(cancel.asked, 1);
    }
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(dialog->Info->Panel(1).Text.isEmpty());
    EXPECT_EQ(logged().size(), 1);
    // Cancelling is the user's own choice, so no message may appear for it.
    EXPECT_TRUE(messages->requests().isEmpty());
}

TEST_F(ReportSelectDialogTest, ExportPDFWritesTheFileWhateverTheGroupsShow)
{
    RecordingSink sink;
    auto dialog = shownDialog();
    dialog->ExportPDF = true;
    dialog->FileNamePDF = folder.filePath("clientes.pdf");
    // Printer and text mode are chosen on purpose: together they would send a raw job to the sink.
    // The export must win over both, so the sink stays empty.
    dialog->rgSaida->SetItemIndex(1);
    dialog->rgModoImpressao->SetItemIndex(1);
    dialog->btnOK->click();
    EXPECT_TRUE(sink.jobs.isEmpty());
    const orv::test::PdfProbe pdf(dialog->FileNamePDF);
    // Eight pages also show that the graphic version was used, since the text version puts all
    // clients on a single page.
    EXPECT_EQ(pdf.pageCount(), 8);
    EXPECT_EQ(orv::test::normalizedText(pdf.text(1)), "Padaria e Confeitaria Pão Dourado Ltda");
    EXPECT_EQ(dialog->Info->Panel(1).Text, "Impressão finalizada com sucesso");
}

TEST_F(ReportSelectDialogTest, AMasterThatFailsToOpenIsLeftOutAndTheReportSaysSo)
{
    RecordingPreview preview;
    auto dialog = shownDialog();
    // The table does not exist, so opening the query fails. The run goes on without the master,
    // and the user sees only the message about a report without data, not the database error.
    dialog->MainQuery->setSelectSQL(QStringLiteral("select NOME from TABELA_QUE_NAO_EXISTE"));
    dialog->rgModoImpressao->SetItemIndex(1);
    dialog->btnOK->click();
    EXPECT_TRUE(preview.text.empty());
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests()[0].text, "Seleção atual resultou em um relatório sem dados para impressão");
    EXPECT_TRUE(logged().isEmpty());

    // The dialog keeps its master for the next run.
    dialog->MainQuery->setSelectSQL(dialog->MasterSQL);
    // MasterSQL still holds the query set up with the dialog, so putting it back is enough for the
    // same dialog to print again.
    dialog->btnOK->click();
    EXPECT_EQ(preview.text.size(), 1u);
    EXPECT_EQ(dialog->MasterSQL, "select NOME from CLIENTE order by ID");
}

TEST_F(ReportSelectDialogTest, AnErrorGoesOnWithTheDialogEnabledAndNothingLogged)
{
    RecordingPreview preview;
    auto dialog = shownDialog();
    dialog->btnOK->click();
    ASSERT_EQ(dialog->Info->Panel(1).Text, "Impressão finalizada com sucesso");
    // The successful run above was logged; emptying the table leaves only what the failing run
    // might add.
    demo.exec({"delete from USUARIO_LOG"});
    ClientList::failToPrepare = true;
    try {
        // The handler is called directly instead of through click(), so the exception reaches the
        // catch below without passing through Qt's signal delivery, which does not support that.
        dialog->btnOKClick();
        FAIL() << "no error";
    } catch (const EOrvException &error) {
        EXPECT_EQ(error.message(), "Falha ao preparar a listagem");
    }
    EXPECT_TRUE(dialog->isEnabled());
    // The success text of the first run must be gone, or the dialog would seem to have printed.
    EXPECT_TRUE(dialog->Info->Panel(1).Text.isEmpty());
    EXPECT_TRUE(logged().isEmpty());
    // The report form is a child of the dialog while it runs, so one left behind by the exception
    // would be found here.
    EXPECT_TRUE(dialog->findChildren<TClsReportForm *>().isEmpty());   // freed
}

} // namespace
