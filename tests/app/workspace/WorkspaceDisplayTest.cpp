// The workspace on a display of its own, played by a user through the X server (clicks from
// another program, the window hidden and shown again) while another program writes the
// database: what the user sees and what a click does.
#include "tests/app/workspace/WorkspaceFixture.h"

#include "app/workspace/DefinirLog.h"
#include "tests/support/DisplayApplication.h"
#include "tests/support/OtherProgramsWrite.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// How long the user waits to see a click's effect before clicking again, and to see the
// window again once it is shown: far more than a program that answers takes on any machine.
constexpr auto Patience = 10s;

// Runs a program to its end (at most 30 s); false, with its words, when it failed.
bool run(const QString &program, const QStringList &arguments, QString *failure)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        *failure = program + QStringLiteral(" did not end within 30 s");
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *failure = program + u' ' + arguments.join(u' ') + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

// Waits, at most the user's patience, for what another thread makes true.
bool within(const std::function<bool()> &seen)
{
    const QDeadlineTimer deadline(Patience);
    while (!seen()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The share of pure black in a picture: what the X server shows of a window nobody painted
// since it was shown again (the server's root is black).
double blackShare(const QImage &picture)
{
    qsizetype black = 0;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            black += (rgb.pixel(x, y) & 0xffffff) == 0;
    return rgb.isNull() ? 1.0 : double(black) / double(rgb.width() * rgb.height());
}

class WorkspaceOnADisplay : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        if (!orv::test::displayUnavailable().isEmpty())
            GTEST_SKIP() << orv::test::displayUnavailable().toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "no xdotool on the PATH (package xdotool)";
    }
};

} // namespace

// The user takes protocol 10 back from the courier while another program has a write of its
// own pending (another station, a HotSync): the click acts at once and the user sees it, the
// window hidden and shown again is painted at once, and the one click takes back one protocol
// (a user who saw nothing happen would click again, and take 8 back too).
TEST_F(WorkspaceOnADisplay, BesideAnotherProgramsWriteAClickActsAtOnceAndTheWindowPaints)
{
    db.exec({QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = 1 where ID in (8, 10)")});
    auto window = showWindow<TfrmDefinirLog>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 30000)) << "the workspace never showed";
    ASSERT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{8, 10}));
    ASSERT_TRUE(window->MEMPROTOCOLODIGI_PORT->locate(QStringLiteral("ID"), 10));
    QTest::qWait(100);

    orv::test::OtherProgramsWrite other(
        db.databaseName(), QStringLiteral("update PROTOCOLODIGI set OBSERVACAO = 'Anotado em outra estação' where ID = 1"), 60s);
    ASSERT_TRUE(other.held()) << other.failure().toStdString();

    const QPoint target = window->CmButton2->mapToGlobal(window->CmButton2->rect().center());
    const QString windowId = QString::number(window->winId());
    orv::test::TemporaryFolder folder;
    const QString picture = folder.filePath(QStringLiteral("shown-again.png"));
    // The user's side, through the X server, as another program: it goes on whatever this
    // program's thread does.
    std::atomic<int> loops{0};          // this program's event loop, running
    std::atomic<bool> tenBack{false};   // 10 seen back in the pending list
    std::atomic<bool> done{false};
    bool clickSeen = false, windowSeen = false, clickedAgain = false;
    QString failure;
    std::thread user([&] {
        const auto xdotool = [&](const QStringList &arguments) {
            return run(QStringLiteral("xdotool"), arguments, &failure);
        };
        const auto loopsRan = [&] {
            const int from = loops;
            return within([&] { return loops >= from + 3; });
        };
        if (xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(target.x()),
                     QString::number(target.y()), QStringLiteral("click"), QStringLiteral("1")})) {
            clickSeen = within([&] { return tenBack.load(); });
            if (!clickSeen)
                clickedAgain = xdotool({QStringLiteral("click"), QStringLiteral("1")});
            if (xdotool({QStringLiteral("windowunmap"), QStringLiteral("--sync"), windowId})
                && xdotool({QStringLiteral("windowmap"), QStringLiteral("--sync"), windowId})) {
                windowSeen = loopsRan();
                run(QStringLiteral(ORV_WINDOW_PROBE), {QStringLiteral("grab"), windowId, picture}, &failure);
            }
        }
        done = true;
    });
    for (const QDeadlineTimer deadline(120s); !done && !deadline.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ++loops;
        tenBack = tenBack || ids(window->MEMPROTOCOLODIGI).contains(10);
    }
    user.join();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(clickSeen) << "the click's effect was not on screen within the user's patience";
    EXPECT_FALSE(clickedAgain);
    EXPECT_TRUE(windowSeen) << "the window's program did not run its events within the user's patience";
    EXPECT_LT(blackShare(QImage(picture)), 0.5) << "the window shown again was not painted";
    EXPECT_TRUE(other.running()) << "all this waited for the other program's write";
    QTest::qWait(200);
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{8})) << "the click did more than once";
    EXPECT_EQ(courierOf(10), QString());
    EXPECT_EQ(courierOf(8), QStringLiteral("1"));
    EXPECT_TRUE(other.commit()) << other.failure().toStdString();
    EXPECT_TRUE(messages->requests().isEmpty()) << shown().join(u'\n').toStdString();
}
