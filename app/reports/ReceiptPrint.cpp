/*
 * Runs one print request through the report and the report driver, then logs the output in the
 * user log. The log entry is written only after the driver reports success, and the report object
 * is gone by then.
 */
#include "app/reports/ReceiptPrint.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/ui/report/ReportSelect.h"
#include "app/reports/RptProtocolo.h"

#include <memory>

bool PrintReceipts(const ReceiptPrintRequest &request)
{
    auto report = std::make_unique<TfrmRptProtocolo>();
    report->ProtocolIds = request.ids;
    report->OneCopy = request.oneCopy;
    report->TopMargin = request.topMargin;
    const bool printed = RunReportSelect(*report, request.options, QStringLiteral("Emissão Protocolo"),
                                         QStringLiteral("frmSelProtocolo"));
    report.reset();
    // A run that did not print leaves no entry in the protocol register's log.
    if (!printed)
        return false;
    TClsDBDataModule *module = TClsDBDataModule::Current();
    // Every output other than the screen is logged as "Impressora".
    const bool toPrinter = request.options.output != orv::report::ReportOptions::Screen;
    module->WriteUserLog(nullptr, QStringLiteral("Cadastro de Protocolos"), QStringLiteral("frmLancProtocolo"),
                         toPrinter ? QStringLiteral("Impressora: Emissão Protocolo") : QStringLiteral("Video: Emissão Protocolo"),
                         0);
    return true;
}
