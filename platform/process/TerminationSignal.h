#pragma once

#include <QtCore/QObject>

class QSocketNotifier;

namespace orv {

// Ends a program cleanly when the system asks it to (SIGTERM: a service's stop control or a
// window's quit message here, and SIGINT from a terminal): the signal only writes a byte to
// a pipe, and the main loop, reading it, quits in the ordinary way, so everything is freed
// and written on the way out.
class TerminationSignal : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers for the application; one per process.
    static TerminationSignal *Install(QObject *application);
    // Whether the program was asked to end. A modal window may turn the first quit down (it
    // closes as Cancel); the modal loop reads this to ask again once it has unwound.
    static bool Requested();
    ~TerminationSignal() override;

private:
    explicit TerminationSignal(QObject *application);
    void received();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace orv
