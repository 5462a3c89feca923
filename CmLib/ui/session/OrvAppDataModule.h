#pragma once

#include "CmLib/core/data/ClsDataModule.h"
#include "CmLib/core/data/LogErrorDataBase.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <exception>

class TClsLoginServer;
class TOrvAppIniFileStorage;
namespace orv {
class IBDatabase;
}

// The application's module: what takes the program from its configuration to a connected
// database and a logged-in user (ConnectAndLogin), with the session's dialogs wired to the
// callbacks of the core (the connect module, the schema-version module, the main module's
// errors), the main module's HandleException installed as the application's exception
// handler, and the program's INI file of window settings.
//
// A program's main block, once it has registered the configuration class and loaded
// connection.ini, registered its schema-version class, set OrvModuleID and made the main
// database module:
//
//     if (!TOrvAppDataModuleSingleton::GetInstance()->ConnectAndLogin())
//         return 0;   // no window shows; the program ends
class TOrvAppDataModule : public TClsDataModule
{
    Q_OBJECT

public:
    explicit TOrvAppDataModule(QObject *owner = nullptr, bool bind = true);
    ~TOrvAppDataModule() override;

    TOrvAppIniFileStorage *OrvIniStorage = nullptr;
    // The server dialog, while a connection loop runs.
    QPointer<TClsLoginServer> LoginServer;
    // True until the first failed connection of the process was handled: that one goes
    // straight to the server dialog, later ones ask first.
    bool FirstConnectError = true;

    // Connects through the loop (the schema checked and brought up to date), shows the
    // check's text, logs the user in. False when the program is to end without a window.
    bool ConnectAndLogin();

    void BindDataSets() override;

    // The callbacks.
    void BeforeConnect(QObject *sender);
    void AfterConnect(QObject *sender);
    void ConnectError(QString &name, bool &retry);
    void ShowError(QObject *sender, const std::exception &error, const QList<TLogErrorDataBase> &databaseLog);
    void BackupAuth(bool isHostedServer, bool &skipBackup);
    void ControlVersion(orv::IBDatabase *database, bool skipBackup, bool &proceed);
    void UserNotPermission(const QString &routine, const QString &supervisor);
};

class TOrvAppDataModuleSingleton
{
public:
    // Made on first request, owned by the application object. A request while it is being
    // made fails with "OrvAppDataModule Singleton is still initializing".
    static TOrvAppDataModule *GetInstance();
};
