// find_screenshots <folder>: the find dialogs over a copy of the demo database, saved as
// pictures to compare with their layouts: the locate dialog with "a" typed under the name
// and the end of the records passed (locate.png), the SQL search dialog over protocols and
// their clients with a city typed (search.png), and its search conditions dialog with two
// conditions (filters.png). Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/tests/find_screenshots /tmp
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/OrvStartup.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmListBox.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmRadioButton.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/find/ClsLocateForm.h"
#include "CmLib/ui/find/ClsSqlSearchFiltersForm.h"
#include "CmLib/ui/find/ClsSqlSearchForm.h"
#include "CmLib/ui/find/FindInputGrid.h"
#include "platform/rtl/BrazilianLocale.h"
#include "tests/support/DemoDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QLineEdit>

#include <cstdio>
#include <functional>

namespace {

// Cleared by save when a picture cannot be written and turned into the exit code at the end of
// main, so a failed picture does not keep the later ones from being taken.
bool saved = true;

void save(QWidget *window, const QDir &folder, const char *name)
{
    // What the clicks before the call left in the event queue is handled first, so that the
    // picture shows its effect.
    QCoreApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "%s could not be saved\n", qPrintable(path));
        saved = false;
    }
}

// Runs a step on the find dialog once Execute has shown it.
void onDialog(const std::function<void(TClsFindForm *)> &step)
{
    // Has to be called before Execute, whose own event loop then runs the timer while the dialog
    // is open. The lambda holds a copy of step, because the function object passed in is a
    // temporary that is gone when the timer fires.
    QTimer::singleShot(50, [step] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<TClsFindForm *>(window); dialog && dialog->isVisible())
                return step(dialog);
    });
}

void type(TFindInputGrid *grid, int column, const QString &text)
{
    grid->FocusCell(column);
    grid->Cell(column)->setText(text);
}

} // namespace

int main(int argc, char **argv)
{
    orv::useBrazilianLocale();
    orv::ui::Application app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: find_screenshots <folder>\n");
        // 2 stands for a missing argument, which keeps it apart from the 1 returned when a picture
        // could not be saved.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    OrvStartup();
    DemoDatabase demo;
    TClsDBDataModule *module = demo.module();

    TCmDataSet clients;
    clients.setDatabase(module->dbMain);
    clients.setTransaction(module->trMain);
    clients.setSelectSQL(QStringLiteral("select ID, NOME, FANTASIA, BAIRRO, CIDADE, UF from CLIENTE"));
    clients.SetOrderByFields(QStringLiteral("NOME"));
    clients.open();

    // Capturing main's variables by reference works because Execute below returns only after the
    // dialog has closed, and the step runs before that.
    onDialog([&](TClsFindForm *dialog) {
        // The cast is not checked: it holds because Execute below is given the form class of
        // TClsLocateForm. The two must be changed together.
        auto *locate = static_cast<TClsLocateForm *>(dialog);
        // Input cells count the shown columns from zero. With ID and UF left out by "@ID;UF", cell
        // 0 is NOME and cell 1 is FANTASIA.
        type(locate->grdInput, 1, QStringLiteral("a"));
        locate->grdInput->FocusCell(1);
        // The dataset stands on its first record after open, so a search backwards passes the
        // start and goes on from the last record. That brings up the result line the picture is to
        // show.
        locate->btPrior->click();
        save(locate, out, "locate.png");
        // Ends the dialog; without it Execute would go on waiting for a user.
        locate->btCancel->click();
    });
    TClsFindForm::Execute(&clients, QStringLiteral("@ID;UF"), QStringLiteral("Clientes"), FindFormClass<TClsLocateForm>(), {});

    TCmDataSet protocols;
    protocols.setDatabase(module->dbMain);
    protocols.setTransaction(module->trMain);
    protocols.setSelectSQL(QStringLiteral(
        "select P.ID, P.EMISSAO, P.PRAZOLIMITE, C.NOME as NOME_CLIENTE, C.CIDADE, P.DESTINATARIO\n"
        "from PROTOCOLODIGI P\nleft join CLIENTE C on C.ID = P.CLIENTEID\nwhere P.STATUS >= 0"));
    protocols.open();

    onDialog([&](TClsFindForm *dialog) {
        auto *search = static_cast<TClsSqlSearchForm *>(dialog);
        // Started before btFilter is clicked, because that click comes back only when the
        // conditions dialog is closed. The inner step runs in between and closes the dialog
        // itself.
        QTimer::singleShot(50, [&] {
            TClsSqlSearchFiltersForm *filters = TClsSqlSearchFiltersForm::Instance();
            // Rows follow the select list from zero: row 3 is NOME_CLIENTE and row 1, used for the
            // range below, is EMISSAO.
            filters->lbFields->setCurrentRow(3);
            filters->rbLike->click();
            // Two lines give the condition two values, of which a record needs to contain one.
            filters->mmEqualVals->setPlainText(QStringLiteral("padaria\nmercado"));
            filters->CmButton1->click();
            filters->lbFields->setCurrentRow(1);
            filters->rbRange->click();
            filters->edtMin->SetText(QStringLiteral("01/01/2020"));
            filters->CmButton1->click();
            filters->lbFilters->setCurrentRow(0);
            // Selecting a row from code sends no click, so the click handler is called by hand to
            // load the condition into the controls.
            filters->lbFiltersClick();
            save(filters, out, "filters.png");
            filters->bbtCancel->click();
        });
        search->btFilter->click();
        type(search->grdInput, 3, QStringLiteral("ria"));
        search->btLocate->click();
        save(search, out, "search.png");
        search->btCancel->click();
    });
    TClsFindForm::Execute(&protocols, QString(), QStringLiteral("Pesquisar Protocolos"), FindFormClass<TClsSqlSearchForm>(), {});
    return saved ? 0 : 1;
}
