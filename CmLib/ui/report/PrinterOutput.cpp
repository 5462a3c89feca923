#include "CmLib/ui/report/PrinterOutput.h"

#include "CmLib/ui/report/OutputError.h"
#include "CmLib/ui/report/PagePainter.h"

#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

namespace orv::report {

QPrinter::DuplexMode duplexFor(bool printDuplex, const QList<QPrinter::DuplexMode> &supported)
{
    if (printDuplex && supported.contains(QPrinter::DuplexLongSide))
        return QPrinter::DuplexLongSide;
    return QPrinter::DuplexNone;
}

QList<QPrinter::DuplexMode> supportedDuplexModes(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return {};
    return QPrinterInfo::printerInfo(printer.printerName()).supportedDuplexModes();
}

bool printPages(const PageStream &pages, QPrinter &printer, bool printDuplex, QString *error,
                const PageProgress &progress)
{
    printer.setDuplex(duplexFor(printDuplex, supportedDuplexModes(printer)));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setDocName(pages.title());
    QPainter painter;
    if (!painter.begin(&printer))
        return failWith(error, QStringLiteral("A impressora não aceitou o trabalho."));
    // Whether the printer took the job shows at its end.
    paintPages(painter, printer, pages, printer.resolution(), progress);
    if (!painter.end())
        return failWith(error, QStringLiteral("A impressão não terminou."));
    return true;
}

} // namespace orv::report
