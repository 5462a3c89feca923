/*
 * Runs the three start-up steps in a fixed order around one update checker. The web server check
 * comes before the update check because it fills in the checker's form fields, which the request
 * then sends. An exception from a step skips the rest and leaves Run().
 */
#include "app/startup/StartupJob.h"

#include "CmLib/core/framework/Abort.h"
#include "app/startup/HandheldDeployment.h"
#include "app/startup/MainThreadRequests.h"
#include "app/startup/WebServerVersionCheck.h"
#include "app/update/CmAutoUpdateWarning.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

#include <QtCore/QDateTime>

StartupJob::StartupJob(Settings settings, const MainThreadRequests &requests)
    : m_settings(std::move(settings))
    , m_requests(requests)
{
}

QString StartupJob::UpdateAddress(const QString &updateServer, const QDateTime &now)
{
    // The pattern's nn stands for minutes, as mm is the month: 5 March 2024, 14:07:09 gives
    // date=20240305140709.
    return updateServer + QStringLiteral("/autoupdate/autoupdate.php?date=")
           + orv::formatDateTime(u"yyyymmddhhnnss", orv::toDateTime(now));
}

void StartupJob::Run()
{
    TCmAutoUpdateWarning checker;
    checker.ProgramFolder = m_settings.programFolder;
    // The checker works on the job's thread, so its message boxes must go through the requests
    // instead of its default, orv::showMessage.
    checker.ShowMessage = [this](const orv::MessageRequest &request) { return m_requests.ShowMessage(request); };

    // Once the program is ending, what is left of the job is not worth its wait.
    const auto stopWhenEnding = [this] {
        if (m_requests.Ending())
            throw orv::Abort();
    };
    HandheldDeployment(m_settings.programFolder, m_requests).Run();
    stopWhenEnding();
    WebServerVersionCheck(m_settings.openPrivateConnection, m_requests).Run(checker);
    stopWhenEnding();

    checker.Address = UpdateAddress(m_settings.updateServer, QDateTime::currentDateTime());
    checker.ModuleId = m_settings.moduleId;
    // A plain pointer is enough here: m_settings shares ownership of the flag and outlives the
    // checker.
    checker.TerminateFlag = m_settings.terminateRequested.get();
    checker.CheckForUpdate();
}
