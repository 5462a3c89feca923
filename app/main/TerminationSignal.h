#pragma once

#include <QtCore/QObject>

class QSocketNotifier;

// Ends the program cleanly when the system asks it to (SIGTERM, and SIGINT from a terminal):
// the signal only writes a byte to a pipe, and the main loop, reading it, quits as if the
// main window had been closed, so everything is freed and written on the way out.
class TerminationSignal : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers for the application; one per process.
    static TerminationSignal *Install(QObject *application);
    ~TerminationSignal() override;

private:
    explicit TerminationSignal(QObject *application);
    void received();

    QSocketNotifier *m_notifier = nullptr;
};
