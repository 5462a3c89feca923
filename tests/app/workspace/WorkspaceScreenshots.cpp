// The assignment workspace, its lookups and the courier location over the demo database, saved
// as pictures to look at: workspace-screenshots <folder>, under xvfb-run.
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/edits/CmPageArea.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "app/data/DmCommon.h"
#include "app/workspace/DaRudo.h"
#include "app/workspace/DefinirLog.h"
#include "app/workspace/LocalizacaoPortador.h"
#include "app/workspace/ProtocolList.h"
#include "platform/db/DataSet.h"
#include "tests/app/common/ProgramFolder.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/Screenshot.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>

#include <memory>

namespace {

// Saves the modal window the next step opens, then closes it.
void saveNextModal(const QString &folder, const char *name, bool &ok)
{
    // Arm this before the step that opens the dialog: a modal call does not return until the
    // dialog ends, so the shot has to be waiting in the event loop already, 400 ms ahead. ok is
    // captured by reference and must outlive the timer; name is copied as a bare pointer, which
    // suits string literals.
    QTimer::singleShot(400, [folder, name, &ok] {
        auto *window = qobject_cast<TClsForm *>(QApplication::activeModalWidget());
        // ok stands last, so the picture is still taken after an earlier failure, and one failure
        // keeps the result false to the end. No modal window of type TClsForm counts as a failure
        // too.
        ok = window && orv::test::savePicture(window->grab(), folder, name) && ok;
        if (window)
            window->SetModalResult(mrCancel);
    });
}

} // namespace

int main(int argc, char **argv)
{
    orv::ui::Application app(argc, argv);
    // Exit codes: 2 without a folder argument, 1 when a picture could not be taken or saved, 0
    // otherwise.
    const QString folder = orv::test::screenshotFolderArgument(argc, argv);
    if (folder.isEmpty())
        return 2;
    ProgramFolder state;
    DemoDatabase db;
    // Created after the database and destroyed before it; the forms live in inner blocks, so they
    // are gone before either data module is.
    const std::unique_ptr<TdmCommon> common(TClsDataModule::Create<TdmCommon>(nullptr));
    const std::unique_ptr<TdaRudo> rudo(TClsDataModule::Create<TdaRudo>(nullptr));
    bool ok = true;
    {
        std::unique_ptr<TfrmDefinirLog> workspace(TClsForm::Create<TfrmDefinirLog>(nullptr));
        workspace->show();
        QTest::qWait(200);
        // Courier JOSIANE with her two protocols; the pending list's second card selected.
        rudo->PORTADOR->locate(QStringLiteral("ID"), 4);
        workspace->edtPortador->SetText(QStringLiteral("JOSIANE"));
        workspace->edtPortador->RefreshLookUpDescription();
        workspace->MEMPROTOCOLODIGI->setRecNo(2);
        QTest::qWait(200);
        ok = orv::test::savePicture(workspace->grab(), folder, "workspace.png") && ok;
        // The lookups: the courier's, the route's and the transfer's.
        const struct
        {
            QWidget *edit;
            const char *name;
        } lookUps[] = {{workspace->edtPortador, "lookup-portador.png"}, {workspace->edtRoteiro, "lookup-roteiro.png"}};
        for (const auto &lookUp : lookUps) {
            workspace->activateWindow();
            if (!QTest::qWaitForWindowActive(workspace.get()))
                qWarning("workspace-screenshots: the workspace did not become active");
            // A widget on a hidden page cannot take the keyboard focus, so the route's page comes
            // forward before setFocus.
            if (lookUp.edit == workspace->edtRoteiro)
                workspace->CmPageArea->setCurrentWidget(workspace->tabRoteiro);
            lookUp.edit->setFocus();
            QTest::qWait(100);
            saveNextModal(folder, lookUp.name, ok);
            // The focus may sit on a child inside the edit, so the key goes to whichever widget
            // holds it, and to the edit itself when none does.
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : lookUp.edit, Qt::Key_Return, Qt::ControlModifier);
        }
        saveNextModal(folder, "lookup-transferencia.png", ok);
        workspace->CmButton3->click();
        workspace->close();
    }
    {
        std::unique_ptr<TfrmLocalizacaoPortador> location(TClsForm::Create<TfrmLocalizacaoPortador>(nullptr));
        location->show();
        QTest::qWait(200);
        ok = orv::test::savePicture(location->grab(), folder, "location.png") && ok;
        location->close();
    }
    return ok ? 0 : 1;
}
