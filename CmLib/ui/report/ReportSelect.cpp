/*
 * Keeps a print dialog's choices as user parameters of the database module and runs its report
 * with an entry in the user log. Loading and saving build the same key from dialog name, suffix,
 * user and module, so a change to one side must be made to the other or stored choices are no
 * longer found. Running a report reads and writes no stored choice: it works with the options the
 * caller passes.
 */
#include "CmLib/ui/report/ReportSelect.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/ui/report/ClsReportForm.h"
#include "platform/rtl/StrConvert.h"

namespace {

constexpr int storedNameLength = 16;
const QString outputSuffix = QStringLiteral("SD");
const QString modeSuffix = QStringLiteral("MI");
const QString duplexSuffix = QStringLiteral("DU");

// The program-wide session comes first and the module's own is the fallback; both may be null,
// which the two callers below check.
const TCmSQLGlobals *globals(const TClsDBDataModule &module)
{
    return TCmSQLGlobals::Current() ? TCmSQLGlobals::Current() : module.CmSQLGlobals;
}

QString sessionUser(const TClsDBDataModule &module)
{
    const TCmSQLGlobals *session = globals(module);
    return session ? session->Usuario : QString();
}

// Without a session the id is "0" and the user empty, so choices are still read and written under
// one consistent key.
QString sessionModule(const TClsDBDataModule &module)
{
    const TCmSQLGlobals *session = globals(module);
    return QString::number(session ? session->ModuloID : 0);
}

} // namespace

TClsDBDataModule &ReportDataModule()
{
    TClsDBDataModule *module = TClsDBDataModule::Current();
    if (!module)
        throw EOrvException(QStringLiteral("Nenhuma conexão com o banco de dados."));
    return *module;
}

QString ReportPrintedText()
{
    return QStringLiteral("Impressão finalizada com sucesso");
}

QString ReportOptionName(const QString &dialogName, const QString &suffix)
{
    // A name of up to 16 characters is kept whole; "RelatorioVendasMensal" with "SD" gives
    // "RelatorioVendasMSD".
    return dialogName.left(storedNameLength) + suffix;
}

orv::report::ReportOptions LoadReportOptions(TClsDBDataModule &module, const QString &dialogName)
{
    const QString user = sessionUser(module), moduleId = sessionModule(module);
    const auto read = [&](const QString &suffix) {
        return module.GetUserParam(ReportOptionName(dialogName, suffix), user, moduleId);
    };
    orv::report::ReportOptions options;
    options.output = orv::strToIntDef(read(outputSuffix), 0);
    options.mode = orv::strToIntDef(read(modeSuffix), 0);
    options.duplex = read(duplexSuffix) == QLatin1String("S");
    return options;
}

void SaveReportOptions(TClsDBDataModule &module, const QString &dialogName, const orv::report::ReportOptions &options)
{
    const QString user = sessionUser(module), moduleId = sessionModule(module);
    module.SetUserParam(ReportOptionName(dialogName, outputSuffix), QString::number(options.output), user, moduleId);
    module.SetUserParam(ReportOptionName(dialogName, modeSuffix), QString::number(options.mode), user, moduleId);
    module.SetUserParam(ReportOptionName(dialogName, duplexSuffix), options.duplex ? QStringLiteral("S") : QStringLiteral("N"),
                        user, moduleId);
}

bool RunReportSelect(TClsReportForm &report, const orv::report::ReportOptions &options, const QString &caption,
                     const QString &dialogName, TOrvIBTransaction *transaction)
{
    if (!report.Run(options))
        return false;
    // The log entry needs a running transaction, and the report may have left this one ended. A
    // null transaction is handed on as it is and nothing is committed here.
    if (transaction && !transaction->active())
        transaction->startTransaction();
    TClsDBDataModule::Current()->WriteUserLog(transaction, caption, dialogName, QStringLiteral("Impressão"), 0);
    // Committing with retain makes the log entry permanent without ending the transaction context
    // the dialog goes on using.
    if (transaction && transaction->active())
        transaction->commitRetaining();
    return true;
}
