// The maker's web-server program, as far as the updater meets it: "Zelk" is the window
// program (its main window of class "TfrmMain" is found and sent the quit message),
// "serv_zelk" the program the service "service_zelk" runs (stopped by the stop control).
// Both run until told to end; SIGTERM is how either message arrives here.
#include "platform/process/TerminationSignal.h"
#include "platform/toplevelwindows/TopLevelWindows.h"

#include <QtCore/QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    orv::TerminationSignal::Install(&app);

#ifdef ZELK_WINDOW_CLASS
    const auto window = orv::TopLevelWindows::registerWindow(QStringLiteral(ZELK_WINDOW_CLASS));
    if (!window)
        return 2;
#endif
    return app.exec();
}
