#pragma once

#include <QtCore/QThread>

#include <atomic>
#include <functional>
#include <memory>

// The thread of the start-up job: it runs the job once, at lower priority, and frees itself
// when it ends. Its end handler runs on the main thread: it writes a line in the start-up log
// saying the job is done and, when the job asked for it (the user accepted an update), ends
// the program.
class TThreadAutoUpdate : public QThread
{
    Q_OBJECT

public:
    using Job = std::function<void()>;

    // Creates the thread with the end handler attached and starts it. The flag is shared: the
    // window that set it may be gone when the handler runs.
    static TThreadAutoUpdate *Create(std::shared_ptr<std::atomic_bool> terminateFlag, Job job);

    // The main block before it leaves: waits up to msecs for a job still running. True when
    // none runs (any more).
    static bool WaitForRunningJob(int msecs);

protected:
    void run() override;

private:
    TThreadAutoUpdate(std::shared_ptr<std::atomic_bool> terminateFlag, Job job);
    ~TThreadAutoUpdate() override;
    void ThreadTerminated();

    std::shared_ptr<std::atomic_bool> m_terminateFlag;
    Job m_job;
};
