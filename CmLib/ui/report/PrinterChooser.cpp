#include "CmLib/ui/report/PrinterChooser.h"

#include "CmLib/core/framework/DialogFolder.h"

#include <QtCore/QDir>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

namespace orv::report {

namespace {

class PrintDialogChooser : public PrinterChooser
{
public:
    bool choose(QPrinter &printer) override
    {
        // A print to a file is offered in the file dialogs' folder (Qt's own choice would be
        // the folder the program was started from). Naming the file turns the printer to
        // PDF: the printer it named is chosen again, and the dialog forgets the file when the
        // user prints on it.
        if (printer.outputFileName().isEmpty()) {
            const QString printerName = printer.printerName();
            printer.setOutputFileName(QDir(orv::dialogFolder()).filePath(QStringLiteral("print.pdf")));
            if (!printerName.isEmpty())
                printer.setPrinterName(printerName);
        }
        QPrintDialog dialog(&printer);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (!printer.outputFileName().isEmpty())
            orv::rememberDialogFolder(printer.outputFileName());
        return true;
    }
};

PrinterChooser *installed = nullptr;

} // namespace

PrinterChooser &printerChooser()
{
    static PrintDialogChooser dialog;
    return installed ? *installed : dialog;
}

void setPrinterChooser(PrinterChooser *chooser)
{
    installed = chooser;
}

} // namespace orv::report
