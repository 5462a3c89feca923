#include "platform/firebird/WriteTurn.h"

#include "platform/firebird/IBError.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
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
    EXPECT_TRUE(refused.told.contains(QStringLiteral("Nada foi gravado"))) << refused.told.toStdString();

    OtherProgram waiting(file, 10000);
    QThread::msleep(300);
    EXPECT_EQ(waiting.process.state(), QProcess::Running) << "it waits while the turn is held";
    mine.reset();
    EXPECT_EQ(waiting.result(10000), 0);
    EXPECT_TRUE(anotherThreadGetsIt(file, 0ms));
}

// A server orders its own locks: a database reached through one takes no turn.
TEST(WriteTurn, ADatabaseOnAServerTakesNoTurn)
{
    const QString name = QStringLiteral("127.0.0.1:/tmp/any.fdb");
    const orv::WriteTurn mine(name);
    EXPECT_TRUE(anotherThreadGetsIt(name, 0ms));
}
