// The workspace on a display of its own, played by a user through the X server (clicks from
// another program, the window hidden and shown again) while another program writes the
// database: what the user sees and what a click does.
#include "tests/app/workspace/WorkspaceFixture.h"

#include "app/workspace/DefinirLog.h"
#include "tests/support/DisplayApplication.h"
#include "tests/support/OtherProgramsWrite.h"
#include "tests/support/Screenshot.h"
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

// The user takes protocol 10 back from the courier while another program (another station, a
// HotSync) has a write of its own pending on it: the click is refused at once, saying that the
// protocol is being written, and the window hidden and shown again is painted at once. The
// user clicks again, the obvious retry: refused again, protocol 10 still the one chosen, never
// another card taken back (8, on the courier's handheld at the next HotSync); once the other
// program has committed, the next click takes 10 back.
TEST_F(WorkspaceOnADisplay, BesideAnotherProgramsWriteOnTheProtocolClickedEachClickActsAtOnceOnTheOneChosen)
{
    db.exec({QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = 1 where ID in (8, 10)")});
    auto window = showWindow<TfrmDefinirLog>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 30000)) << "the workspace never showed";
    ASSERT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{8, 10}));
    ASSERT_TRUE(window->MEMPROTOCOLODIGI_PORT->locate(QStringLiteral("ID"), 10));
    QTest::qWait(100);

    orv::test::OtherProgramsWrite other(
        db.databaseName(), QStringLiteral("update PROTOCOLODIGI set OBSERVACAO = 'Anotado em outra estação' where ID = 10"),
        60s);
    ASSERT_TRUE(other.held()) << other.failure().toStdString();

    const QPoint target = window->CmButton2->mapToGlobal(window->CmButton2->rect().center());
    const QString windowId = QString::number(window->winId());
    orv::test::TemporaryFolder folder;
    const QString picture = folder.filePath(QStringLiteral("shown-again.png"));
    // The user's side, through the X server, as another program: it goes on whatever this
    // program's thread does.
    std::atomic<int> loops{0};           // this program's event loop, running
    std::atomic<int> told{0};            // the messages shown
    std::atomic<bool> released{false};   // the other program committed
    std::atomic<bool> tenBack{false};    // 10 seen back in the pending list
    std::atomic<bool> done{false};
    std::atomic<bool> windowSeen{false};
    bool refusalSeen = false, retryAnswered = false, tenSeen = false;
    QString failure;
    std::thread user([&] {
        const auto xdotool = [&](const QStringList &arguments) {
            return run(QStringLiteral("xdotool"), arguments, &failure);
        };
        const auto loopsRan = [&] {
            const int from = loops;
            return within([&] { return loops >= from + 3; });
        };
        const auto click = [&] { return xdotool({QStringLiteral("click"), QStringLiteral("1")}); };
        if (!xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(target.x()),
                      QString::number(target.y())})) {
            done = true;
            return;
        }
        if (click()) {
            refusalSeen = within([&] { return told >= 1; });
            if (refusalSeen && click())
                retryAnswered = within([&] { return told >= 2; });
            if (xdotool({QStringLiteral("windowunmap"), QStringLiteral("--sync"), windowId})
                && xdotool({QStringLiteral("windowmap"), QStringLiteral("--sync"), windowId})) {
                windowSeen = loopsRan();
                run(QStringLiteral(ORV_WINDOW_PROBE), {QStringLiteral("grab"), windowId, picture}, &failure);
            }
            if (within([&] { return released.load(); }) && click())
                tenSeen = within([&] { return tenBack.load(); });
        }
        done = true;
    });
    bool heldThroughTheRetry = false;
    for (const QDeadlineTimer deadline(120s); !done && !deadline.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ++loops;
        told = int(messages->requests().size());
        tenBack = tenBack || ids(window->MEMPROTOCOLODIGI).contains(10);
        if (!released && windowSeen) {
            heldThroughTheRetry = other.running();
            EXPECT_TRUE(other.commit()) << other.failure().toStdString();
            released = true;
        }
    }
    user.join();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(refusalSeen) << "the click's refusal was not told within the user's patience";
    EXPECT_TRUE(retryAnswered) << "the second click was not answered within the user's patience";
    EXPECT_TRUE(heldThroughTheRetry) << "the clicks waited for the other program's write";
    const QString refusal = QStringLiteral("Atenção!: O protocolo 10 não foi devolvido: está sendo alterado por outra "
                                           "estação ou por uma sincronização; tente novamente em instantes.");
    EXPECT_EQ(shown(), (QStringList{refusal, refusal}));
    EXPECT_TRUE(windowSeen) << "the window's program did not run its events within the user's patience";
    EXPECT_LT(blackShare(QImage(picture)), 0.5) << "the window shown again was not painted";
    EXPECT_TRUE(tenSeen) << "the click after the other program's commit did not take 10 back";
    QTest::qWait(200);
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{8})) << "a click took back a protocol not chosen";
    EXPECT_EQ(courierOf(8), QStringLiteral("1"));
    EXPECT_EQ(courierOf(10), QString());
    orv::test::saveScreenshot(window.get(), QStringLiteral("workspace-after-refusals"));
}
