#pragma once

#include <QtCore/QString>

namespace orv::report {

// The choices of a print-options dialog, as the dialog hands them to its report: the two
// radio groups by item index and the check boxes.
struct ReportOptions
{
    enum Output { Screen = 0, Printer = 1 };   // " Saída ": "Video", "Impressora"
    enum Mode { Graphic = 0, Text = 1 };       // " Modo Impressão "

    int output = Screen;
    int mode = Graphic;
    bool duplex = false;           // "frente e verso (duplex)", checked and enabled
    bool choicePrinter = true;
    bool showProgress = true;
    bool exportPdf = false;        // writes pdfFileName whatever the groups show
    QString pdfFileName;
};

} // namespace orv::report
