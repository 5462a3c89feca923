#include "platform/process/ProcessIdentity.h"
#include "tests/support/Eventually.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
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

// A process runs until its last thread ends: one whose first thread ended (a zombie to the
// process table) while another goes on, its files open, as a server killed while a thread
// finishes a disk write, is not taken for ended.
TEST(ProcessIdentity, AProcessRunsUntilItsLastThreadEnds)
{
    QProcess probe;
    probe.start(QStringLiteral(PROBE), {QStringLiteral("leader-exits")});
    ASSERT_TRUE(probe.waitForStarted(5000)) << "the probe did not start within 5 s";
    const qint64 pid = probe.processId();
    const auto firstThreadEnded = [pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        const QByteArray line = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
        const qsizetype close = line.lastIndexOf(')');
        return close >= 0 && line.mid(close + 2, 1) == "Z";
    };
    ASSERT_TRUE(orv::test::eventually(firstThreadEnded, 10000)) << "the probe's first thread did not end within 10 s";
    EXPECT_TRUE(orv::ProcessIdentity::of(pid)) << "a process whose second thread runs was taken for ended";

    probe.closeWriteChannel();
    ASSERT_TRUE(probe.waitForFinished(10000)) << "the probe did not end within 10 s of its input's end";
    EXPECT_FALSE(orv::ProcessIdentity::of(pid));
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
