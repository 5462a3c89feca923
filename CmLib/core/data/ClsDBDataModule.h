#pragma once

#include "ClsDataModule.h"

#include <exception>
#include <memory>

class TCmIBSQL;
class TCmSQLGlobals;
class TCmTimer;
class TOrvIBDatabase;
class TOrvIBTransaction;

// The program's single main database module: the connection dbMain, its default transaction
// trMain and the private transactions and statements of the stored parameters and the user
// log, the session globals, the keep-alive timer, and private connections for workers.
class TClsDBDataModule : public TClsDataModule
{
    Q_OBJECT

public:
    explicit TClsDBDataModule(QObject *owner = nullptr, bool bind = true);
    ~TClsDBDataModule() override;

    // The main module, read by the rest of the system (none before it is made).
    static TClsDBDataModule *Current();

    // Components (owned by the module, named after these members).
    TOrvIBDatabase *dbMain = nullptr;
    TOrvIBTransaction *trMain = nullptr;
    TOrvIBTransaction *trKeepAlive = nullptr;
    TOrvIBTransaction *trIBSQLLOG = nullptr;
    TCmIBSQL *IBSQLLOG = nullptr;
    TOrvIBTransaction *trPARAMETROS = nullptr;
    TCmIBSQL *PARAMETROS = nullptr;
    TOrvIBTransaction *trIBSQLPERMISSAO = nullptr;
    TCmIBSQL *IBSQLPERMISSAO = nullptr;
    TCmSQLGlobals *CmSQLGlobals = nullptr;
    TCmTimer *TimeKeepAlive = nullptr;

    void CreateObjects() override;
    void BindDataSets() override;

    // Binds what an owner's components lack: datasets and statements get dbMain and trMain,
    // datasets the session globals (withGlobals), transactions dbMain. A component whose Tag
    // has the bit 32 keeps its own connection.
    void BindComponents(QObject *owner, bool withGlobals);

    // A new connection to dbMain's database with a started transaction (its default one),
    // for a worker thread. The caller owns both (freeing the connection frees the
    // transaction); a failure to connect frees them and propagates.
    std::unique_ptr<TOrvIBDatabase> OpenPrivateConnection();
    // Ends the connection's transaction (commit or rollback), disconnects and frees both.
    static void ClosePrivateConnection(std::unique_ptr<TOrvIBDatabase> database, bool commit);

    // One tick of the keep-alive timer.
    void KeepAliveStep();

protected:
    // MSG_KEEP_ALIVE of connection.ini.
    virtual int KeepAliveSetting() const;
    // Where the errors of the timer's work go (the application's exception handler).
    virtual void HandleException(QObject *sender, const std::exception &error);

private:
    TOrvIBTransaction *newStandardTransaction(const QString &name);
    TCmIBSQL *newStatement(const QString &name, TOrvIBTransaction *transaction);
};
