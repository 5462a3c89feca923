/*
 * Runs command lines through orv::runAndWait() and checks both its answer and the arguments the
 * started program received. The fixture names a file in PROBE_OUT, the probe inherits that
 * variable and writes its arguments there, and written() reads them back. The probe's first
 * argument chooses how it ends and is not written.
 */
#include "platform/process/CommandLine.h"
#include "platform/process/RunAndWait.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RunAndWaitTest : public ::testing::Test
{
protected:
    void SetUp() override { qputenv("PROBE_OUT", out().toLocal8Bit()); }
    void TearDown() override { qunsetenv("PROBE_OUT"); }

    QString out() const { return dir.filePath(QStringLiteral("args.txt")); }

    QStringList written() const
    {
        QFile f(out());
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<nothing written>")};
        QStringList lines = QString::fromLocal8Bit(f.readAll()).split(u'\n');
        // Each argument ends in a newline, so the split leaves one empty piece after the last; an
        // empty file gives just that piece and so an empty list.
        lines.removeLast();
        return lines;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(RunAndWaitTest, AnswersTheExitCodeAfterTheProgramEnds)
{
    const QString line = u"\"" PROBE "\" 7 \"two words\" say\\\"hi\\\" C:\\dir\\"_qs;
    EXPECT_EQ(orv::runAndWait(line), 7u);
    EXPECT_EQ(written(), QStringList({u"two words"_qs, u"say\"hi\""_qs, u"C:\\dir\\"_qs}));

    EXPECT_EQ(orv::runAndWait(u"\"" PROBE "\" 0"_qs), 0u);
    EXPECT_EQ(orv::runAndWait(u"\"" PROBE "\" 255"_qs), 255u);
}

TEST_F(RunAndWaitTest, AWindowsProgramNameFindsTheLinuxProgram)
{
    EXPECT_EQ(orv::runAndWait(u"\"" PROBE ".exe\" 3"_qs), 3u);
}

TEST_F(RunAndWaitTest, AProgramKilledBySignalAnswers128PlusTheSignal)
{
    // The probe raises SIGTERM, number 15, on itself: 143.
    EXPECT_EQ(orv::runAndWait(orv::joinCommandLine({QStringLiteral(PROBE), QStringLiteral("kill")})), 128u + 15u);
}

TEST_F(RunAndWaitTest, AProgramThatCannotStartAnswersAllBitsAtOnce)
{
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(orv::runAndWait(dir.filePath(QStringLiteral("missing"))), 0xFFFFFFFFu);
    EXPECT_EQ(orv::runAndWait(u"no-such-program-anywhere 1"_qs), 0xFFFFFFFFu);
    EXPECT_EQ(orv::runAndWait(out()), 0xFFFFFFFFu);          // exists, but is not executable
    EXPECT_EQ(orv::runAndWait(QString()), 0xFFFFFFFFu);
    EXPECT_LT(timer.elapsed(), 5000);
}
