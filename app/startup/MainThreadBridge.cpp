/*
 * Carries work from a waiting thread to the main thread and settles it once, as run or as
 * cancelled. run() lists a request and posts execute() for it; close(), reached at the
 * application's end or from the destructor, answers what is still listed. The mutex and the
 * request's settled flag decide which of the two gets it.
 */
#include "app/startup/MainThreadBridge.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

namespace orv {

MainThreadBridge::MainThreadBridge(QCoreApplication *application)
{
    connect(application, &QCoreApplication::aboutToQuit, this, &MainThreadBridge::close, Qt::DirectConnection);
}

MainThreadBridge::~MainThreadBridge()
{
    close();
}

bool MainThreadBridge::run(const std::function<void()> &work)
{
    if (QThread::currentThread() == thread()) {
        work();
        return true;
    }
    auto request = std::make_shared<Request>();
    request->work = work;
    std::future<bool> done = request->done.get_future();
    {
        // The closed test and the append share one lock, so a request is either refused here or
        // listed where close() finds it.
        QMutexLocker guard(&m_mutex);
        if (m_closed)
            return false;
        m_pending.append(request);
    }
    QMetaObject::invokeMethod(this, [this, request] { execute(request); }, Qt::QueuedConnection);
    return done.get();
}

void MainThreadBridge::execute(const std::shared_ptr<Request> &request)
{
    {
        QMutexLocker guard(&m_mutex);
        if (request->settled)
            return;   // answered "cancel" meanwhile
        m_pending.removeOne(request);
        request->settled = true;
    }
    // The mutex is released by now, so the work may itself use the bridge. close() no longer finds
    // this request, and its caller gets the real outcome.
    try {
        request->work();
        request->done.set_value(true);
    } catch (...) {
        request->done.set_exception(std::current_exception());
    }
}

void MainThreadBridge::close()
{
    QMutexLocker guard(&m_mutex);
    m_closed = true;
    for (const std::shared_ptr<Request> &request : std::as_const(m_pending)) {
        request->settled = true;
        request->done.set_value(false);
    }
    m_pending.clear();
}

bool MainThreadBridge::closed() const
{
    QMutexLocker guard(&m_mutex);
    return m_closed;
}

} // namespace orv
