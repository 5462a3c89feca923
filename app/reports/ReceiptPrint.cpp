#include "ReceiptPrint.h"

#include "ClsDBDataModule.h"
#include "RptProtocolo.h"

#include <memory>

bool PrintReceipts(const ReceiptPrintRequest &request)
{
    auto report = std::make_unique<TfrmRptProtocolo>();
    report->ProtocolIds = request.ids;
    report->OneCopy = request.oneCopy;
    report->TopMargin = request.topMargin;
    const bool printed = report->Run(request.options);
    report.reset();
    if (!printed)
        return false;
    TClsDBDataModule *module = TClsDBDataModule::Current();
    module->WriteUserLog(nullptr, QStringLiteral("Emissão Protocolo"), QStringLiteral("frmSelProtocolo"),
                         QStringLiteral("Impressão"), 0);
    const bool toPrinter = request.options.output != orv::report::ReportOptions::Screen && !request.options.exportPdf;
    module->WriteUserLog(nullptr, QStringLiteral("Cadastro de Protocolos"), QStringLiteral("frmLancProtocolo"),
                         toPrinter ? QStringLiteral("Impressora: Emissão Protocolo") : QStringLiteral("Video: Emissão Protocolo"),
                         0);
    return true;
}
