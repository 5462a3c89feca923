#include "platform/process/ProcessIdentity.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include <algorithm>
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

// The one walk of the process table finds a program this one started, as its parent.
TEST(ProcessIdentity, EveryProcessIsFoundWithItsParent)
{
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted(5000)) << "sleep did not start within 5 s";
    const QList<orv::ProcessIdentity> all = orv::ProcessIdentity::all();
    const auto found = std::find_if(all.begin(), all.end(), [&](const orv::ProcessIdentity &p) { return p.pid == child.processId(); });
    ASSERT_NE(found, all.end());
    EXPECT_EQ(found->parentPid(), getpid());
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const orv::ProcessIdentity &p) { return p.pid == getpid(); }));
    child.kill();
    ASSERT_TRUE(child.waitForFinished(5000)) << "sleep did not end within 5 s";
    EXPECT_EQ(found->parentPid(), 0);
}
