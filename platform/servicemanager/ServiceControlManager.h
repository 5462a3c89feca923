#pragma once

#include "platform/servicemanager/ServiceStore.h"

#include <QtCore/QString>

#include <optional>

namespace orv {

// The states a service manager reports, with their Windows numbers.
enum class ServiceState : quint32 {
    Stopped = 1,
    StartPending = 2,
    StopPending = 3,
    Running = 4,
    ContinuePending = 5,
    PausePending = 6,
    Paused = 7,
};

// One opened service. Every call that fails sets the thread's last system error
// (SystemError.h) with the code Windows gives for the same case.
class ServiceHandle
{
public:
    const QString &name() const { return m_name; }

    // Starts the service's program detached (it outlives the caller): 1056 when it already
    // runs, 2 when its program file is missing, 5 when it cannot be started.
    bool start();
    // Sends the stop control (SIGTERM to the very process started for it) and does not
    // wait for it to end: 1062 when it does not run.
    bool stop();
    // Running while its process lives, stop pending once asked to stop, else stopped.
    std::optional<ServiceState> queryState();
    // Removes the service's definition (it must not run: 1056).
    bool remove();

private:
    friend class ServiceControlManager;
    ServiceHandle(ServiceStore store, QString name);

    std::optional<ServiceRecord> record();

    ServiceStore m_store;
    QString m_name;
};

// The stand-in for the Windows service control manager: services are programs started,
// stopped and queried through the state folder of ServiceStore. Only the local machine
// has one; another machine's manager cannot be reached (1722).
class ServiceControlManager
{
public:
    // Empty, ".", "localhost" or this host's name is the local machine; 5 when the state
    // folder cannot be had.
    static std::optional<ServiceControlManager> open(const QString &machine = QString(),
                                                     const QString &folder = ServiceStore::defaultFolder());

    // 123 for a name no service can have, 1060 for one that is not installed.
    std::optional<ServiceHandle> openService(const QString &name) const;
    // Installs a service that runs the command line: 123, 1073 when it exists, 5 when the
    // definition cannot be written.
    std::optional<ServiceHandle> createService(const QString &name, const QString &commandLine) const;

private:
    explicit ServiceControlManager(ServiceStore store);

    ServiceStore m_store;
};

} // namespace orv
