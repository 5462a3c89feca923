// The assignment workspace and the courier location over the demo database, saved as pictures
// to look at: workspace-screenshots <folder>, under xvfb-run.
#include "Application.h"
#include "ClsDBDataModule.h"
#include "CmDataSet.h"
#include "CmSQLGlobals.h"
#include "CmSpockEdit.h"
#include "DaRudo.h"
#include "DataSet.h"
#include "DefinirLog.h"
#include "DemoDatabase.h"
#include "DmCommon.h"
#include "LocalizacaoPortador.h"
#include "ProgramFolder.h"
#include "ProtocolList.h"
#include "Screenshot.h"

#include <QtTest/QTest>

#include <memory>

int main(int argc, char **argv)
{
    orv::ui::Application app(argc, argv);
    const QString folder = orv::test::screenshotFolderArgument(argc, argv);
    if (folder.isEmpty())
        return 2;
    ProgramFolder state;
    DemoDatabase db;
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
