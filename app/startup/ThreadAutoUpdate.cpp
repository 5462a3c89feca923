#include "app/startup/ThreadAutoUpdate.h"

#include "CmLib/core/framework/Abort.h"
#include "app/startup/StartupLog.h"

#include <QtCore/QCoreApplication>

namespace {

// The thread still running, if any (read and written on the main thread only).
TThreadAutoUpdate *runningJob = nullptr;

} // namespace

TThreadAutoUpdate::TThreadAutoUpdate(std::shared_ptr<std::atomic_bool> terminateFlag, Job job)
    : m_terminateFlag(std::move(terminateFlag))
    , m_job(std::move(job))
{
    setObjectName(QStringLiteral("TThreadAutoUpdate"));
}

TThreadAutoUpdate::~TThreadAutoUpdate()
{
    if (runningJob == this)
        runningJob = nullptr;
}

TThreadAutoUpdate *TThreadAutoUpdate::Create(std::shared_ptr<std::atomic_bool> terminateFlag, Job job)
{
    auto *thread = new TThreadAutoUpdate(terminateFlag, std::move(job));
    // Queued: the thread object lives on the main thread, so the handler runs there.
    connect(thread, &QThread::finished, thread, [thread] {
        thread->ThreadTerminated();
        thread->deleteLater();
    }, Qt::QueuedConnection);
    runningJob = thread;
    thread->start(QThread::LowPriority);
    return thread;
}

bool TThreadAutoUpdate::WaitForRunningJob(int msecs)
{
    return !runningJob || runningJob->wait(QDeadlineTimer(msecs));
}

void TThreadAutoUpdate::run()
{
    // A failing step ends the job without a message to the user; the log says why.
    try {
        m_job();
    } catch (const orv::Abort &) {
    } catch (const std::exception &error) {
        StartupLog::Write(QStringLiteral("tarefa de início interrompida: ") + QString::fromUtf8(error.what()));
    }
}

void TThreadAutoUpdate::ThreadTerminated()
{
    StartupLog::Write(QStringLiteral("tarefa de início concluída."));
    if (m_terminateFlag && *m_terminateFlag)
        QCoreApplication::quit();
}
