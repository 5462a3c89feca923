/*
 * Runs the courier receipt dialog from button click to result and compares the printed PDF, the
 * log rows, the status bar, the message boxes and the stored user parameters with what is
 * expected. The fixture's courierDialog prepares a dialog and its print clicks OK with a scripted
 * printer chooser in place, handing back a probe on the resulting PDF. Presenters, sinks and
 * choosers have to be in place before the click, because the click does the whole job before it
 * returns. Where the click opens a modal window, the steps inside that window are queued on a zero
 * timer beforehand.
 */
#include "tests/app/reports/dialogs/DialogsFixture.h"

#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmRadioGroup.h"
#include "CmLib/ui/controls/CmStatusBar.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockList.h"
#include "CmLib/ui/report/windows/PreviewWindowPresenter.h"
#include "CmLib/ui/report/windows/ReportPreviewWindow.h"
#include "app/reports/dialogs/SelConfProtocolo.h"
#include "app/reports/dialogs/SelProtocolosPortador.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QrDecoder.h"

#include "CmLib/ui/report/PrintProgressPresenter.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

#include <functional>
#include <optional>

namespace {

// In millimetres. The settings test adds 1.8 to it, which puts the first heading at 12.1 mm, give
// or take 1 mm.
constexpr double topMarginMm = 10.3;

// The disk fills once the first sheet is out, when the protocols have been read (the embedded
// database is a file of this process too), and has room again when the print ends.
class DiskFillsAfterTheFirstSheet : public orv::report::PrintProgressPresenter
{
public:
    // Registration lasts as long as the object. The destructor sets the presenter to null and does
    // not put back an earlier one, so two such objects must not overlap.
    DiskFillsAfterTheFirstSheet() { orv::report::setPrintProgressPresenter(this); }
    ~DiskFillsAfterTheFirstSheet() override { orv::report::setPrintProgressPresenter(nullptr); }
    void started(const QString &, int) override {}
    void pagePrinted(int done, int) override
    {
        // Reacts to the first sheet alone. Later sheets find the limit already set and leave it as
        // it is.
        if (done == 1)
            m_full.emplace(1024);
    }
    void finished() override { m_full.reset(); }

private:
    // Empty until the first sheet is out. If finished() is never called, the limit still ends with
    // this object.
    std::optional<orv::test::FileSizeLimit> m_full;
};

// Adds to the shared dialog fixture a ready-made courier dialog and a way to print it into a fresh
// PDF.
class ReceiptDialogTest : public DialogsTest
{
protected:
    // The courier dialog over a list, shown, printing to the printer (a PDF file) in
    // graphic mode.
    std::unique_ptr<TfrmSelProtocolosPortador> courierDialog(const QStringList &ids)
    {
        auto dialog = shownDialog<TfrmSelProtocolosPortador>();
        dialog->ProtocolIds = ids;
        dialog->edtPortador->SetText(QStringLiteral("Marcos Teixeira"));
        // Output 1 is the printer and 0 the screen. Tests that want the preview switch this back
        // to 0.
        dialog->rgSaida->SetItemIndex(1);
        // Mode 0 is graphic and 1 is the text mode of the matrix printer.
        dialog->rgModoImpressao->SetItemIndex(0);
        return dialog;
    }

    // Prints with the dialog's current settings, so a test changes the controls first and then
    // calls this. It expects the printer to be asked for exactly once for the click.
    orv::test::PdfProbe print(TfrmSelProtocolosPortador &dialog)
    {
        // The counter goes up before use, so the files are recibos1.pdf, recibos2.pdf and so on,
        // and a second print in the same test does not overwrite the first.
        const QString file = folder.filePath(QStringLiteral("recibos%1.pdf").arg(++printed));
        ScriptedPrinterChooser printer(file);
        dialog.btnOK->click();
        EXPECT_EQ(printer.asked, 1);
        return orv::test::PdfProbe(file);
    }

