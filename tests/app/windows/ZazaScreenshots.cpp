// The desktop program's windows saved as pictures to look at: zaza-screenshots <folder>, under
// xvfb-run. On a copy of the demo database and a program folder state of its own.
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/forms/ClsCustomDialog.h"
#include "app/startup/ThreadAutoUpdate.h"
#include "app/windows/AboutVoda.h"
#include "app/windows/ChildWindowClasses.h"
#include "app/windows/InfoUpdate.h"
#include "app/windows/MainMenu.h"
#include "app/windows/Opcoes.h"
#include "app/windows/SplashVoda.h"
#include "tests/app/common/ProgramFolder.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/Screenshot.h"

#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmMenu.h"
#include "CmLib/ui/grid/CmDBGrid.h"

#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

// The assignment workspace's place, so that its command shows enabled.
class TfrmDefinirLogStandIn : public TClsCustomDialog
{
public:
    using TClsCustomDialog::TClsCustomDialog;
};


} // namespace

// Shows each window in turn, gives it time to paint and saves its picture. The result is 0 when
// all pictures were saved, 1 when at least one was not and 2 when no folder was given.
int main(int argc, char **argv)
{
    orv::ui::Application app(argc, argv);
    const QString folder = orv::test::screenshotFolderArgument(argc, argv);
    if (folder.isEmpty())
        return 2;
    ProgramFolder state;
    DemoDatabase db;
    // The session the login leaves (the demo's supervisor in this program's module).
    TCmSQLGlobals *session = db.module()->CmSQLGlobals;
    // Set before the first window is made, since no login runs here to fill them in.
    session->Usuario = QStringLiteral("SUPERVISOR");
    session->FirstName = QStringLiteral("Renata");
    session->LastName = QStringLiteral("Carvalho");
    session->Modulo = QStringLiteral("PROTOCOLO VODA");
    // In the lines below the save stands to the left of "&& ok", so the remaining pictures are
    // still taken after one has failed.
    bool ok = true;

    TClsSplash *splash = new TfrmSplashVoda(nullptr);
    splash->show();
    // qWait runs the event loop for 300 ms, during which the window is laid out and painted.
    QTest::qWait(300);
    ok = orv::test::savePicture(splash->grab(), folder, "splash.png") && ok;
    delete splash;

    childWindowClasses().DefinirLog = ClsFormClass<TfrmDefinirLogStandIn>();
    std::unique_ptr<TfrmMainMenu> menu(TClsForm::Create<TfrmMainMenu>(nullptr));
    menu->show();
    QTest::qWait(300);
    QScreen *screen = menu->screen();
    // Window 0 is the whole screen. The strip taken is 200 high, so it also shows what lies under
    // the main window.
    ok = orv::test::savePicture(screen->grabWindow(0, 0, 0, screen->geometry().width(), 200), folder, "main.png") && ok;
    // The toolbar's picture lit under the pointer.
    QTest::mouseMove(menu->ToolButton1, menu->ToolButton1->rect().center());
    QTest::qWait(300);
    ok = orv::test::savePicture(screen->grabWindow(0, 0, 0, 300, 160), folder, "main-toolbar-lit.png") && ok;
    // Moves the pointer off the button, so that the later pictures do not show it lit.
    QTest::mouseMove(menu.get(), QPoint(600, 140));

    menu->activateWindow();
    // popup() returns at once, where exec() would block until the menu closed. The menu is placed
    // under its own title in the bar.
    menu->Ajuda1->popup(menu->mapToGlobal(menu->mnuMain->actionGeometry(menu->Ajuda1->menuAction()).bottomLeft()));
    QTest::qWait(300);
    // An open menu is a window of its own and would be missing from menu->grab(), so the screen is
    // taken.
    ok = orv::test::savePicture(screen->grabWindow(0, 0, 0, 700, 360), folder, "main-ajuda.png") && ok;
    menu->Ajuda1->hide();
    menu->Ferramentas1->popup(
        menu->mapToGlobal(menu->mnuMain->actionGeometry(menu->Ferramentas1->menuAction()).bottomLeft()));
    QTest::qWait(300);
    ok = orv::test::savePicture(screen->grabWindow(0, 0, 0, 700, 240), folder, "main-ferramentas.png") && ok;
    menu->Ferramentas1->hide();

    menu->Opcoes1->trigger();
    QTest::qWait(300);
    ok = orv::test::savePicture(menu->frmOpcoes->grab(), folder, "options.png") && ok;

    // This window takes the place of the options, so frmOpcoes must not be used from here on.
    menu->InfoAtualizacoes1->trigger();
    QTest::qWait(300);
    ok = orv::test::savePicture(menu->frmInfoUpdate->grab(), folder, "release-notes.png") && ok;
    // Changes the check box and gives the grid the focus for a second picture of the same window.
    menu->frmInfoUpdate->chkTodos->click();
    menu->frmInfoUpdate->grdAtualizacao->setFocus();
    QTest::qWait(200);
    ok = orv::test::savePicture(menu->frmInfoUpdate->grab(), folder, "release-notes-sorted.png") && ok;
    menu->CloseChildForm();

    std::unique_ptr<TClsForm> about(menu->AboutFormClass(menu.get()));
    about->show();
    QTest::qWait(300);
    ok = orv::test::savePicture(about->grab(), folder, "about.png") && ok;
    // Freed before the main window it was made with.
    about.reset();

    // Showing the main window started a background job. It has to end while the database and the
    // program folder still exist.
    while (!TThreadAutoUpdate::WaitForRunningJob(20))
        QCoreApplication::processEvents();
    menu.reset();
    return ok ? 0 : 1;
}
