#pragma once

#include "platform/process/ToolFailure.h"
#include "platform/process/WatchedProcess.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTemporaryFile>

#include <functional>

namespace orv {

// One document or web address handed to the desktop (xdg-open) for good: xdg-open is never
// ended by us, and goes on by itself when the program that asked ends first. It gives up
// (no program for the target, a program that fails at once) or starts a program and may
// stay until that program ends. A failure is told in the user's words, with xdg-open's own
// for a log, and its success, whenever it comes while the program that asked runs. Owned by
// the application object until xdg-open ends (or the application does).
class DesktopOpen : public QObject
{
public:
    using Failed = std::function<void(const ToolFailure &failure)>;
    using Opened = std::function<void()>;

    // How long a caller that must know the answer before it goes on waits for it. xdg-open
    // tries each way it knows before it gives up: 0.6 s here, under 2 s on a machine busy
    // with a build, 6 to 10 s at a load of 20 to 35. Where it stays as long as the viewer it
    // started, every such wait lasts the whole bound, so it stays short; the target is handed
    // over either way.
    static constexpr int AnswerWait = 3000;

    enum class Report {
        Later,          // the caller goes on; `failed` is called from its event loop, however late
        BeforeAnswer,   // start() waits up to AnswerWait for the desktop's answer; a later one is told to no one
    };
    enum class Outcome {
        Refused,      // `failed` has been told
        HandedOver,
        Unanswered,   // BeforeAnswer: the desktop had not answered within AnswerWait
    };

    // Starts xdg-open for the target. Watched only when `failed` is given and the caller is on
    // the application's thread; `opened` is told when xdg-open ends well, as `failed` is.
    static Outcome start(const QString &target, Failed failed, Report report = Report::Later, Opened opened = {});

private:
    DesktopOpen(Failed failed, Opened opened);

    QString lastErrorLine();
    void ended(int exitCode);
    // No report any more; answers the one that was due.
    Failed stopWatching();

    WatchedProcess m_process;
    QTemporaryFile m_errors;   // what xdg-open said
    Failed m_failed;
    Opened m_opened;
};

} // namespace orv
