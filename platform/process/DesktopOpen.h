#pragma once

#include <QtCore/QObject>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTimer>

#include <functional>

namespace orv {

// One document or web address handed to the desktop (xdg-open), watched for a while. The
// desktop either gives up at once (no application for it, no browser) or starts one, and
// xdg-open then may stay until that application ends: a failure in the first seconds is
// reported with the desktop's own words, a later end is not. Owned by the application object,
// whose event loop watches it.
class DesktopOpen : public QObject
{
public:
    using Failed = std::function<void(const QString &reason)>;

    static constexpr int ReportWindow = 10000;

    // Starts xdg-open for the target; false, with `failed` called, when it cannot be started.
    // Watched only when `failed` is given and the caller is on the application's thread.
    static bool start(const QString &target, Failed failed);

    // Runs the event loop until no open watched in this process may still report, each for at
    // most its window. A program that ends right after handing something over (the stand-in
    // HotSync Manager, whose conduits hand over the signature summary) calls it last, so that
    // the reason reaches the one who asked. It sees the opens of every copy of this code the
    // process holds (a shared library brings its own): they are marked on the application object's
    // children.
    static void awaitReports();

    ~DesktopOpen() override;

private:
    explicit DesktopOpen(Failed failed);

    QString lastErrorLine();
    void finished(int exitCode, QProcess::ExitStatus status);
    // No report any more; answers the one that was due.
    Failed stopWatching();
    static bool reportsPending();

    QProcess m_process;
    QTimer m_window;
    QTemporaryFile m_errors;   // what xdg-open said
    Failed m_failed;
};

} // namespace orv
