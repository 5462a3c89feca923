#include "StartupLauncher.h"

#include "ClsDBDataModule.h"
#include "CmSQLGlobals.h"
#include "FirstShowTrigger.h"
#include "IOrvSystem.h"
#include "MainThreadBridge.h"
#include "MainThreadRequests.h"
#include "OrvException.h"
#include "OrvIBDatabase.h"
#include "OrvSystemSingleton.h"
#include "OrvUpdateServer.h"
#include "ServersRegistry.h"
#include "ThreadAutoUpdate.h"

#include <QtCore/QCoreApplication>

StartupJob::Settings StartupLauncher::ProgramSettings(std::shared_ptr<std::atomic_bool> terminateRequested)
{
    StartupJob::Settings settings;
    settings.programFolder = TOrvSystemSingleton::GetSystem()->GetExeFolder();
    settings.updateServer = OrvUpdateServerAddress();
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current();
    settings.moduleId = globals ? globals->ModuloID : 0;
    settings.terminateRequested = std::move(terminateRequested);
    TClsDBDataModule *module = TClsDBDataModule::Current();
    settings.openPrivateConnection = [module]() -> std::unique_ptr<TOrvIBDatabase> {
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
    TThreadAutoUpdate::Create(settings.terminateRequested, [bridge, requests, job] { job->Run(); });
    ServersRegistry::StoreProgramFolder(settings.programFolder);
}

void StartupLauncher::AttachTo(QObject *mainWindow, const StartupJob::Settings &settings)
{
    new FirstShowTrigger(mainWindow, [settings] { Start(settings); });
}
