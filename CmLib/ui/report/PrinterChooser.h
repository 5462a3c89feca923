#pragma once

class QPrinter;

namespace orv::report {

// Asks the user for the printer before a graphic report prints. The window library installs
// the print dialog; tests install a scripted one.
class PrinterChooser
{
public:
    virtual ~PrinterChooser() = default;
    // Sets the printer up; false when the user cancelled.
    virtual bool choose(QPrinter &printer) = 0;
};

// The process's chooser: Qt's print dialog unless another was installed.
PrinterChooser &printerChooser();
// Installs a chooser (none: back to the print dialog); the caller keeps it alive.
void setPrinterChooser(PrinterChooser *chooser);

} // namespace orv::report
