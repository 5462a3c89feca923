#include "platform/process/ProcessIdentity.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

bool endsWithin(const orv::ProcessIdentity &process, int ms)
{
    QDeadlineTimer deadline(ms);
    while (process.isAlive() && !deadline.hasExpired())
        QThread::msleep(10);
    return !process.isAlive();
}

} // namespace

TEST(ProcessIdentity, DetachedProcessIsKnownByPidAndStartTimeUntilAskedToEnd)
{
    const auto sleeper = orv::startDetachedProcess(QStringLiteral("sleep"), {QStringLiteral("30")}, QString());
    ASSERT_TRUE(sleeper);
    ASSERT_TRUE(sleeper->isAlive());
    EXPECT_NE(getpid(), sleeper->pid);   // not ours: it outlives us
    EXPECT_TRUE(sleeper->executable().endsWith(u"/sleep")) << sleeper->executable().toStdString();
    EXPECT_EQ(orv::ProcessIdentity::of(sleeper->pid), sleeper);

    // The same pid with another start time is a different process: never signalled.
    const orv::ProcessIdentity stranger{sleeper->pid, sleeper->startTime + 1};
    EXPECT_FALSE(stranger.isAlive());
    EXPECT_FALSE(stranger.requestTermination());
    EXPECT_TRUE(sleeper->isAlive());

    EXPECT_TRUE(sleeper->requestTermination());
    EXPECT_TRUE(endsWithin(*sleeper, 5000));
    EXPECT_FALSE(sleeper->requestTermination());
    EXPECT_TRUE(sleeper->executable().isEmpty());
}

TEST(ProcessIdentity, ProgramsThatCannotStartOrHaveNoProcess)
{
    EXPECT_FALSE(orv::startDetachedProcess(QStringLiteral("/nonexistent/program"), {}, QString()));
    EXPECT_FALSE(orv::ProcessIdentity::of(0));
    EXPECT_FALSE(orv::ProcessIdentity::of(-5));
    EXPECT_FALSE((orv::ProcessIdentity{0, 0}.isAlive()));
}
