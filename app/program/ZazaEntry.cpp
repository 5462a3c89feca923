#include "app/program/ZazaEntry.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/OrvConfigProtocoloVoda.h"
#include "CmLib/core/framework/OrvConfigSingleton.h"
#include "CmLib/core/framework/OrvStartup.h"
#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/core/schema/OrvDBVersionCommonSingleton.h"
#include "CmLib/core/schema/OrvDBVersionVoda.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/common/StartupWindowSteps.h"
#include "CmLib/ui/dialogs/QMessageBoxPresenter.h"
#include "CmLib/ui/entry/ClsErrorsForm.h"
#include "CmLib/ui/menu/ServerStartNotice.h"
#include "CmLib/ui/menu/ServerWaitNotice.h"
#include "CmLib/ui/monitor/ClsSQLMonitorForm.h"
#include "CmLib/ui/report/windows/ReportWindows.h"
#include "CmLib/ui/session/OrvAppDataModule.h"
#include "app/data/DmCommon.h"
#include "app/main/DisplayCheck.h"
#include "app/main/UnattendedRun.h"
#include "app/main/ZazaProgram.h"
#include "app/program/RegisterZazaClasses.h"
#include "app/startup/ThreadAutoUpdate.h"
#include "app/windows/MainMenu.h"
#include "app/windows/SplashVoda.h"
#include "app/workspace/DaRudo.h"
#include "platform/firebird/TerminationSignals.h"
#include "platform/process/GuiPlatform.h"
#include "platform/process/TerminationSignal.h"
#include "platform/rtl/BrazilianLocale.h"

#include <cstdio>
#include <memory>

namespace {

// How long the program, once its loop has ended, waits for a start-up job still running (an
// answer on its way from the update server, a registration): the job stops at its next step.
constexpr int startupJobWaitOnExit = 15000;

} // namespace

int ZazaEntry::Run(int argc, char **argv)
{
    // Before the application object: Qt's locale, and without a display Qt would end the
    // program (SIGABRT).
    orv::useBrazilianLocale();
    const bool unattended = UnattendedRun::TakeConsoleSwitch(argc, argv);
    if (!orv::hasDisplay()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(DisplayCheck::NoDisplayMessage()));
        return 1;
    }

    // 1. The application object; message boxes; SIGTERM ends the loop as closing would.
    orv::ui::Application application(argc, argv);
    orv::ui::installQtTranslations();
    if (!unattended)
        orv::MessagePresenter::install(std::make_shared<orv::QMessageBoxPresenter>());
    orv::TerminationSignal::Install(&application);
    orv::leaveTerminationSignalsToProgram();
    orv::report::InstallReportWindows();   // the receipts and itineraries on the screen

    // 2. The configuration: connection.ini beside the program.
    TOrvConfigSingleton::SetConfigClass<TOrvConfigProtocoloVoda>();
    TOrvConfigSingleton::GetConfigHelper()->SetConfigName(QStringLiteral("connection.ini"));
    TOrvConfigSingleton::LoadConfig();

    // 3. The splash window, up until the main window shows; a start of the database server
    // is told on it (later on, in a window of its own).
    OrvShowSplash<TfrmSplashVoda>(OrvSplashForm);
    orv::ui::ServerStartNotice::install();
    // A call to the database server that keeps the program waiting is told in a window of
    // its own, whatever the program was doing.
    orv::ui::ServerWaitNotice::install();

    // 4. Regional settings, the product table and the window steps.
    orv::ui::installStartupWindowSteps();
    OrvStartup();

    // 5. The schema this program checks at every connection.
    TOrvDBVersionCommonSingleton::SetVersionClass<TOrvDBVersionVoda>();

    // 6. The module, and the variable every window reaches the main window through.
    QWidget *mainForm = nullptr;
    OrvModuleID = ZazaProgram::ModuleId;
    OrvMainFormRef = &mainForm;

    // 7. The title the sibling programs find this one by.
    orv::ui::Application::SetTitle(QString::fromUtf16(ZazaProgram::ApplicationTitle));
    RegisterZazaClasses();
    TClsForm::SetSQLMonitorOpener(ShowSQLMonitor);   // Ctrl+Shift+Alt+M in any window

    // 8. The main database module, the application's module, the connection and the login.
    const std::unique_ptr<TClsDBDataModule> database(TClsDataModule::Create<TClsDBDataModule>(nullptr));
    const bool loggedIn = TOrvAppDataModuleSingleton::GetInstance()->ConnectAndLogin();

    // 9. Without a connection or a user the program ends here, no window shown, and says it
    // did not do its work.
    if (!loggedIn) {
        OrvCloseSplash(OrvSplashForm);
        return 1;
    }

    // 10. The long-lived windows and data modules.
    const std::unique_ptr<TfrmMainMenu> mainWindow(TClsForm::Create<TfrmMainMenu>(nullptr));
    mainForm = mainWindow.get();
    const std::unique_ptr<TdmCommon> common(TClsDataModule::Create<TdmCommon>(nullptr));
    const std::unique_ptr<TdaRudo> rudo(TClsDataModule::Create<TdaRudo>(nullptr));
    TClsErrorsForm::Program();   // owned by the main window

    // 11. The splash goes, the main window shows, the loop runs until it closes.
    OrvCloseSplash(OrvSplashForm);
    mainWindow->show();
    const int exitCode = QApplication::exec();
    TThreadAutoUpdate::WaitForRunningJob(startupJobWaitOnExit);
    return exitCode;
}
