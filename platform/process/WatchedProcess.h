#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace orv {

// A program handed something for good: started as this process's child and never ended by
// it. Its input and output are files (never this program's terminal, nor a pipe of whoever
// runs this program), it runs in a session of its own, and its end is heard while this
// object lives: from the event loop of the thread that started it, or in a bounded wait.
// The object going (this program ending) lets it run on; once this program has ended, the
// system reaps it.
//
// QProcess does not serve here: it kills its program when it is destroyed, and a program
// it starts detached is not its child, so its exit code cannot be learnt. The end is heard
// through a pidfd (Linux 5.3), which a notifier watches without waking the program before.
// A kernel without pidfds gets a thread that waits for the end, reaps the program at once
// and tells its status through an eventfd, watched the same way.
class WatchedProcess
{
public:
    // The exit code; 128 plus the signal's number when a signal ended it.
    using Ended = std::function<void(int exitCode)>;

    WatchedProcess();
    ~WatchedProcess();
    WatchedProcess(const WatchedProcess &) = delete;
    WatchedProcess &operator=(const WatchedProcess &) = delete;

    // Starts the program (its path) with the arguments, its error output appended to
    // `errorFile` (nothing kept when empty); `ended` is told once, when it ends. False when it
    // cannot be started.
    bool start(const QString &program, const QStringList &arguments, const QString &errorFile, Ended ended);
    // Waits up to `ms` without the event loop; true when it has ended (`ended` told by then).
    bool waitForEnd(int ms);

    // Tests: starts from now on hear ends as on a kernel without pidfds.
    static void hearEndsWithoutPidfds(bool on);

private:
    struct ReaperEnd;

    void reapInThread();
    void reap();

    int m_pid = 0;
    int m_pidfd = -1;
    std::shared_ptr<ReaperEnd> m_reaper;   // without pidfds
    int m_endFd = -1;                      // readable once the program has ended
    std::unique_ptr<QSocketNotifier> m_notifier;
    Ended m_ended;
};

} // namespace orv
