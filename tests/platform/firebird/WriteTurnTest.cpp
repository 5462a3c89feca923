#include "platform/firebird/WriteTurn.h"

#include "platform/firebird/IBError.h"
#include "platform/firebird/WriteTurnWaiter.h"
#include "tests/support/OtherProgramsTurn.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Another program asking for the turn on the file, waiting at most boundMs.
struct OtherProgram
{
    OtherProgram(const QString &file, int boundMs)
    {
        process.start(QStringLiteral(ORV_FIREBIRD_PEER), {QStringLiteral("--turn"), file, QString::number(boundMs)});
        started = process.waitForStarted(10000);
    }
    ~OtherProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // Its exit code: 0 when the turn came, 3 when not; -1 when it did not end in time.
    int result(int timeoutMs)
    {
        if (!started || !process.waitForFinished(timeoutMs))
            return -1;
        told = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }
    QProcess process;
    bool started = false;
    QString told;
};

// Whether another thread of this process gets the turn within the bound.
bool anotherThreadGetsIt(const QString &name, std::chrono::milliseconds bound)
{
    bool took = false;
    std::thread other([&] {
        try {
            const orv::WriteTurn turn(name, bound);
            took = true;
        } catch (const orv::IBError &) {
        }
    });
    other.join();
    return took;
}

} // namespace

// The writes on one embedded database file take turns: while one holds its turn, another
// program, or another thread, waits for it, never longer than its bound, and gets it once the
// first one lets go. The holder's own thread may take it again (a statement inside a
// transaction that holds it).
TEST(WriteTurn, OneWriterAtATimeOnAnEmbeddedDatabaseAndNoWaitPastItsBound)
{
    const orv::test::TemporaryFolder folder;
    const QString file = folder.filePath(QStringLiteral("turn.fdb"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    EXPECT_EQ(OtherProgram(file, 0).result(10000), 0) << "nobody holds it yet";

    auto mine = std::make_unique<orv::WriteTurn>(file);
    EXPECT_NO_THROW(orv::WriteTurn(file, 0ms)) << "the holder's own thread";
    EXPECT_FALSE(anotherThreadGetsIt(file, 200ms));
    QElapsedTimer waited;
    waited.start();
    OtherProgram refused(file, 300);
    EXPECT_EQ(refused.result(10000), 3);
    EXPECT_GE(waited.elapsed(), 300);
    EXPECT_TRUE(refused.told.contains(QStringLiteral("Outro programa está gravando no banco de dados")))
        << refused.told.toStdString();

    OtherProgram waiting(file, 10000);
    QThread::msleep(300);
    EXPECT_EQ(waiting.process.state(), QProcess::Running) << "it waits while the turn is held";
    mine.reset();
    EXPECT_EQ(waiting.result(10000), 0);
    EXPECT_TRUE(anotherThreadGetsIt(file, 0ms));
}

// A program that waits for the turn gets it before the holder takes it again: the holder
// letting go and asking again at once must wait for the other program's turn.
TEST(WriteTurn, AProgramThatWaitsGetsTheTurnBeforeTheHolderTakesItAgain)
{
    const orv::test::TemporaryFolder folder;
    const QString file = folder.filePath(QStringLiteral("turn.fdb"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        auto mine = std::make_unique<orv::WriteTurn>(file);
        QProcess other;
        other.start(QStringLiteral(ORV_FIREBIRD_PEER), {QStringLiteral("--hold"), file, QStringLiteral("10000"),
                                                        QStringLiteral("100")});
        ASSERT_TRUE(other.waitForStarted(10000));
        // It says so once its wait lasts.
        ASSERT_TRUE(other.waitForReadyRead(10000)) << "the other program did not start waiting within 10 s";
        ASSERT_EQ(other.readLine().trimmed(), "waiting");
        mine.reset();
        const orv::WriteTurn again(file, 10s);
        // The other program had its turn, and let it go, before this one came back: it ends
        // while this one holds the turn again.
        ASSERT_TRUE(other.waitForFinished(15000));
        EXPECT_EQ(other.readAll().trimmed(), "held");
        EXPECT_EQ(other.exitCode(), 0);
    }
}

// A thread's waiter hears of a wait that lasts, while it lasts, and of its end.
TEST(WriteTurn, TheWaiterHearsOfAWaitThatLasts)
{
    struct Counts : orv::WriteTurnWaiter {
        void waitBegins(const QString &name) override { ++began, database = name; }
        void stillWaiting() override { ++still; }
        void waitEnds() override { ++ended; }
        int began = 0, still = 0, ended = 0;
        QString database;
    } counts;
    orv::WriteTurn::setWaiter(&counts);
    const auto noWaiter = qScopeGuard([] { orv::WriteTurn::setWaiter(nullptr); });
    const orv::test::TemporaryFolder folder;
    const QString file = folder.filePath(QStringLiteral("turn.fdb"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));

    { const orv::WriteTurn quick(file); }
    EXPECT_EQ(counts.began, 0) << "a turn that came at once";

    orv::test::OtherProgramsTurn other(file, 800ms);
    ASSERT_TRUE(other.held()) << other.failure().toStdString();
    {
        const orv::WriteTurn mine(file);
        EXPECT_TRUE(orv::WriteTurn::heldByThisThread());
    }
    EXPECT_FALSE(orv::WriteTurn::heldByThisThread());
    EXPECT_EQ(counts.began, 1);
    EXPECT_EQ(counts.database, file);
    EXPECT_GE(counts.still, 3) << "told every 50 ms or so while it waited";
    EXPECT_EQ(counts.ended, 1);

    // A wait given up ends too.
    orv::test::OtherProgramsTurn longer(file, 3000ms);
    ASSERT_TRUE(longer.held()) << longer.failure().toStdString();
    EXPECT_THROW(orv::WriteTurn(file, 400ms), orv::IBError);
    EXPECT_EQ(counts.began, 2);
    EXPECT_EQ(counts.ended, 2);
}

// A server orders its own locks: a database reached through one takes no turn.
TEST(WriteTurn, ADatabaseOnAServerTakesNoTurn)
{
    const QString name = QStringLiteral("127.0.0.1:/tmp/any.fdb");
    const orv::WriteTurn mine(name);
    EXPECT_TRUE(anotherThreadGetsIt(name, 0ms));
}
