#pragma once

#include "platform/process/ToolFailure.h"

#include <QtCore/QObject>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTimer>

#include <functional>

namespace orv {

// One document or web address handed to the desktop (xdg-open), watched while the desktop
// decides. It either gives up within moments (no program for the target, a program that
// fails at once) or starts a program, and xdg-open then may stay until that program ends: a
// target xdg-open still holds after HandOverWindow has a program, and its later end says
// nothing. A failure is told in the user's words, with xdg-open's own for a log. Owned by the
// application object until xdg-open ends (or the application does).
class DesktopOpen : public QObject
{
public:
    using Failed = std::function<void(const ToolFailure &failure)>;

    // xdg-open tries each way it knows before it gives up: 0.6 s here, under 2 s on a machine
    // busy with a build.
    static constexpr int HandOverWindow = 3000;

    enum class Report {
        Later,          // the caller goes on; `failed` is called from its event loop
        BeforeAnswer,   // start() waits until the target is handed on or refused
    };

    // Starts xdg-open for the target. False, with `failed` called, when it cannot be started
    // or, reported before the answer, when the desktop refused it. Watched only when `failed`
    // is given and the caller is on the application's thread.
    static bool start(const QString &target, Failed failed, Report report = Report::Later);

    ~DesktopOpen() override;

private:
    explicit DesktopOpen(Failed failed);

    QString lastErrorLine();
    void finished(int exitCode, QProcess::ExitStatus status);
    // No report any more; answers the one that was due.
    Failed stopWatching();

    QProcess m_process;
    QTimer m_window;
    QTemporaryFile m_errors;   // what xdg-open said
    Failed m_failed;
};

} // namespace orv
