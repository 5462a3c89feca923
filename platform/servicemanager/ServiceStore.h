#pragma once

#include "platform/process/ProcessIdentity.h"

#include <QtCore/QString>

#include <optional>

namespace orv {

// What the stand-in service manager knows of one service: its definition and, once
// started, the process that runs it.
struct ServiceRecord
{
    QString name;
    QString commandLine;                      // program and arguments, Windows rules
    std::optional<ProcessIdentity> process;   // the last process started for it
    bool stopRequested = false;               // the stop control was sent to that process
};

// The services' state folder: one INI file per service, named by its name in lower case
// (service names are matched without regard to case). It outlives every program that uses
// it, so a service started by one run is found, and stopped, by the next.
// $ORV_SERVICES_HOME, else $XDG_STATE_HOME (or ~/.local/state) + "/OrvSolutions/services".
class ServiceStore
{
public:
    static QString defaultFolder();

    explicit ServiceStore(QString folder = defaultFolder());

    const QString &folder() const { return m_folder; }
    // Creates the folder when missing; false when it cannot be had.
    bool ensureFolder() const;

    // A name fit for a service: not empty, no path separators or control characters.
    static bool isValidName(QStringView name);

    std::optional<ServiceRecord> load(const QString &name) const;
    bool save(const ServiceRecord &record) const;
    bool remove(const QString &name) const;

private:
    QString fileName(const QString &name) const;

    QString m_folder;
};

} // namespace orv
