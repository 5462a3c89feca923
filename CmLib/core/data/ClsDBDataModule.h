#pragma once

#include "CmLib/core/data/ClsDataModule.h"
#include "CmLib/core/data/LogError.h"
#include "CmLib/core/data/LogErrorDataBase.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <exception>
#include <functional>
#include <memory>

namespace orv {
class ErrorLogFile;
}

class TCmIBSQL;
class TCmSQLGlobals;
class TCmTimer;
class TOrvIBDatabase;
class TOrvIBTransaction;

// The program's single main database module: the connection dbMain, its default transaction
// trMain and the private transactions and statements of the stored parameters and the user
// log, the session globals, the keep-alive timer, and private connections for workers. It
// also holds the services the rest of the system calls by name: stored parameters (table
// PARAMETROS through GETPARAMS and SETPARAMS), the user log (USUARIO_LOG) and the error logs
// (kept in memory for the run, written to Log/EXCEPTION and Log/DBA).
class TClsDBDataModule : public TClsDataModule
{
    Q_OBJECT

public:
    // (sender, error, the database errors of the run)
    using ErrorHandler = std::function<void(QObject *, const std::exception &, const QList<TLogErrorDataBase> &)>;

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

    QList<TLogError> ExceptionLog;
    QList<TLogErrorDataBase> DatabaseLog;
    ErrorHandler OnError;
    // (routine, supervisor): tells a user that a routine is blocked (the application module
    // wires the permission dialog; nothing in this system raises it).
    std::function<void(const QString &routine, const QString &supervisor)> OnUserNotPermission;
    // The captions of the open windows, in screen order (the user interface sets it).
    std::function<QStringList()> FormCaptions;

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

    // A read that failed answers this text (the single byte 255).
    static QString FailedRead();

    QString GetParam(const QString &name);
    QString GetParamByAlias(const QString &name, const QString &alias);
    QString GetUserParam(const QString &name, const QString &user, const QString &module);
    // Store a parameter: false when it was not stored, and then, where `why` is given, the
    // reason for the user (a row another program is writing told in his words).
    bool SetParam(const QString &name, const QString &value, QString *why = nullptr);
    bool SetUserParam(const QString &name, const QString &value, const QString &user, const QString &module,
                      QString *why = nullptr);

    // Inserts one USUARIO_LOG row on the given transaction (the module's own, committed,
    // when none). Errors propagate.
    void WriteUserLog(TOrvIBTransaction *transaction, const QString &caption, const QString &formName,
                      const QString &text, int tableId);

    // Records an application error described by a text and writes its log file.
    void LogError(const QString &text);
    // The application's exception handler; the keep-alive timer's errors come here too.
    void HandleException(QObject *sender, const std::exception &error);

    static QString ComputerName();

protected:
    // MSG_KEEP_ALIVE of connection.ini.
    virtual int KeepAliveSetting() const;

private:
    TOrvIBTransaction *newStandardTransaction(const QString &name);
    TCmIBSQL *newStatement(const QString &name, TOrvIBTransaction *transaction);
    QString callGetParams(const QString &alias, const QString &user, const QString &module, const QString &name);
    bool callSetParams(const QString &user, const QString &module, const QString &name, const QString &value,
                       QString *why);
    // Runs a stored-parameter procedure on its own transaction; false on any failure, its
    // text then in `why` when given.
    bool callProcedure(const QString &name, const QList<QVariant> &args, QString *result, QString *why = nullptr);
    orv::ErrorLogFile errorLogFile() const;
    void flushExceptions();
    void flushDatabaseErrors();

};
