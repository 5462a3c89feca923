#include "app/startup/MainThreadBridge.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

namespace {

// Runs the function on a thread of its own while the main thread keeps its event loop
// going; the function's result.
template <class F>
auto onWorker(F work) -> decltype(work())
{
    std::packaged_task<decltype(work())()> task(work);
    auto result = task.get_future();
    QThread *worker = QThread::create([&] { task(); });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    return result.get();
}

TEST(MainThreadBridge, RunsInlineOnTheMainThreadAndPostedFromAWorker)
{
    orv::MainThreadBridge bridge(QCoreApplication::instance());
    QThread *ranOn = nullptr;
    EXPECT_TRUE(bridge.run([&] { ranOn = QThread::currentThread(); }));
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());

    const std::optional<QThread *> answer = onWorker([&] { return bridge.call([] { return QThread::currentThread(); }); });
    EXPECT_EQ(answer, QCoreApplication::instance()->thread());

    // The work's failure reaches the worker that asked.
    EXPECT_THROW(onWorker([&] { return bridge.run([] { throw std::runtime_error("falhou"); }); }), std::runtime_error);
}

TEST(MainThreadBridge, AnswersCancelOnceTheApplicationIsAboutToQuit)
{
    orv::MainThreadBridge bridge(QCoreApplication::instance());

    // A request pending when the main loop is ending: answered "cancel", never run.
    bool ran = false;
    std::promise<bool> answered;
    QThread *worker = QThread::create([&] { answered.set_value(bridge.run([&] { ran = true; })); });
    QTimer::singleShot(0, QCoreApplication::instance(), [&] {
        worker->start();
        QThread::msleep(100);   // the request is posted meanwhile
        QCoreApplication::quit();
    });
    QCoreApplication::exec();   // leaves before it runs the request, telling the bridge on its way out
    EXPECT_FALSE(answered.get_future().get());
    worker->wait();
    delete worker;
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(bridge.closed());

    // Later requests from a worker are not even posted; the main thread itself still runs them.
    EXPECT_EQ(onWorker([&] { return bridge.call([] { return 1; }); }), std::nullopt);
    EXPECT_TRUE(bridge.run([] {}));
}

} // namespace
