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

    ~DesktopOpen() override;

private:
    explicit DesktopOpen(Failed failed);

    QString lastErrorLine();
    void finished(int exitCode, QProcess::ExitStatus status);

    QProcess m_process;
    QTimer m_window;
    QTemporaryFile m_errors;   // what xdg-open said
    Failed m_failed;
};

} // namespace orv
