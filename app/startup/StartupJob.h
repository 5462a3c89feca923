#pragma once

#include <QtCore/QString>

#include <atomic>
#include <functional>
#include <memory>

class MainThreadRequests;
class QDateTime;
class TOrvIBDatabase;

// The job the desktop program runs on its worker thread at every start (the main window's
// RunStartupJob): the handheld deployment, the web server's version check and the update
// check, one step after the other. A step that fails ends the job there, without a message.
class StartupJob
{
public:
    struct Settings
    {
        QString programFolder;                 // with its trailing delimiter
        QString updateServer;                  // scheme and host of the update server
        int moduleId = 0;                      // of the login
        // The main window's, shared: the job and its end handler may outlive the window.
        std::shared_ptr<std::atomic_bool> terminateRequested;
        std::function<std::unique_ptr<TOrvIBDatabase>()> openPrivateConnection;
    };

    StartupJob(Settings settings, const MainThreadRequests &requests);

    void Run();

    // The feed's address: the update server's page for this program, with the local date and
    // time so that no cache answers.
    static QString UpdateAddress(const QString &updateServer, const QDateTime &now);

private:
    Settings m_settings;
    const MainThreadRequests &m_requests;
};
