#pragma once

#include "app/startup/StartupJob.h"

class QObject;

// The main window's part in the start-up job: at its first showing the job starts on its
// thread, then the program's folder is recorded for the conduit.
namespace StartupLauncher {

// The job's settings for the running program: its folder, the login's module, the main
// database module's private connections, and the update server (the one Auto asks too).
StartupJob::Settings ProgramSettings(std::shared_ptr<std::atomic_bool> terminateRequested);

// Starts the job (its thread, the bridge to the main thread and the requests it makes),
// then writes the program's folder into the registry.
void Start(const StartupJob::Settings &settings);

// Starts it at the window's first showing the program asked for.
void AttachTo(QObject *mainWindow, const StartupJob::Settings &settings);

} // namespace StartupLauncher
