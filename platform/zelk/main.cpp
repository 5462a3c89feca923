// The maker's web-server program, as far as the updater meets it: "Zelk" is the window
// program (its main window of class "TfrmMain" is found and sent the quit message),
// "serv_zelk" the program the service "service_zelk" runs (stopped by the stop control).
// Both run until told to end; SIGTERM is how either message arrives here.
#include "TopLevelWindows.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_quitPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(g_quitPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    // The signal only writes a byte; the loop ends in the ordinary way.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_quitPipe) != 0)
        return 1;
    QSocketNotifier notifier(g_quitPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);

#ifdef ZELK_WINDOW_CLASS
    const auto window = orv::TopLevelWindows::registerWindow(QStringLiteral(ZELK_WINDOW_CLASS));
    if (!window)
        return 2;
#endif
    return app.exec();
}
