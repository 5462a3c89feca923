/*
 * Drives the itinerary and receipt dialogs against the demo database, by clicking their controls
 * and reading back what they printed, logged, stored or said. One group of tests builds the
 * itinerary dialog itself and prints it to PDF files. The other goes through the entry points,
 * whose modal dialogs have to be inspected and closed from a timer. Both rest on the fixture's
 * scripted message boxes, so a refusal becomes a recorded request that the test can read.
 */
#include "tests/app/reports/dialogs/DialogsFixture.h"

#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmRadioGroup.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "app/reports/ItineraryData.h"
#include "app/reports/dialogs/ReportDialogs.h"
#include "app/reports/dialogs/SelItinerario.h"
#include "app/reports/dialogs/SelProtocolosPortador.h"
#include "platform/db/Field.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

namespace {

// Builds the dialog by hand instead of through ShowItineraryDialog, so that a test can click it
// and print more than once without a modal loop.
class ItineraryDialogTest : public DialogsTest
{
protected:
    // The dialog over courier 3's list (protocols 2 and 3), as the workspace opens it.
    std::unique_ptr<TfrmSelItinerario> itineraryDialog()
    {
        std::unique_ptr<TfrmSelItinerario> dialog(TClsForm::Create<TfrmSelItinerario>(nullptr));
        // The list is filled before the dialog is shown, directly into the dataset the dialog
        // owns.
        ReadItinerary(db.module()->dbMain, db.module()->trMain, 3, *dialog->ITINERARIO);
        dialog->edtPortador->SetText(QStringLiteral("Carlos Nascimento"));
        dialog->show();
        QCoreApplication::processEvents();
        // print() relies on this output choice: with it, a click on OK ends in the scripted
        // printer's file.
        dialog->rgSaida->SetItemIndex(1);
        return dialog;
    }

    // Clicks OK and answers the text of the resulting PDF. The scripted chooser must be alive
    // during the click, since it supplies the file to print to.
    QString print(TfrmSelItinerario &dialog)
    {
        const QString file = folder.filePath(QStringLiteral("itinerario%1.pdf").arg(++printed));
        ScriptedPrinterChooser printer(file);
        dialog.btnOK->click();
        return orv::test::normalizedText(orv::test::PdfProbe(file).text());
    }

    // Raised before each print, giving itinerario1.pdf, itinerario2.pdf and so on, so a second
    // print in the same test never reads the first one's file.
    int printed = 0;
};

TEST_F(ItineraryDialogTest, FirstUsePrintsTheLinesOnlyAndTheBoxesAddAddressAndSignature)
{
    auto dialog = itineraryDialog();
    EXPECT_EQ(dialog->Caption().section(" - ", 0, 0), "Impressão Itinerário");
    // Checked when made; the stored choice (none yet) replaces it.
    EXPECT_FALSE(dialog->chbAssinatura->isChecked());
    EXPECT_FALSE(dialog->chbEndereco->isChecked());
    orv::test::saveScreenshot(dialog.get(), QStringLiteral("itinerary-dialog"));

    const QString plain = print(*dialog);
    EXPECT_TRUE(plain.contains("ITINERÁRIO")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("Emissão: " + QDate::currentDate().toString("dd/MM/yyyy") + " Portador:Carlos Nascimento"));
    EXPECT_TRUE(plain.contains("Cobrar assinatura no contrato"));   // protocol 2's observation
    EXPECT_FALSE(plain.contains("Endereço"));
    EXPECT_FALSE(plain.contains("Data Recebimento"));

    dialog->chbEndereco->SetChecked(true);
    dialog->chbAssinatura->SetChecked(true);
    const QString full = print(*dialog);
    // One for each of the two protocols on the list, 2 and 3.
    EXPECT_EQ(full.count("Endereço"), 2);
    EXPECT_EQ(full.count("Data Recebimento"), 2);
    // One entry per print. The fixture empties USUARIO_LOG first, so nothing else is counted.
    EXPECT_EQ(logged(), (QStringList{"Impressão Itinerário|Impressão|frmSelItinerario",
                                     "Impressão Itinerário|Impressão|frmSelItinerario"}));

    dialog->close();
    // Value S for user 1 in module 10. The names are compared literally with the stored rows, so
    // INTINERARIO_ASSINA has to keep this spelling.
    EXPECT_EQ(stored("ITINERARIO_END"), QStringList{"S 1 10"});
    EXPECT_EQ(stored("INTINERARIO_ASSINA"), QStringList{"S 1 10"});
    // A second dialog proves the round trip: its boxes come up checked from the stored choice,
    // where the first one's came up clear.
    auto again = itineraryDialog();
    EXPECT_TRUE(again->chbEndereco->isChecked());
    EXPECT_TRUE(again->chbAssinatura->isChecked());
}

TEST_F(ItineraryDialogTest, TheTextModeIsRefused)
{
    auto dialog = itineraryDialog();
    dialog->rgModoImpressao->SetItemIndex(1);
    dialog->btnOK->click();
    EXPECT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests().value(0).text, "Este relatório não está disponível em modo texto");
    // The refusal comes before anything is logged, so a refused print leaves no trace in
    // USUARIO_LOG.
    EXPECT_TRUE(logged().isEmpty());
}

