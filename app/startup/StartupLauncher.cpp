/*
 * Gathers the job's settings from the running program and builds the chain that runs it: bridge,
 * requests, job and thread. Start() belongs on the main thread, since the bridge treats the thread
 * it was made on as the one to run work on. The terminate flag goes to both the job, which sets
 * it, and the thread, whose end handler reads it.
 */
#include "app/startup/StartupLauncher.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "CmLib/core/framework/OrvUpdateServer.h"
#include "app/startup/FirstShowTrigger.h"
#include "app/startup/MainThreadBridge.h"
#include "app/startup/MainThreadRequests.h"
#include "app/startup/ServersRegistry.h"
#include "app/startup/ThreadAutoUpdate.h"

#include <QtCore/QCoreApplication>

StartupJob::Settings StartupLauncher::ProgramSettings(std::shared_ptr<std::atomic_bool> terminateRequested)
{
    StartupJob::Settings settings;
    settings.programFolder = TOrvSystemSingleton::GetSystem()->GetExeFolder();
    settings.updateServer = OrvUpdateServerAddress();
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current();
    // Without the globals the module is 0, and the update check then matches only feed entries
    // with code 0.
    settings.moduleId = globals ? globals->ModuloID : 0;
    settings.terminateRequested = std::move(terminateRequested);
    TClsDBDataModule *module = TClsDBDataModule::Current();
    settings.openPrivateConnection = [module]() -> std::unique_ptr<TOrvIBDatabase> {
        // The module pointer is taken when the settings are made but tested only when the job asks
        // for a connection. The exception then ends the job, and the thread logs its text.
        if (!module)
            throw EOrvException(QStringLiteral("Nenhuma conexão com o banco de dados."));
        return module->OpenPrivateConnection();
    };
    return settings;
}

void StartupLauncher::Start(const StartupJob::Settings &settings)
{
    // The job owns what it uses, so nothing goes while it runs, whatever the main thread does.
    auto bridge = std::make_shared<orv::MainThreadBridge>(QCoreApplication::instance());
    auto requests = std::make_shared<MainThreadRequests>(*bridge);
    auto job = std::make_shared<StartupJob>(settings, *requests);
    // The requests refer to the bridge and the job to the requests, by plain reference, so the
    // thread's function must hold all three pointers.
    TThreadAutoUpdate::Create(settings.terminateRequested, [bridge, requests, job] { job->Run(); });
    ServersRegistry::StoreProgramFolder(settings.programFolder);
}

void StartupLauncher::AttachTo(QObject *mainWindow, const StartupJob::Settings &settings)
{
    // The settings are captured by copy, because the window's first showing may come after the
    // caller's own are gone.
    new FirstShowTrigger(mainWindow, [settings] { Start(settings); });
}
