/*
 * Reads and writes stored parameters, inserts user log rows and records the errors of the running
 * program. The parameter methods all end in callProcedure, which works on trPARAMETROS alone and
 * turns a standard exception into false, or FailedRead for a read, whereas WriteUserLog lets
 * errors reach its caller. Errors are appended to one of two lists in memory and flushed to file
 * at once, with a last flush in the destructor.
 */
#include "OrvDBMainModule.h"

#include "CmIBSQL.h"
#include "CmSQLGlobals.h"
#include "ErrorLogFile.h"
#include "IBError.h"
#include "IOrvSystem.h"
#include "OrvIBDatabase.h"
#include "OrvIBTransaction.h"
#include "OrvSystemSingleton.h"

#include <QtCore/QSysInfo>

namespace {

// The parameter names must match those WriteUserLog sets.
const QString userLogInsert = QStringLiteral(
    "insert into USUARIO_LOG( USUARIOID, MODULOID, TABLEID, FORMNAME, TELA, LOG, LOG_TOKEN ) values ( :USUARIOID, "
    ":MODULOID, :TABLEID, :FORMNAME, :TELA, :LOG, :LOG_TOKEN )");
const QString emptyToken = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
// Widths of the USUARIO_LOG columns the texts go into.
constexpr int logWidth = 2048;
constexpr int formNameWidth = 128;
constexpr int screenWidth = 255;

} // namespace

TOrvDBMainModule::TOrvDBMainModule(QObject *owner, bool bind)
    : TClsDBDataModule(owner, bind)
{
}

TOrvDBMainModule::~TOrvDBMainModule()
{
    // What was not written yet goes to its file before the records go.
    try {
        // An exception leaving a destructor would end the program, so a failed write stops here.
        flushExceptions();
        flushDatabaseErrors();
    } catch (const std::exception &) {
    }
}

QString TOrvDBMainModule::FailedRead()
{
    // One character, U+00FF, so a failed read can be told from a parameter whose value is empty.
    return QString(QChar(0xFF));
}

bool TOrvDBMainModule::callProcedure(const QString &name, const QVariantList &args, QString *result)
{
    try {
        if (!trPARAMETROS->active())
            trPARAMETROS->startTransaction();
        PARAMETROS->ExecProc(name, args);
        // Read before close(), while the procedure's row is still at hand.
        if (result)
            *result = PARAMETROS->value(QStringLiteral("VALOR")).toString();
        PARAMETROS->close();
        trPARAMETROS->commit();
        return true;
    } catch (const std::exception &) {
        // The rollback can fail as well, for instance on a lost connection; its own try makes sure
        // the caller still gets false.
        try {
            if (trPARAMETROS->active())
                trPARAMETROS->rollback();
        } catch (const std::exception &) {
        }
        return false;
    }
}

QString TOrvDBMainModule::callGetParams(const QString &alias, const QString &user, const QString &module,
                                        const QString &name)
{
    QString value;
    // The arguments go by position: alias, user, module, name and two fixed "0" texts. Parts that
    // do not apply are passed empty.
    const QVariantList args{alias, user, module, name, QStringLiteral("0"), QStringLiteral("0")};
    // If the commit fails after VALOR was read, the value is discarded and the read counts as
    // failed.
    return callProcedure(QStringLiteral("GETPARAMS"), args, &value) ? value : FailedRead();
}

bool TOrvDBMainModule::callSetParams(const QString &user, const QString &module, const QString &name, const QString &value)
{
    // Same order as for GETPARAMS, with the value added last; the alias is empty on each write.
    const QVariantList args{QString(), user, module, name, QStringLiteral("0"), QStringLiteral("0"), value};
    return callProcedure(QStringLiteral("SETPARAMS"), args, nullptr);
}

QString TOrvDBMainModule::GetParam(const QString &name)
{
    return callGetParams(QString(), QString(), QString(), name.toUpper());
}

QString TOrvDBMainModule::GetParamByAlias(const QString &name, const QString &alias)
{
    return callGetParams(alias.toUpper(), QString(), QString(), name.toUpper());
}

QString TOrvDBMainModule::GetUserParam(const QString &name, const QString &user, const QString &module)
{
    return callGetParams(QString(), user.toUpper(), module.toUpper(), name.toUpper());
}

bool TOrvDBMainModule::SetParam(const QString &name, const QString &value)
{
    // The name is put in upper case just as GetParam does, so the two agree whatever case the
    // callers use. The value keeps its case.
    return callSetParams(QString(), QString(), name.toUpper(), value);
}