    // Number of prints made by this test through print(), used for the file names.
    int printed = 0;
};

// The ids are given as 9, 5 to show that the printed order does not follow the list. Two protocols
// in two copies make four receipts, which fill two sheets.
TEST_F(ReceiptDialogTest, TheListPrintsInProtocolOrderTwoCopiesEachAndIsLoggedTwice)
{
    auto dialog = courierDialog({"9", "5"});
    // The caption is compared up to its first " - ".
    EXPECT_EQ(dialog->Caption().section(" - ", 0, 0), "Emissão dos protocolos selecionados para o Zaza do Portador");
    EXPECT_FALSE(dialog->SettingsDialog->chbViaUnica->isChecked());
    const orv::test::PdfProbe pdf = print(*dialog);
    EXPECT_EQ(pdf.pageCount(), 2);   // two receipts a sheet
    EXPECT_EQ(receipts(pdf), (QStringList{"5 1ºVIA-CLIENTE", "5 2ºVIA-ARQUIVO", "9 1ºVIA-CLIENTE", "9 2ºVIA-ARQUIVO"}));
    // Protocol 5 is printed first, so the code found on sheet 1 has to be its own and not that of
    // protocol 9.
    const orv::test::DecodedQrCode code = orv::test::decodeQrCode(pdf.render(1, 150));
    ASSERT_TRUE(code.found);
    EXPECT_EQ(code.text, "000005-15");

    EXPECT_EQ(dialog->Info->Panel(1).Text, "Impressão finalizada com sucesso");
    // The two rows belong to the print job, not to the protocols or copies: four receipts still
    // give two rows.
    EXPECT_EQ(logged(), (QStringList{"Emissão Protocolo|Impressão|frmSelProtocolo",
                                     "Cadastro de Protocolos|Impressora: Emissão Protocolo|frmLancProtocolo"}));
    EXPECT_TRUE(messages->requests().isEmpty());
}

// Each case starts from a successful print, so that an empty status bar afterwards proves the old
// success text was cleared, and not merely that nothing was ever written there.
TEST_F(ReceiptDialogTest, APrintThatFailsOrIsCancelledLeavesNoSuccessInTheStatusBar)
{
    auto dialog = courierDialog({"9", "5"});
    const QString refused = folder.filePath(QStringLiteral("cheio.pdf"));
    // The actions capture the dialog and the path by reference, so the table must not outlive
    // them.
    const struct
    {
        const char *what;
        std::function<void()> print;
        QString shown;   // the box the failure shows; none for a cancel
    } cases[] = {
        {"the disk full",
         [&] {
             DiskFillsAfterTheFirstSheet full;
             ScriptedPrinterChooser printer(refused);
             dialog->btnOK->click();
         },
         "Orv Solutions: Não foi possível gravar o arquivo \"" + refused + "\": Não há espaço suficiente no disco."},
        {"the print dialog cancelled",
         [&] {
             // Built without a file name, the chooser answers as a user who cancels.
             ScriptedPrinterChooser cancel;
             dialog->btnOK->click();
         },
         {}},
        {"the matrix printer refusing",
         [&] {
             RecordingSink sink;
             sink.failWith = QStringLiteral("A impressora está desligada.");
             // Text mode sends the job to the sink, which refuses it. The mode is set back to
             // graphic afterwards, so that a case added after this one would still begin with a
             // graphic print.
             dialog->rgModoImpressao->SetItemIndex(1);
             dialog->btnOK->click();
             dialog->rgModoImpressao->SetItemIndex(0);
         },
         "Orv Solutions: A impressora está desligada."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        print(*dialog);
        ASSERT_EQ(dialog->Info->Panel(1).Text, "Impressão finalizada com sucesso");
        // Taken after the successful print, so its own two rows are already counted and one more
        // row would show up as a difference.
        const QStringList logRows = logged();
        // Boxes pile up over the cases. Remembering the count lets the check below look at the new
        // ones alone.
        const qsizetype boxes = shown().size();
        c.print();
        EXPECT_EQ(dialog->Info->Panel(1).Text, QString());
        // A failure must leave the dialog usable, as the next case clicks its button again.
        EXPECT_TRUE(dialog->isEnabled());
        EXPECT_EQ(logged(), logRows);
        EXPECT_EQ(shown().mid(boxes), c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
    }
    orv::test::saveScreenshot(dialog.get(), QStringLiteral("receipt-dialog-after-a-failed-print"));
    // The full disk struck after the first sheet was out, yet no partial PDF may remain.
    EXPECT_FALSE(QFileInfo::exists(refused));
}

// Follows the two settings through their whole life: read when the dialog opens, used by the next
// print, stored on closing and read again by a second dialog.
TEST_F(ReceiptDialogTest, OneCopyAndTheTopMarginComeFromTheSettingsAndAreStoredOnClosing)
{
    // A margin that is not a number is shown as 0 and not as an error.
    ASSERT_TRUE(db.module()->SetUserParam("SEL_MARG_TOPO", "abc", "1", ""));
    auto dialog = courierDialog({"7"});
    EXPECT_EQ(dialog->SettingsDialog->edtMargemTopo->Text(), "0");
    const orv::test::PdfProbe flush = print(*dialog);
    EXPECT_EQ(receipts(flush), (QStringList{"7 1ºVIA-CLIENTE", "7 2ºVIA-ARQUIVO"}));

    // Both settings are changed while the dialog stays open, and the next print has to pick them
    // up without reopening it.
    dialog->SettingsDialog->chbViaUnica->SetChecked(true);
    dialog->SettingsDialog->edtMargemTopo->SetText("50");
    const orv::test::PdfProbe lowered = print(*dialog);
    EXPECT_EQ(receipts(lowered), QStringList{"7 1ºVIA-CLIENTE"});
    // 50 pixels of a 96 dpi screen open the sheet.
    const double flushTop = flush.find("PROTOCOLO", 1).value(0).box.top();
    EXPECT_NEAR(flushTop, topMarginMm + 1.8, 1.0);
    // 50 * 25.4 / 96 is about 13.23 mm. Comparing the two prints with each other cancels the fixed
    // top margin, which allows the tighter tolerance of 0.3 mm.
    EXPECT_NEAR(lowered.find("PROTOCOLO", 1).value(0).box.top() - flushTop, 50 * 25.4 / 96, 0.3);

    dialog->close();
    // The check box is stored as S when ticked and N when not.
    EXPECT_EQ(stored("SEL_PROT_VIA"), QStringList{"S 1 "});
    EXPECT_EQ(stored("SEL_MARG_TOPO"), QStringList{"50 1 "});
    // Shown again, the dialog reads them back.
    auto again = courierDialog({"7"});
    EXPECT_TRUE(again->SettingsDialog->chbViaUnica->isChecked());
    EXPECT_EQ(again->SettingsDialog->edtMargemTopo->Text(), "50");
}

TEST_F(ReceiptDialogTest, ClosingWithoutPrintingStoresTheSettingsAsShown)
{
    ASSERT_TRUE(db.module()->SetUserParam("SEL_MARG_TOPO", "abc", "1", ""));
    auto dialog = courierDialog({"7"});
    dialog->btnCancel->click();   // "&Fechar"
    // Closing writes the value on display, so the unreadable "abc" is replaced by 0 even though
    // nobody touched the field.
    EXPECT_EQ(stored("SEL_MARG_TOPO"), QStringList{"0 1 "});
    EXPECT_EQ(stored("SEL_PROT_VIA"), QStringList{"N 1 "});
    // And the print-options base's choices, under the login name and the module.
    EXPECT_EQ(db.texts("select PARAMETRO || '=' || VALOR from PARAMETROS where USUARIO = 'ADMIN' order by PARAMETRO"),
              (QStringList{"FRMSELPROTOCOLOSDU=N", "FRMSELPROTOCOLOSMI=0", "FRMSELPROTOCOLOSSD=1"}));
    EXPECT_TRUE(logged().isEmpty());
}

TEST_F(ReceiptDialogTest, TheTextModeGoesToTheMatrixPrinterAndTheScreenToThePreview)
{
    RecordingSink sink;
    RecordingPreview preview;
    auto dialog = courierDialog({"3", "2"});
    dialog->rgModoImpressao->SetItemIndex(1);
    dialog->btnOK->click();
    ASSERT_EQ(sink.jobs.size(), 1);
    // Two protocols in two copies give four headings, all in a single job.
    EXPECT_EQ(sink.jobs[0].count("PROTOCOLO No:"), 4);
    EXPECT_EQ(sink.titles, QStringList{"Emissão Protocolo"});

    dialog->rgSaida->SetItemIndex(0);
    dialog->rgModoImpressao->SetItemIndex(0);
    dialog->btnOK->click();
    ASSERT_EQ(preview.graphic.size(), 1u);
    EXPECT_EQ(preview.graphic[0].pageCount(), 2);
    // The first two rows come from the text print above. The screen output logs the same pair,
    // with "Video" in place of "Impressora".
    EXPECT_EQ(logged().mid(2), (QStringList{"Emissão Protocolo|Impressão|frmSelProtocolo",
                                            "Cadastro de Protocolos|Video: Emissão Protocolo|frmLancProtocolo"}));
}

TEST_F(ReceiptDialogTest, TheScreenShowsTheReceiptsInThePreviewWindow)
{
    // The real preview window is used here, not a recording one, so the click below blocks until
    // that window closes.
    orv::report::PreviewWindowPresenter presenter;
    orv::report::setPreviewPresenter(&presenter);
    auto dialog = courierDialog({"5", "9"});
    dialog->rgSaida->SetItemIndex(0);
    QStringList seen;
    // Queued before the click, this runs inside the modal loop of the preview, when the window is
    // already the active one.
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<orv::report::ReportPreviewWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        window->resize(900, 700);
        window->showNormal();
        // Lets the new size take effect before the label is read and the picture taken.
        QCoreApplication::processEvents();
        seen << window->pageLabel();
        orv::test::saveScreenshot(window, QStringLiteral("receipt-preview"));
        // The page's code reads on the screen too, at full size.
        window->setZoom(orv::report::ReportPreviewWindow::Zoom::FullSize);
        seen << orv::test::decodeQrCode(window->pageImage()).text;
        window->btnProxima->click();
        seen << window->pageLabel();
        // Closing ends the modal loop and lets the click on OK return.
        window->btnFechar->click();
    });
    dialog->btnOK->click();
    // The presenter is a local object, so it must be unregistered before it goes out of scope.
    orv::report::setPreviewPresenter(nullptr);
    EXPECT_EQ(seen, (QStringList{"Página 1 de 2", "000005-15", "Página 2 de 2"}));
    EXPECT_EQ(dialog->Info->Panel(1).Text, "Impressão finalizada com sucesso");
}

TEST_F(ReceiptDialogTest, TheSettingsDialogOffersTheMarginsAndOpensThePictureOnTheCourierDialogsTransaction)
{
    auto dialog = courierDialog({"5"});
    TfrmSelConfProtocolo *settings = dialog->SettingsDialog;
    EXPECT_EQ(settings->Caption().section(" - ", 0, 0), "Configuração Protocolo");
    EXPECT_EQ(settings->chbViaUnica->text(), "Emitir protocolo via única");
    EXPECT_EQ(settings->edtMargemTopo->SpockList()->Items().first(), "0 - Pixel");
    EXPECT_EQ(settings->edtMargemTopo->SpockList()->Items().last(), "100 - Pixels");
    EXPECT_EQ(settings->edtMargemTopo->SpockList()->Items().size(), 11);
    EXPECT_EQ(settings->Transaction, dialog->Transaction);
    EXPECT_EQ(settings->btnCancel->text(), "&Fechar");
    EXPECT_FALSE(settings->btnOK->isVisible());

    // "Configuração protocolo..." shows it; "&Marca d'agua..." the picture dialog over it.
    QStringList opened;
    // Each step is queued before the click that opens the next modal dialog, since that click does
    // not return until the dialog closes. The timers therefore fire one level deeper each time:
    // first over the settings, then over the picture dialog.
    QTimer::singleShot(0, [&] {
        opened << QApplication::activeModalWidget()->objectName();
        QTimer::singleShot(0, [&] {
            auto *picture = qobject_cast<TClsForm *>(QApplication::activeModalWidget());
            opened << picture->objectName() << picture->Caption().section(" - ", 0, 0);
            picture->close();
            // Closing the settings is left to one more timer, so that it happens after this
            // handler has returned.
            QTimer::singleShot(0, [&] { settings->btnCancel->click(); });
        });
        settings->btnMarca->click();
    });
    dialog->btnMarca->click();
    // The picture dialog adds two entries, its name and its caption, hence three strings for two
    // dialogs.
    EXPECT_EQ(opened, (QStringList{"frmSelConfProtocolo", "frmMarcaDagua", "Marca D'agua"}));
    orv::test::saveScreenshot(dialog.get(), QStringLiteral("receipt-dialog"));
    orv::test::saveScreenshot(settings, QStringLiteral("receipt-settings"));
}

} // namespace
