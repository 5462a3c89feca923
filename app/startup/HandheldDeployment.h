#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

struct DeployedFile;
class MainThreadRequests;
namespace orv {
enum class MessageIcon;
}

// Keeps the handheld side installed and current in the program's folder (the table of
// DeployedFiles.h): writes the carried files that are missing or outdated, queues the
// handheld files for the couriers' next HotSync through Tolvex, registers the conduit with
// the HotSync Manager through regsvr32, and refreshes an outdated updater. The handheld
// files, the conduit and the tools are written only where the HotSync Manager is installed
// and connection.ini does not switch the module off.
class HandheldDeployment
{
public:
    // The folder ends with its delimiter. Stamps and messages go through the requests.
    HandheldDeployment(const QString &programFolder, const MainThreadRequests &requests);

    // Every file of the table, in its order (steps 2 to 9 of the start-up job).
    void Run();

    // The menu command "Enviar instalação para Zaza na próxima sincronização": queues the
    // handheld files that exist, whatever the HotSync test and the module switch say, and
    // tells the user what was sent and what was missing.
    void QueueHandheldInstall();

    // HotSyncPath in the registry names an existing file.
    bool IsHotSyncInstalled() const;
    // connection.ini beside the program reads MODULO = "DESATIVADO" in section VODA (read
    // from the file itself, case and all).
    bool IsHandheldModuleDisabled() const;
    // The file exists and its version (1.0.0.0 without one) is older than 1.0.0.9.
    static bool IsUpdaterOutdated(const QString &path);

    // Loads the library; when it exports DllRegisterServer, unregisters and registers it
    // through regsvr32 and records the registration when it succeeded.
    void RegisterConduit(const QString &libraryPath);
    // Runs Tolvex for a handheld file of the folder, for every HotSync user. False when the
    // file or Tolvex is missing.
    bool QueueHandheldFile(const QString &path);

    // The file of the folder that the family names so ("Tolvex.exe" is "Tolvex" here).
    QString PathOf(const char16_t *familyName) const;

private:
    void deploy(const DeployedFile &file);
    void deployWhenMissing(const DeployedFile &file, const QString &path);
    void deployStamped(const DeployedFile &file, const QString &path);
    void deployConduit(const DeployedFile &file, const QString &path);
    void deployUpdater(const DeployedFile &file, const QString &path);
    bool save(const DeployedFile &file, const QString &path);
    void report(const QString &text, orv::MessageIcon icon, const QString &caption) const;

    QString m_folder;
    const MainThreadRequests &m_requests;
};
