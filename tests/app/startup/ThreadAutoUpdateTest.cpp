#include "app/startup/FirstShowTrigger.h"
#include "app/startup/ThreadAutoUpdate.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QWindow>

#include <gtest/gtest.h>

namespace {

// Runs the main loop until the program is asked to end, or the time limit; whether the
// program was asked to end.
bool programEnded(int limitMsecs)
{
    bool limitReached = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] {
        limitReached = true;
        QCoreApplication::quit();
    });
    limit.start(limitMsecs);
    QCoreApplication::exec();
    return !limitReached;
}

TEST(ThreadAutoUpdate, RunsTheJobOnItsThreadAndEndsTheProgramWhenAsked)
{
    auto terminate = std::make_shared<std::atomic_bool>(false);
    QThread *ranOn = nullptr;
    QThread::Priority priority = QThread::InheritPriority;
    QPointer<TThreadAutoUpdate> thread = TThreadAutoUpdate::Create(terminate, [&] {
        ranOn = QThread::currentThread();
        priority = QThread::currentThread()->priority();
        *terminate = true;
    });
    EXPECT_TRUE(programEnded(10000));   // by the end handler
    EXPECT_TRUE(TThreadAutoUpdate::WaitForRunningJob(0));
    EXPECT_NE(ranOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(priority, QThread::LowPriority);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(thread.isNull());   // it freed itself
}

TEST(ThreadAutoUpdate, AFailingJobEndsQuietlyAndTheProgramGoesOn)
{
    QPointer<TThreadAutoUpdate> thread = TThreadAutoUpdate::Create(std::make_shared<std::atomic_bool>(false),
                                                                   [] { throw std::runtime_error("banco fora do ar"); });
    EXPECT_TRUE(TThreadAutoUpdate::WaitForRunningJob(5000));
    EXPECT_FALSE(programEnded(200));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(thread.isNull());
}

// The main window that owns the flag may be gone before the end handler runs on the main loop.
TEST(ThreadAutoUpdate, TheEndHandlerReadsTheFlagAfterItsWindowIsGone)
{
    auto window = std::make_unique<std::shared_ptr<std::atomic_bool>>(std::make_shared<std::atomic_bool>(false));
    std::atomic_bool *flag = window->get();
    TThreadAutoUpdate::Create(*window, [flag] { *flag = true; });
    ASSERT_TRUE(TThreadAutoUpdate::WaitForRunningJob(5000));
    window.reset();
    EXPECT_TRUE(programEnded(10000));
}

TEST(FirstShowTrigger, StartsOnceAtTheFirstShowing)
{
    QWindow window;
    int started = 0;
    new FirstShowTrigger(&window, [&] { ++started; });
    EXPECT_EQ(started, 0);
    window.show();
    EXPECT_EQ(started, 1);
    window.hide();
    window.show();
    window.showMinimized();
    window.showNormal();
    EXPECT_EQ(started, 1);
}

} // namespace
