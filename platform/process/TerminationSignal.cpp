/*
 * Turns SIGTERM and SIGINT into an ordinary quit of the event loop. The handler writes to a pipe,
 * whose notifier calls received() in the loop, where Qt may be used freely.
 */
#include "platform/process/TerminationSignal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace orv {

namespace {

int signalPipe[2] = {-1, -1};
bool requested = false;   // main thread only

extern "C" void onTerminationSignal(int)
{
    // A signal handler may call only async-signal-safe functions; write() is one.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

TerminationSignal *TerminationSignal::Install(QObject *application)
{
    return new TerminationSignal(application);
}

TerminationSignal::TerminationSignal(QObject *application)
    : QObject(application)
{
    // Non-blocking, so that a full pipe cannot hang the handler and the reading loop in received()
    // ends once the pipe is empty.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::received);
    struct sigaction action{};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    // The handlers go before the pipe is closed, as they write to it.
    for (int signal : {SIGTERM, SIGINT})
        std::signal(signal, SIG_DFL);
    for (int &end : signalPipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

bool TerminationSignal::Requested()
{
    return requested;
}

void TerminationSignal::received()
{
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    // Set before quit(), so it stays known even if that quit is turned down.
    requested = true;
    QCoreApplication::quit();
}

} // namespace orv
