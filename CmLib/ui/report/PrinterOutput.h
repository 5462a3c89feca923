#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include "CmLib/ui/report/PageStream.h"
#include "CmLib/ui/report/PreparedReport.h"

#include <QtPrintSupport/QPrinter>


namespace orv::report {

// Two-sided printing on long-edge binding when asked for and the printer has it; one-sided
// otherwise.
QPrinter::DuplexMode duplexFor(bool printDuplex, const QList<QPrinter::DuplexMode> &supported);
// What the printer's driver says it can do.
QList<QPrinter::DuplexMode> supportedDuplexModes(const QPrinter &printer);

// Prints the pages on the printer (A4, the whole sheet), applying the duplex rule.
// False when the printer could not take the job.
bool printPages(const PageStream &pages, QPrinter &printer, bool printDuplex, QString *error = nullptr,
                const PageProgress &progress = {});

} // namespace orv::report
