#include "PrinterOutput.h"

#include "OutputError.h"
#include "PagePainter.h"
#include "PreparedReport.h"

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

bool printPages(const PreparedReport &report, QPrinter &printer, bool printDuplex, QString *error,
                const PageProgress &progress)
{
    printer.setDuplex(duplexFor(printDuplex, supportedDuplexModes(printer)));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setDocName(report.title);
    QPainter painter;
    if (!painter.begin(&printer))
        return failWith(error, QStringLiteral("A impressora não aceitou o trabalho."));
    const double dpi = printer.resolution();
    for (int i = 0; i < report.pageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        paintPage(painter, report.pages[std::size_t(i)], dpi);
        if (progress)
            progress(i + 1, report.pageCount());
    }
    if (!painter.end())
        return failWith(error, QStringLiteral("A impressão não terminou."));
    return true;
}

} // namespace orv::report
