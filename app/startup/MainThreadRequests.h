#pragma once

#include <QtCore/QString>

namespace orv {
class MainThreadBridge;
struct MessageRequest;
}

// What the start-up job needs from the main thread, asked through the bridge while the job
// waits: message boxes (owned by the main window) and the global stored parameters of the
// main database module. Once the application is ending, a message box answers Cancel and a
// parameter request ends the job silently (orv::Abort): a value it never read must not
// count as an outdated stamp.
class MainThreadRequests
{
public:
    explicit MainThreadRequests(orv::MainThreadBridge &bridge);

    int ShowMessage(const orv::MessageRequest &request) const;
    QString GetParam(const QString &name) const;
    bool SetParam(const QString &name, const QString &value) const;

    // Whether the application is ending (the job stops between its steps).
    bool Ending() const;

private:
    orv::MainThreadBridge &m_bridge;
};
