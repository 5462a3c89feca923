#include "ZazaEntry.h"

#include "Application.h"
#include "ClsDBDataModule.h"
#include "ClsErrorsForm.h"
#include "ClsSQLMonitorForm.h"
#include "DaRudo.h"
#include "DisplayCheck.h"
#include "DmCommon.h"
#include "GuiPlatform.h"
#include "MainMenu.h"
#include "MessagePresenter.h"
#include "OrvAppDataModule.h"
#include "OrvConfigProtocoloVoda.h"
#include "OrvConfigSingleton.h"
#include "OrvDBVersionCommonSingleton.h"
#include "OrvDBVersionVoda.h"
#include "OrvStartup.h"
#include "OrvVars.h"
#include "QMessageBoxPresenter.h"
#include "RegisterZazaClasses.h"
#include "ReportWindows.h"
#include "SplashVoda.h"
#include "StartupWindowSteps.h"
#include "TerminationSignal.h"
#include "TerminationSignals.h"
#include "ThreadAutoUpdate.h"
#include "UnattendedRun.h"
#include "ZazaProgram.h"

#include <cstdio>
#include <memory>

namespace {

// How long the program, once its loop has ended, waits for a start-up job still running (an
// answer on its way from the update server, a registration): the job stops at its next step.
constexpr int startupJobWaitOnExit = 15000;

} // namespace

int ZazaEntry::Run(int argc, char **argv)
{
    // Before the application object: without a display Qt would end the program (SIGABRT).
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

    // 3. The splash window, up until the main window shows.
    OrvShowSplash<TfrmSplashVoda>(OrvSplashForm);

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

    // 9. Without a connection or a user the program ends here, no window shown.
    if (!loggedIn) {
        OrvCloseSplash(OrvSplashForm);
        return 0;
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
