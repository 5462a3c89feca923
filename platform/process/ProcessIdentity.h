#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace orv {

// A running process named so that it cannot be mistaken for another: its pid and the time
// it started (clock ticks after boot, from /proc). A pid that the system has handed to a new
// process since no longer matches, so whoever keeps an identity across runs can never signal
// a stranger. Processes are never looked up or stopped by name.
struct ProcessIdentity
{
    qint64 pid = 0;
    quint64 startTime = 0;

    // The live process with this pid now; none when there is none (or only its zombie, its
    // last thread ended).
    static std::optional<ProcessIdentity> of(qint64 pid);
    // Every live process now: the one walk of the process table (a test's watchdog and
    // sandbox find what a test left running with it).
    static QList<ProcessIdentity> all();

    // The pid of the process that started it (or took it over); 0 once it has ended.
    qint64 parentPid() const;
    // True while this very process runs (a zombie has ended).
    bool isAlive() const;
    // Asks the process to end (SIGTERM), the stand-in for a service's stop control and a
    // window's quit message. False when it is no longer this process.
    bool requestTermination() const;
    // The program file the process runs (its /proc/<pid>/exe); empty when it has ended.
    QString executable() const;

    bool operator==(const ProcessIdentity &) const = default;
};

// Starts a program detached from the caller (it outlives the caller and is not its child),
// in the given working folder. None when it cannot be started; a program that has ended
// before it could be seen answers an identity that is never alive.
std::optional<ProcessIdentity> startDetachedProcess(const QString &program, const QStringList &arguments,
                                                    const QString &workingFolder);

} // namespace orv