class EntryPointsTest : public DialogsTest
{
protected:
    // Runs the entry point and answers what its modal dialog showed, closed by "&Fechar".
    template <class Dialog>
    QStringList opened(const std::function<void()> &open, const std::function<QStringList(Dialog &)> &look)
    {
        QStringList seen;
        // Queued before open(), which blocks while its modal dialog is up; the dialog's own event
        // loop then runs this. The locals captured by reference are still alive at that point.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Read before the click on btnCancel, which ends the modal loop. If the active modal
            // widget is of another type, seen stays empty and the caller's comparison fails.
            seen = look(*dialog);
            dialog->btnCancel->click();
        });
        open();
        return seen;
    }
};

TEST_F(EntryPointsTest, TheReceiptDialogOpensOnTheCouriersListOrSaysItIsEmpty)
{
    const QStringList seen = opened<TfrmSelProtocolosPortador>(
        [] { ShowReceiptDialog(nullptr, QStringLiteral("Marcos Teixeira"), {"9", "7"}); },
        [](TfrmSelProtocolosPortador &dialog) { return QStringList{dialog.edtPortador->Text()} + dialog.ProtocolIds; });
    EXPECT_EQ(seen, (QStringList{"Marcos Teixeira", "9", "7"}));
    EXPECT_TRUE(messages->requests().isEmpty());

    // Called directly and not through opened(): an empty list brings up only the scripted message,
    // with no dialog to close.
    ShowReceiptDialog(nullptr, QStringLiteral("Renata Carvalho"), {});
    EXPECT_EQ(shown(), QStringList{"Emissão Protocolos: Atenção!\nNão há protocolos no portador selecionado."});
    EXPECT_EQ(messages->requests()[0].icon, orv::MessageIcon::Error);
}

TEST_F(EntryPointsTest, TheItineraryDialogTakesTheCouriersListOrItsProtocols)
{
    const auto look = [](TfrmSelItinerario &dialog) {
        // The record number is taken before the loop moves the dataset, so the second entry tells
        // where the dialog opened.
        QStringList rows{dialog.edtPortador->Text(), QString::number(dialog.ITINERARIO->recNo())};
        for (dialog.ITINERARIO->first(); !dialog.ITINERARIO->eof(); dialog.ITINERARIO->next())
            rows << dialog.ITINERARIO->fieldByName("ID")->asString() + u' '
                        + dialog.ITINERARIO->fieldByName("ENTREGA_RETIRADA")->asString();
        return rows;
    };
    // By the courier: the open protocols the database holds for it.
    EXPECT_EQ(opened<TfrmSelItinerario>([] { ShowItineraryDialog(nullptr, QStringLiteral("Carlos Nascimento"), 3); }, look),
              (QStringList{"Carlos Nascimento", "1", "2 [ Saída ]", "3 [ Saída ]"}));

    // From a list as the workspace holds it, in its order, the list left where it stood.
    ItineraryData list;
    ReadItinerary(db.module()->dbMain, db.module()->trMain, 5, list);
    // Puts the list on record 2. The dialog still opens on record 1, and afterwards the list
    // stands on 2: browsing the dialog does not move the caller's list.
    list.last();
    EXPECT_EQ(opened<TfrmSelItinerario>([&list] { ShowItineraryDialog(nullptr, QStringLiteral("Marcos Teixeira"), list); },
                                        look),
              (QStringList{"Marcos Teixeira", "1", "7 [ Saída ]", "9 [ Saída ]"}));
    EXPECT_EQ(list.recNo(), 2);

    // Courier 2 has no open protocols. The single message expected next also shows that the two
    // dialogs opened before raised none.
    ShowItineraryDialog(nullptr, QStringLiteral("Renata Carvalho"), 2);
    EXPECT_EQ(shown(), QStringList{"Impressão Itinerário: Atenção!\nNão há protocolos no portador selecionado."});
}

} // namespace
