/*
 * Prints a stream of report pages as one job on a QPrinter. printPages sets up duplex, paper and
 * title first, because the printer must have them before the painter begins the job, then paints
 * the pages at the printer's own resolution.
 */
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
    // A printer that offers only short-edge duplex prints one-sided.
    if (printDuplex && supported.contains(QPrinter::DuplexLongSide))
        return QPrinter::DuplexLongSide;
    return QPrinter::DuplexNone;
}

QList<QPrinter::DuplexMode> supportedDuplexModes(const QPrinter &printer)
{
    // Output to a file has no printer driver to ask; the empty list makes duplexFor choose
    // one-sided.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return {};
    return QPrinterInfo::printerInfo(printer.printerName()).supportedDuplexModes();
}

bool printPages(const PageStream &pages, QPrinter &printer, bool printDuplex, QString *error,
                const PageProgress &progress)
{
    printer.setDuplex(duplexFor(printDuplex, supportedDuplexModes(printer)));
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Puts the origin at the corner of the sheet instead of the printable area, so page
    // millimetres are measured from the paper's edge.
    printer.setFullPage(true);
    printer.setDocName(pages.title());
    QPainter painter;
    if (!painter.begin(&printer))
        return failWith(error, QStringLiteral("A impressora não aceitou o trabalho."));
    const double dpi = printer.resolution();
    const int total = progress ? pages.pageCount() : 0;
    int done = 0;
    pages.forEachPage([&](const ReportPage &page) {
        // The job begins with a page already open, so only later pages need a new one.
        if (done > 0)
            printer.newPage();
        paintPage(painter, page, dpi);
        ++done;
        if (progress)
            progress(done, total);
        return true;
    });
    if (!painter.end())
        return failWith(error, QStringLiteral("A impressão não terminou."));
    return true;
}

} // namespace orv::report
