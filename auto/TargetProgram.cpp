/*
 * Ends the program whose file is to be replaced and starts it again later, either as a window
 * program or as a service. StopTargetProgram returns what it did in a TargetStop: the caller polls
 * hasStopped until it gives true, and calls RestartTargetProgram only when restart is set.
 */
#include "auto/TargetProgram.h"

#include "auto/CmServices.h"

#include "platform/process/PlatformFileName.h"
#include "platform/process/ShellOpener.h"
#include "platform/rtl/Exception.h"
#include "platform/toplevelwindows/TopLevelWindows.h"

namespace {

constexpr auto WindowProgram = u"Zelk.exe";
constexpr auto ServiceProgram = u"serv_zelk.exe";
constexpr auto ServiceName = u"service_zelk";
constexpr auto WindowClass = u"TfrmMain";

bool is(const QString &executable, const char16_t *program)
{
    return orv::platformFileName(executable) == orv::platformFileName(QStringView(program));
}

// The service's state; 0 when it cannot be queried (not installed).
quint32 serviceState()
{
    try {
        return QueryServiceState(QString(), QString::fromUtf16(ServiceName));
    } catch (const orv::Exception &) {
        return 0;
    }
}

// State 0 counts too, so a wait also ends when the service can no longer be queried; 1 is the
// service manager's "stopped".
bool serviceStopped()
{
    const quint32 state = serviceState();
    return state == 0 || state == 1;
}

} // namespace

TargetStop StopTargetProgram(const QString &executable)
{
    TargetStop stop;
    const quint32 state = serviceState();
    const bool present = state >= 1 && state <= 7;
    if (is(executable, WindowProgram) && !present) {
        if (const auto window = orv::TopLevelWindows::findWindow(QString::fromUtf16(WindowClass))) {
            orv::TopLevelWindows::postQuitMessage(*window);
            stop.restart = true;
            // The lambda keeps its own copy of process, since window is gone when the caller
            // polls.
            stop.hasStopped = [process = window->process] { return !process.isAlive(); };
        }
    } else if (is(executable, ServiceProgram) && present) {
        try {
            StopServiceByName(QString(), QString::fromUtf16(ServiceName));
            // Uses the state read before the stop: only a service that was running (4) is started
            // again, not one that was paused or already stopped.
            stop.restart = state == 4;
            stop.hasStopped = serviceStopped;
        } catch (const orv::Exception &) {
            stop.restart = false;
        }
    }
    return stop;
}

void RestartTargetProgram(const QString &executable, const QString &folder)
{
    if (is(executable, WindowProgram))
        orv::shellExecute(QStringLiteral("open"), folder + u'/' + orv::platformFileName(executable));
    else if (is(executable, ServiceProgram))
        StartServiceByName(QString(), QString::fromUtf16(ServiceName));
}
