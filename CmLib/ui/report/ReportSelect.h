#pragma once

#include "CmLib/ui/report/ReportOptions.h"

#include <QtCore/QString>

class TClsDBDataModule;
class TClsReportForm;
class TOrvIBTransaction;

// What a print-options dialog does without its window: its stored choices and its print.

// The main database module the reports and their dialogs work on; raises when the program
// has none.
TClsDBDataModule &ReportDataModule();

// The status text after a print that succeeded.
QString ReportPrintedText();

// The names of a dialog's stored choices: the first 16 characters of its component name and
// "SD" (output), "MI" (mode) or "DU" (two-sided). Dialogs whose names share 16 characters
// share their choices.
QString ReportOptionName(const QString &dialogName, const QString &suffix);

// The dialog's choices of the session user (login name) and module; a value that is missing,
// not a number or not read gives the first item, two-sided only on "S".
orv::report::ReportOptions LoadReportOptions(TClsDBDataModule &module, const QString &dialogName);
// Stores the three choices (on "&Fechar" only).
void SaveReportOptions(TClsDBDataModule &module, const QString &dialogName, const orv::report::ReportOptions &options);

// "&Imprimir": runs the report with the choices; when it printed, showed or wrote something,
// logs "Impressão" under the dialog's caption and name on the dialog's transaction (committed
// keeping it open). A cancelled or failed print logs nothing. True on success.
bool RunReportSelect(TClsReportForm &report, const orv::report::ReportOptions &options, const QString &caption,
                     const QString &dialogName, TOrvIBTransaction *transaction = nullptr);
