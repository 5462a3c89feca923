/*
 * Checks how a program's main window is registered as a file in a shared folder, found there by
 * class name, and asked to quit. The first test does this with a real child process, and the
 * second with a registration held by the test itself and with a forged leftover. The last one
 * registers and searches from two threads at once. Each test has its own temporary folder, which
 * keeps their windows apart.
 */
#include "platform/toplevelwindows/TopLevelWindows.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Searches every 10 ms until a window turns up or the time runs out, because a program just
// started needs a moment to register. On a timeout the result is empty.
std::optional<orv::WindowHandle> windowWithin(const QString &className, const QString &folder, int ms)
{
    QDeadlineTimer deadline(ms);
    auto window = orv::TopLevelWindows::findWindow(className, folder);
    while (!window && !deadline.hasExpired()) {
        QThread::msleep(10);
        window = orv::TopLevelWindows::findWindow(className, folder);
    }
    return window;
}

} // namespace

TEST(TopLevelWindows, ProgramsWindowIsFoundByClassAndLeavesOnTheQuitMessage)
{
    QTemporaryDir folder;
    QProcess zelk;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child learns the folder from its environment, so this must be set before the start.
    env.insert(QStringLiteral("ORV_WINDOWS_HOME"), folder.path());
    zelk.setProcessEnvironment(env);
    zelk.start(QStringLiteral(WINDOW_PROGRAM), {});
    ASSERT_TRUE(zelk.waitForStarted());

    // The class is asked for in lower case here and as TfrmMain after the exit; both spellings
    // name the same window.
    const auto window = windowWithin(QStringLiteral("tfrmmain"), folder.path(), 5000);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->process.pid, zelk.processId());
    EXPECT_FALSE(orv::TopLevelWindows::findWindow(QStringLiteral("TfrmOutra"), folder.path()));

    ASSERT_TRUE(orv::TopLevelWindows::postQuitMessage(*window));
    ASSERT_TRUE(zelk.waitForFinished(5000));
    EXPECT_EQ(zelk.exitStatus(), QProcess::NormalExit);   // left its loop, was not killed
    EXPECT_EQ(zelk.exitCode(), 0);
    EXPECT_FALSE(orv::TopLevelWindows::findWindow(QStringLiteral("TfrmMain"), folder.path()));
    // Leaving the loop also removed the registration file, not just the process.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(TopLevelWindows, WindowOfAnEndedProgramIsGone)
{
    QTemporaryDir folder;
    {
        // The registration lasts as long as this object, so the closing brace ends it and the next
        // search must find nothing.
        const auto registration = orv::TopLevelWindows::registerWindow(QStringLiteral("TfrmMain"), folder.path());
        ASSERT_TRUE(registration);
        const auto window = orv::TopLevelWindows::findWindow(QStringLiteral("TfrmMain"), folder.path());
        ASSERT_TRUE(window);
        EXPECT_EQ(window->process.pid, QCoreApplication::applicationPid());
    }
    EXPECT_FALSE(orv::TopLevelWindows::findWindow(QStringLiteral("TfrmMain"), folder.path()));

    // Left behind by a program that crashed, its pid perhaps reused since.
    QFile stale(folder.filePath(QStringLiteral("tfrmmain.%1").arg(QCoreApplication::applicationPid())));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The file holds a pid and a start time. The pid is this live process, but the start time 1 is
    // not its own, so the entry counts as stale.
    stale.write(QByteArray::number(QCoreApplication::applicationPid()) + " 1\n");
    stale.close();
    EXPECT_FALSE(orv::TopLevelWindows::findWindow(QStringLiteral("TfrmMain"), folder.path()));
    // The search deletes the stale entry it met.
    EXPECT_FALSE(stale.exists());
}

// A program registers its window while another one looks for windows of its class (the
// updater looking for the program it relaunched): the search neither takes the registration
// being written for a stale one nor keeps the program from registering.
TEST(TopLevelWindows, ARegistrationBeingWrittenIsLeftToItsProgram)
{
    QTemporaryDir folder;
    std::atomic<bool> done = false;
    // A plain int is enough: the program thread alone writes it, and it is read after the join.
    int refused = 0;
    std::thread program([&] {
        // Each registration is a temporary that ends within its own condition, so the loop creates
        // and removes the file 300 times.
        for (int i = 0; i < 300; ++i) {
            if (!orv::TopLevelWindows::registerWindow(QStringLiteral("TfrmMain"), folder.path()))
                ++refused;
        }
        done = true;
    });
    while (!done)
        orv::TopLevelWindows::findWindow(QStringLiteral("TfrmMain"), folder.path());
    program.join();
    EXPECT_EQ(refused, 0);
}
