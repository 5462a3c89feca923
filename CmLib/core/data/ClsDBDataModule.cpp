/*
 * Keeps the program's main Firebird connection with its transactions, statements, session globals
 * and keep-alive timer, and serves stored parameters, user log rows and error logs on top of them.
 * The first module constructed becomes the current one. CreateObjects must run before the database
 * services are called, and BindDataSets then publishes the globals. Parameter calls all pass
 * through callProcedure, which turns errors into a false result, while WriteUserLog lets them
 * propagate. Errors reach one of two in-memory lists through LogError or HandleException and are
 * flushed to files from there. Workers use a separate connection that copies the settings of
 * dbMain.
 */
#include "CmLib/core/data/ClsDBDataModule.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/CmTimer.h"
#include "CmLib/core/data/DataAtual.h"
#include "CmLib/core/data/ErrorLogFile.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/Abort.h"
#include "CmLib/core/framework/IOrvConfigBases.h"
#include "CmLib/core/framework/IOrvConfigItem.h"
#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvConfigBasesSingleton.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "CmLib/core/framework/ProgramLog.h"
#include "platform/firebird/IBError.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <QtCore/QPointer>
#include <QtCore/QSysInfo>

namespace {

// Turns null by itself when the module is destroyed, so Current() then answers null and the next
// module constructed takes the role.
QPointer<TClsDBDataModule> mainModule;

// The system's built-in default administrator.
const QStringList mainParams = {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")};
// Reads see the latest committed version of a row even while another transaction is changing it,
// and a lock conflict raises an error at once instead of making the program wait.
const QStringList standardTransactionParams = {QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                               QStringLiteral("nowait")};
// Tested as a bit, not as a whole value: a Tag of 32, 33 or 48 matches, a Tag of 64 does not.
constexpr int keepsOwnConnection = 32;

const QString userLogInsert = QStringLiteral(
    "insert into USUARIO_LOG( USUARIOID, MODULOID, TABLEID, FORMNAME, TELA, LOG, LOG_TOKEN ) values ( :USUARIOID, "
    ":MODULOID, :TABLEID, :FORMNAME, :TELA, :LOG, :LOG_TOKEN )");
const QString emptyToken = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
// Widths of the USUARIO_LOG columns the texts go into.
constexpr int logWidth = 2048;
constexpr int formNameWidth = 128;
constexpr int screenWidth = 255;

} // namespace

TClsDBDataModule::TClsDBDataModule(QObject *owner, bool bind)
    : TClsDataModule(owner, bind)
{
    // Only the module that becomes the main one installs the log hook; a second module made while
    // the first lives leaves both as they are.
    if (!mainModule) {
        mainModule = this;
        orv::installProgramLog([this](const QString &text) {
            // A log that cannot be written leaves the record for the next flush.
            try {
                LogError(text);
            } catch (const std::exception &) {
            }
        });
    }
}

TClsDBDataModule::~TClsDBDataModule()
{
    // What was not written yet goes to its file before the records go; each list on its
    // own, so a blocked folder of one does not cost the other its file.
    for (void (TClsDBDataModule::*flush)() : {&TClsDBDataModule::flushExceptions, &TClsDBDataModule::flushDatabaseErrors}) {
        // An exception that left a destructor would end the program, so a failed flush is dropped
        // here and the rest of the teardown still runs.
        try {
            (this->*flush)();
        } catch (const std::exception &) {
        }
    }
    // The installed hook captures this module, so it has to be removed before the object is gone.
    if (mainModule == this)
        orv::installProgramLog({});
    // Clears the current globals only when they are this module's own, so globals set by something
    // else stay in place.
    if (CmSQLGlobals && TCmSQLGlobals::Current() == CmSQLGlobals)
        TCmSQLGlobals::SetCurrent(nullptr);
    // The connection goes first, ending its transactions by their default action.
    delete dbMain;
}

TClsDBDataModule *TClsDBDataModule::Current()
{
    return mainModule;
}

// Reads dbMain, so the connection must exist before the first call. The module owns the result.
// The default action is a rollback, so work that nobody commits explicitly is not kept when the
// connection goes.
TOrvIBTransaction *TClsDBDataModule::newStandardTransaction(const QString &name)
{
    auto *transaction = new TOrvIBTransaction(this);
    transaction->setObjectName(name);
    transaction->setDefaultDatabase(dbMain);
    transaction->setDefaultAction(orv::TransactionAction::RollbackRetaining);
    transaction->setAutoStopAction(orv::AutoStopAction::CommitRetaining);
    transaction->setParams(standardTransactionParams);
    return transaction;
}

// Ties the statement to dbMain and to the one transaction given, which must belong to the same
// connection; the module owns it.
TCmIBSQL *TClsDBDataModule::newStatement(const QString &name, TOrvIBTransaction *transaction)
{
    auto *statement = new TCmIBSQL(this);
    statement->setObjectName(name);
    statement->setDatabase(dbMain);
    statement->setTransaction(transaction);
    statement->setParamCheck(true);
    return statement;
}

// Called from DoCreate, after Loaded and before BindDataSets. The order inside matters: dbMain
// comes first because both helpers read it, and each transaction comes before the statement that
// uses it. The connection is set up here but not opened.
void TClsDBDataModule::CreateObjects()
{
    dbMain = new TOrvIBDatabase(this);
    dbMain->setObjectName(QStringLiteral("dbMain"));
    dbMain->setParams(mainParams);
    dbMain->setLoginPrompt(false);
    dbMain->setIdleTimer(0);
    // In dialect 3 double quotes mark identifiers, so string literals in SQL text need single
    // quotes, and DATE holds no time of day.
    dbMain->setSqlDialect(3);
    trMain = newStandardTransaction(QStringLiteral("trMain"));
    dbMain->setDefaultTransaction(trMain);
    // The keep-alive, the user log, the parameters and the permission statement each get a
    // transaction of their own, so ending one of them neither commits nor rolls back what is
    // pending in trMain.
    trKeepAlive = newStandardTransaction(QStringLiteral("trKeepAlive"));
    trIBSQLLOG = newStandardTransaction(QStringLiteral("trIBSQLLOG"));
    IBSQLLOG = newStatement(QStringLiteral("IBSQLLOG"), trIBSQLLOG);
    trPARAMETROS = newStandardTransaction(QStringLiteral("trPARAMETROS"));
    PARAMETROS = newStatement(QStringLiteral("PARAMETROS"), trPARAMETROS);
    trIBSQLPERMISSAO = newStandardTransaction(QStringLiteral("trIBSQLPERMISSAO"));
    IBSQLPERMISSAO = newStatement(QStringLiteral("IBSQLPERMISSAO"), trIBSQLPERMISSAO);

    CmSQLGlobals = new TCmSQLGlobals(this);
    CmSQLGlobals->setObjectName(QStringLiteral("CmSQLGlobals"));
    // The three parts and the full date must name the same day: 4, 12 and 1899 match
    // encodeDate(1899, 12, 4).
    TDataAtual *date = CmSQLGlobals->DataAtual();
    date->SetDia(4);
    date->SetMes(12);
    date->SetAno(1899);
    date->SetData(orv::encodeDate(1899, 12, 4));
    date->SetMascara(QStringLiteral("dd/mm/yyyy"));
    // The session starts without supervisor rights and with user and module 0; log rows written
    // before these are set carry the zeros.
    CmSQLGlobals->IsSupervisor = false;
    CmSQLGlobals->UsuarioID = 0;
    CmSQLGlobals->ModuloID = 0;

    TimeKeepAlive = new TCmTimer(this);
    TimeKeepAlive->setObjectName(QStringLiteral("TimeKeepAlive"));
    // In milliseconds, so one tick a minute.
    TimeKeepAlive->setInterval(60000);
    connect(TimeKeepAlive, &QTimer::timeout, this, [this] {
        try {
            KeepAliveStep();
        } catch (const std::exception &error) {
            // An error may not leave a timer's slot; a log file that cannot be written keeps
            // its record for the next flush.
            try {
                HandleException(TimeKeepAlive, error);
            } catch (const std::exception &) {
            }
        }
    });
    // Started whatever the setting says; with the keep-alive switched off, the first tick stops
    // the timer.
    TimeKeepAlive->start();
}

// Runs only for a module built with bind set. From here on WriteUserLog finds these globals
// through TCmSQLGlobals::Current().
void TClsDBDataModule::BindDataSets()
{
    TClsDataModule::BindDataSets();
    TCmSQLGlobals::SetCurrent(CmSQLGlobals);
}

// Looks at the direct children only and fills gaps, so a component that already has a connection
// or transaction keeps it. The base BindDataSets differs: it overwrites the connection of every
// dataset it finds.
void TClsDBDataModule::BindComponents(QObject *owner, bool withGlobals)
{
    const auto components = owner->children();
    for (QObject *component : components) {
        // A component without a Tag property yields 0 and is bound. With Tag 33, 33 & 32 gives 32
        // and the component is skipped.
        if (component->property("Tag").toInt() & keepsOwnConnection)
            continue;
        if (auto *dataSet = qobject_cast<TCmDataSet *>(component)) {
            if (!dataSet->database())
                dataSet->setDatabase(dbMain);
            if (!dataSet->transaction())
                dataSet->setTransaction(trMain);
            if (withGlobals && !dataSet->SQLGlobals())
                dataSet->SetSQLGlobals(CmSQLGlobals);
        } else if (auto *statement = qobject_cast<TCmIBSQL *>(component)) {
            if (!statement->database())
                statement->setDatabase(dbMain);
            if (!statement->transaction())
                statement->setTransaction(trMain);
        } else if (auto *transaction = qobject_cast<TOrvIBTransaction *>(component)) {
            if (!transaction->defaultDatabase())
                transaction->setDefaultDatabase(dbMain);
        }
    }
}

// Takes the database name and parameters from dbMain and the transaction parameters from trMain,
// so CreateObjects must have run. Later changes to those two do not reach a connection already
// made.
std::unique_ptr<TOrvIBDatabase> TClsDBDataModule::OpenPrivateConnection()
{
    // No owner: the objects live on the calling thread, which frees them.
    auto database = std::make_unique<TOrvIBDatabase>();
    database->setSqlDialect(3);
    database->setLoginPrompt(false);
    database->setDatabaseName(dbMain->databaseName());
    database->setParams(dbMain->params());
    // Owned by the connection, so when open or startTransaction throws, the unique_ptr frees both.
    auto *transaction = new TOrvIBTransaction(database.get());
    transaction->setDefaultDatabase(database.get());
    transaction->setParams(trMain->params());
    database->setDefaultTransaction(transaction);
    database->open();
    transaction->startTransaction();
    return database;
}

// A null connection is accepted and does nothing. An inactive transaction is neither committed nor
// rolled back. If the commit throws, the connection and transaction are still freed on the way out
// and the error reaches the caller.
void TClsDBDataModule::ClosePrivateConnection(std::unique_ptr<TOrvIBDatabase> database, bool commit)
{
    if (!database)
        return;
    // Taken over here so that the transaction is freed before its connection. Deleting a child
    // object also detaches it from its parent, so it is not freed twice.
    std::unique_ptr<orv::IBTransaction> transaction(database->defaultTransaction());
    if (transaction && transaction->inTransaction()) {
        if (commit)
            transaction->commit();
        else
            transaction->rollback();
    }
    database->close();
    transaction.reset();
}

// Read again on every tick, so a changed value counts from the next one; a subclass can supply its
// own.
int TClsDBDataModule::KeepAliveSetting() const
{
    return TOrvConfigBasesSingleton::GetConfigBases()->GetMsgKeepAlive()->GetValue();
}

void TClsDBDataModule::KeepAliveStep()
{
    // A setting of 0 or less switches the keep-alive off until the program ends.
    if (KeepAliveSetting() <= 0) {
        TimeKeepAlive->stop();
        return;
    }
    // Without a connection the tick does nothing, but the timer keeps running and works again once
    // dbMain is connected.
    if (!dbMain->connected())
        return;
    // A tick whose commit failed can leave its transaction open; it is ended first so that the new
    // one can start.
    if (trKeepAlive->inTransaction())
        trKeepAlive->rollback();
    trKeepAlive->startTransaction();
    try {
        // Lives only inside the try block, so it is gone before the transaction it uses is
        // committed.
        TCmIBSQL statement;
        statement.setDatabase(dbMain);
        statement.setTransaction(trKeepAlive);
        statement.ExecText(QStringLiteral("select current_time from RDB$DATABASE"));
    } catch (...) {
        // The query only reads, so the commit just ends the transaction before the error goes on
        // to the timer's handler.
        trKeepAlive->commit();
        throw;
    }
    trKeepAlive->commit();
}

// One character, U+00FF, so callers can tell a failed read from a parameter that is empty.
QString TClsDBDataModule::FailedRead()
{
    return QString(QChar(0xFF));
}

// Runs one call as one transaction: start, execute, fetch, close, commit. No std::exception leaves
// it; a failure rolls back and answers false, so the next call starts with a fresh transaction.
bool TClsDBDataModule::callProcedure(const QString &name, const QList<QVariant> &args, QString *result)
{
    try {
        if (!trPARAMETROS->active())
            trPARAMETROS->startTransaction();
        PARAMETROS->ExecProc(name, args);
        // Fetched before the close, while the procedure's output is still at hand.
        if (result)
            *result = PARAMETROS->value(QStringLiteral("VALOR")).toString();
        PARAMETROS->close();
        trPARAMETROS->commit();
        return true;
    } catch (const std::exception &error) {
        m_paramWriteFailure = orv::errorText(error);
        // The rollback can fail too, for instance on a lost connection; that second error is
        // swallowed so the caller still gets a plain false.
        try {
            if (trPARAMETROS->active())
                trPARAMETROS->rollback();
        } catch (const std::exception &) {
        }
        return false;
    }
}

// The arguments are passed as a bare list, so their order is part of the contract with GETPARAMS.
// A false from callProcedure becomes the FailedRead text.
QString TClsDBDataModule::callGetParams(const QString &alias, const QString &user, const QString &module,
                                        const QString &name)
{
    QString value;
    const QVariantList args{alias, user, module, name, QStringLiteral("0"), QStringLiteral("0")};
    return callProcedure(QStringLiteral("GETPARAMS"), args, &value) ? value : FailedRead();
}

// Same order as in callGetParams, with the alias left null and the value added as the seventh
// argument.
bool TClsDBDataModule::callSetParams(const QString &user, const QString &module, const QString &name, const QString &value)
{
    const QVariantList args{QString(), user, module, name, QStringLiteral("0"), QStringLiteral("0"), value};
    return callProcedure(QStringLiteral("SETPARAMS"), args, nullptr);
}

// Names, aliases, users and modules are upper-cased in the getters and setters alike, so "Printer"
// and "PRINTER" reach the same parameter.
QString TClsDBDataModule::GetParam(const QString &name)
{
    return callGetParams(QString(), QString(), QString(), name.toUpper());
}

QString TClsDBDataModule::GetParamByAlias(const QString &name, const QString &alias)
{
    return callGetParams(alias.toUpper(), QString(), QString(), name.toUpper());
}

QString TClsDBDataModule::GetUserParam(const QString &name, const QString &user, const QString &module)
{
    return callGetParams(QString(), user.toUpper(), module.toUpper(), name.toUpper());
}

// Only the name is upper-cased; the value goes on exactly as given.
bool TClsDBDataModule::SetParam(const QString &name, const QString &value)
{
    return callSetParams(QString(), QString(), name.toUpper(), value);
}

bool TClsDBDataModule::SetUserParam(const QString &name, const QString &value, const QString &user, const QString &module)
{
    return callSetParams(user.toUpper(), module.toUpper(), name.toUpper(), value);
}

// With a caller's transaction the row shares its fate: it is kept or undone together with the
// caller's other work. Without one the row is committed at once on trIBSQLLOG.
void TClsDBDataModule::WriteUserLog(TOrvIBTransaction *transaction, const QString &caption, const QString &formName,
                                    const QString &text, int tableId)
{
    // Trimmed before it is cut, so leading blanks do not use up the 2048 characters.
    QString log = text.trimmed().left(logWidth);
    if (log.isEmpty())
        log = QStringLiteral("(Mensagem não especificada)");
    // Keeps what stands before the first " - ": "Customers - Edit - 12" gives "Customers", and a
    // caption without that separator is kept whole.
    const int dash = caption.indexOf(QStringLiteral(" - "));
    const QString screen = dash >= 0 ? caption.left(dash) : caption;

    const bool own = transaction == nullptr;
    if (own) {
        transaction = trIBSQLLOG;
        // It may still be active when an earlier insert threw before its commit; it is then used
        // as it is.
        if (!transaction->active())
            transaction->startTransaction();
    }
    // One statement serves every call, so it is closed before it is pointed at another
    // transaction. The database comes from that transaction, so the row goes through the caller's
    // own connection.
    IBSQLLOG->close();
    IBSQLLOG->setDatabase(transaction->defaultDatabase());
    IBSQLLOG->setTransaction(transaction);
    IBSQLLOG->setSql(userLogInsert);
    // The current session globals win, the module's own are the fallback, and with neither the ids
    // are 0.
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current() ? TCmSQLGlobals::Current() : CmSQLGlobals;
    IBSQLLOG->setParam(QStringLiteral("USUARIOID"), globals ? globals->UsuarioID : 0);
    IBSQLLOG->setParam(QStringLiteral("MODULOID"), globals ? globals->ModuloID : 0);
    // Cut to the columns, so a long window caption cannot make the user's save fail.
    IBSQLLOG->setParam(QStringLiteral("FORMNAME"), formName.left(formNameWidth));
    IBSQLLOG->setParam(QStringLiteral("TELA"), screen.left(screenWidth));
    IBSQLLOG->setParam(QStringLiteral("LOG"), log);
    IBSQLLOG->setParam(QStringLiteral("LOG_TOKEN"), emptyToken);
    // An id of 0 or less means no table and is stored as NULL.
    IBSQLLOG->setParam(QStringLiteral("TABLEID"), tableId > 0 ? QVariant(tableId) : QVariant());
    IBSQLLOG->prepare();
    IBSQLLOG->execQuery();
    if (own)
        transaction->commit();
}

QString TClsDBDataModule::ComputerName()
{
    return QSysInfo::machineHostName().left(255);
}

// Built anew for each flush, so the file gets the time and the open window captions of that
// moment. Without a FormCaptions handler the list of captions is empty.
orv::ErrorLogFile TClsDBDataModule::errorLogFile() const
{
    return orv::ErrorLogFile(TOrvSystemSingleton::GetSystem()->GetExeFolder(),
                             FormCaptions ? FormCaptions() : QStringList(), QDateTime::currentDateTime());
}

void TClsDBDataModule::flushExceptions()
{
    errorLogFile().flush(ExceptionLog);
}

void TClsDBDataModule::flushDatabaseErrors()
{
    errorLogFile().flush(DatabaseLog);
}

// The record joins the list before the file is written, so a write that throws does not lose it.
// Unlike HandleException this does not call OnError, and the write error goes to the caller.
void TClsDBDataModule::LogError(const QString &text)
{
    TLogError record;
    record.Message = text;
    record.DateTime = QDateTime::currentDateTime();
    record.ComputerName = ComputerName();
    ExceptionLog.append(record);
    flushExceptions();
}

// Sorts by the real type of the error: an IBError goes to DatabaseLog with its SQL code, anything
// else to ExceptionLog. The error must arrive by reference, since a copy made as std::exception
// would lose that type.
void TClsDBDataModule::HandleException(QObject *sender, const std::exception &error)
{
    // The silent abort has already told the user what there was to tell.
    if (dynamic_cast<const orv::Abort *>(&error))
        return;
    if (const auto *database = dynamic_cast<const orv::IBError *>(&error)) {
        TLogErrorDataBase record;
        record.SQLCode = database->sqlCode();
        record.Message = database->message();
        record.DateTime = QDateTime::currentDateTime();
        // Errors can arrive before CreateObjects has made the connection; the server name is then
        // empty.
        record.ServerName = dbMain ? dbMain->databaseName() : QString();
        record.ComputerName = ComputerName();
        DatabaseLog.append(record);
        flushDatabaseErrors();
    } else {
        TLogError record;
        record.Message = QString::fromUtf8(error.what());
        record.DateTime = QDateTime::currentDateTime();
        record.ComputerName = ComputerName();
        ExceptionLog.append(record);
        flushExceptions();
    }
    // Reached only when the flush did not throw. The handler gets the database errors of the whole
    // run, also when this error is of another kind.
    if (OnError)
        OnError(sender, error, DatabaseLog);
}
