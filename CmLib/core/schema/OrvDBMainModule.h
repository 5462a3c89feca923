#pragma once

#include "ClsDBDataModule.h"
#include "LogError.h"
#include "LogErrorDataBase.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <exception>
#include <functional>

class TOrvIBTransaction;

// The main database module with the services the rest of the system calls by name: stored
// parameters (table PARAMETROS through GETPARAMS and SETPARAMS), the user log (USUARIO_LOG)
// and the error logs (kept in memory for the run, written to Log/EXCEPTION and Log/DBA).
class TOrvDBMainModule : public TClsDBDataModule
{
    Q_OBJECT

public:
    // (sender, error, the database errors of the run)
    using ErrorHandler = std::function<void(QObject *, const std::exception &, const QList<TLogErrorDataBase> &)>;

    explicit TOrvDBMainModule(QObject *owner = nullptr, bool bind = true);
    ~TOrvDBMainModule() override;

    // A read that failed answers this text (the single byte 255).
    static QString FailedRead();

    QString GetParam(const QString &name);
    QString GetParamByAlias(const QString &name, const QString &alias);
    QString GetUserParam(const QString &name, const QString &user, const QString &module);
    bool SetParam(const QString &name, const QString &value);
    bool SetUserParam(const QString &name, const QString &value, const QString &user, const QString &module);

    // Inserts one USUARIO_LOG row on the given transaction (the module's own, committed,
    // when none). Errors propagate.
    void WriteUserLog(TOrvIBTransaction *transaction, const QString &caption, const QString &formName,
                      const QString &text, int tableId);

    // Records an application error described by a text and writes its log file.
    void LogError(const QString &text);
    // The application's exception handler.
    void HandleException(QObject *sender, const std::exception &error) override;

    QList<TLogError> ExceptionLog;
    QList<TLogErrorDataBase> DatabaseLog;
    ErrorHandler OnError;
    // The captions of the open windows, in screen order (the user interface sets it).
    std::function<QStringList()> FormCaptions;

    static QString ComputerName();

private:
    // Runs a stored-parameter procedure on its own transaction; false on any failure.
    bool callProcedure(const QString &name, const QVariantList &args, QString *result);
    QString callGetParams(const QString &alias, const QString &user, const QString &module, const QString &name);
    bool callSetParams(const QString &user, const QString &module, const QString &name, const QString &value);
    QString programFolder() const;
    void flushExceptions();
    void flushDatabaseErrors();
};
