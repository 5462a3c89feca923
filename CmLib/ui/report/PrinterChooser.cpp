#include "CmLib/ui/report/PrinterChooser.h"

#include <QtPrintSupport/QPrintDialog>

namespace orv::report {

namespace {

class PrintDialogChooser : public PrinterChooser
{
public:
    bool choose(QPrinter &printer) override
    {
        QPrintDialog dialog(&printer);
        return dialog.exec() == QDialog::Accepted;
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