bool TOrvDBMainModule::SetUserParam(const QString &name, const QString &value, const QString &user, const QString &module)
{
    return callSetParams(user.toUpper(), module.toUpper(), name.toUpper(), value);
}

void TOrvDBMainModule::WriteUserLog(TOrvIBTransaction *transaction, const QString &caption, const QString &formName,
                                    const QString &text, int tableId)
{
    // Trimmed before it is cut, so leading blanks do not use up the column's width.
    QString log = text.trimmed().left(logWidth);
    if (log.isEmpty())
        log = QStringLiteral("(Mensagem não especificada)");
    // A caption such as "Clientes - Editar" is logged as "Clientes"; without " - " the whole
    // caption is used.
    const int dash = caption.indexOf(QStringLiteral(" - "));
    const QString screen = dash >= 0 ? caption.left(dash) : caption;

    // On a caller's transaction nothing is committed here, so the log row is kept or undone
    // together with the caller's own work.
    const bool own = transaction == nullptr;
    if (own) {
        transaction = trIBSQLLOG;
        if (!transaction->active())
            transaction->startTransaction();
    }
    // The one query object serves each call, so it is closed and then moved to the transaction in
    // use, which may belong to another database.
    IBSQLLOG->close();
    IBSQLLOG->setDatabase(transaction->defaultDatabase());
    IBSQLLOG->setTransaction(transaction);
    IBSQLLOG->setSql(userLogInsert);
    // The current globals come first, then CmSQLGlobals; with neither, both ids are written as 0.
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current() ? TCmSQLGlobals::Current() : CmSQLGlobals;
    IBSQLLOG->setParam(QStringLiteral("USUARIOID"), globals ? globals->UsuarioID : 0);
    IBSQLLOG->setParam(QStringLiteral("MODULOID"), globals ? globals->ModuloID : 0);
    // Cut to the columns, so a long window caption cannot make the user's save fail.
    IBSQLLOG->setParam(QStringLiteral("FORMNAME"), formName.left(formNameWidth));
    IBSQLLOG->setParam(QStringLiteral("TELA"), screen.left(screenWidth));
    IBSQLLOG->setParam(QStringLiteral("LOG"), log);
    IBSQLLOG->setParam(QStringLiteral("LOG_TOKEN"), emptyToken);
    // Zero or a negative id means no table, and an empty QVariant is passed in place of a number.
    IBSQLLOG->setParam(QStringLiteral("TABLEID"), tableId > 0 ? QVariant(tableId) : QVariant());
    IBSQLLOG->prepare();
    IBSQLLOG->execQuery();
    if (own)
        transaction->commit();
}

QString TOrvDBMainModule::ComputerName()
{
    return QSysInfo::machineHostName().left(255);
}

QString TOrvDBMainModule::programFolder() const
{
    return TOrvSystemSingleton::GetSystem()->GetExeFolder();
}

void TOrvDBMainModule::flushExceptions()
{
    // Each flush takes the window captions and the time of that moment. FormCaptions is tested
    // first because calling an empty std::function throws.
    orv::ErrorLogFile(programFolder(), FormCaptions ? FormCaptions() : QStringList(), QDateTime::currentDateTime())
        .flush(ExceptionLog);
}

void TOrvDBMainModule::flushDatabaseErrors()
{
    orv::ErrorLogFile(programFolder(), FormCaptions ? FormCaptions() : QStringList(), QDateTime::currentDateTime())
        .flush(DatabaseLog);
}

void TOrvDBMainModule::LogError(const QString &text)
{
    TLogError record;
    record.Message = text;
    record.DateTime = QDateTime::currentDateTime();
    record.ComputerName = ComputerName();
    // Added before the flush, so the record is still in memory if writing the file fails.
    ExceptionLog.append(record);
    flushExceptions();
}

void TOrvDBMainModule::HandleException(QObject *sender, const std::exception &error)
{
    // The pointer form of the cast gives null for other exceptions instead of throwing, which
    // sorts the error into one of the two logs.
    if (const auto *database = dynamic_cast<const orv::IBError *>(&error)) {
        TLogErrorDataBase record;
        record.SQLCode = database->sqlCode();
        record.Message = database->message();
        record.DateTime = QDateTime::currentDateTime();
        // An error can arrive while there is no main database; the server name is then empty.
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
    // Called last, so the list it receives already holds this error if it came from the database.
    // For other errors it gets the list unchanged.
    if (OnError)
        OnError(sender, error, DatabaseLog);
}
