#pragma once

#include "CmLib/ui/report/ReportOptions.h"

#include <QtCore/QStringList>

// One press of "&Imprimir" of the receipt print driver: the protocols, the copies, the top
// margin and the print dialog's choices.
struct ReceiptPrintRequest
{
    QStringList ids;
    bool oneCopy = false;
    int topMargin = 0;
    orv::report::ReportOptions options;
};

// Prints the receipts and, when something was printed, shown or written, logs it twice in
// the user log: "Impressão" for the driver ("Emissão Protocolo") and the output for the
// protocol register ("Impressora: Emissão Protocolo" or "Video: Emissão Protocolo").
// True on success (the dialog then shows "Impressão finalizada com sucesso").
bool PrintReceipts(const ReceiptPrintRequest &request);
