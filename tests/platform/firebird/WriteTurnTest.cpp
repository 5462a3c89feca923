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

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <time.h>
#include <vector>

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

// A program that died holding the turn, or waiting in line for it, is passed over at once.
TEST(WriteTurn, AProgramThatDiedInLineIsPassedOver)
{
    const orv::test::TemporaryFolder folder;
    const QString file = folder.filePath(QStringLiteral("turn.fdb"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    QProcess holder, waiter;
    const auto endBoth = qScopeGuard([&] {
        for (QProcess *p : {&holder, &waiter}) {
            p->kill();
            p->waitForFinished(5000);
        }
    });
    holder.start(QStringLiteral(ORV_FIREBIRD_PEER), {QStringLiteral("--hold"), file, QStringLiteral("10000"),
                                                     QStringLiteral("60000")});
    ASSERT_TRUE(holder.waitForReadyRead(10000)) << "the holder did not take the turn within 10 s";
    ASSERT_EQ(holder.readLine().trimmed(), "held");
    waiter.start(QStringLiteral(ORV_FIREBIRD_PEER), {QStringLiteral("--turn"), file, QStringLiteral("60000")});
    ASSERT_TRUE(waiter.waitForReadyRead(10000)) << "the waiter did not start waiting within 10 s";
    ASSERT_EQ(waiter.readLine().trimmed(), "waiting");
    for (QProcess *p : {&waiter, &holder}) {
        p->kill();
        ASSERT_TRUE(p->waitForFinished(5000));
    }
    QElapsedTimer waited;
    waited.start();
    const orv::WriteTurn mine(file, 5s);
    EXPECT_LT(waited.elapsed(), 1000);
}

std::int64_t nowMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// How often the machine has set this thread aside for another.
long involuntarySwitches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

class ProgramsWritingBackToBack : public testing::TestWithParam<int>
{
};

// Several programs writing one file back to back, as two stations and a HotSync do: a
// program's wait for the turn lasts a few of the others' writes (each of the others at most
// once ahead of it, and one whose write was under way), never dozens.
TEST_P(ProgramsWritingBackToBack, EachWaitLastsAFewOfTheOthersWrites)
{
    const int programs = GetParam();
    const orv::test::TemporaryFolder folder;
    const QString file = folder.filePath(QStringLiteral("turn.fdb"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    constexpr int HoldUs = 500;
    std::vector<std::unique_ptr<QProcess>> others;
    for (int i = 1; i < programs; ++i) {
        others.push_back(std::make_unique<QProcess>());
        others.back()->start(QStringLiteral(ORV_FIREBIRD_PEER), {QStringLiteral("--writes"), file,
                                                                  QStringLiteral("2500"), QString::number(HoldUs)});
        ASSERT_TRUE(others.back()->waitForStarted(10000));
    }
    const auto endOthers = qScopeGuard([&] {
        for (const auto &other : others)
            if (other->state() != QProcess::NotRunning) {
                other->kill();
                other->waitForFinished(5000);
            }
    });
    QThread::msleep(300);   // the others are writing
    // This program has written before, as a station has: the first turn of a process also
    // opens the table of lines, which would count as waiting in line.
    {
        const orv::WriteTurn first(file, 10s);
    }

    // A wait in which the machine set this program aside may have begun before it came to the
    // line at all: on a busy machine the others write meanwhile. Only the others' writes in
    // the waits of a program that was running tell the line's order.
    struct Wait {
        std::int64_t asked, came;
        bool setAside;
    };
    std::vector<Wait> waits;
    const std::int64_t end = nowMicroseconds() + 1500 * 1000;
    while (nowMicroseconds() < end) {
        const long switchesBefore = involuntarySwitches();
        const std::int64_t asked = nowMicroseconds();
        const orv::WriteTurn mine(file, 10s);
        const std::int64_t came = nowMicroseconds();
        waits.push_back({asked, came, involuntarySwitches() != switchesBefore});
        std::this_thread::sleep_for(std::chrono::microseconds(HoldUs));
    }

    std::vector<std::int64_t> theirs;
    for (const auto &other : others) {
        ASSERT_TRUE(other->waitForFinished(15000)) << "a writing program did not end within 15 s";
        ASSERT_EQ(other->exitCode(), 0) << other->readAllStandardError().toStdString();
        for (const QByteArray &line : other->readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                theirs.push_back(line.trimmed().toLongLong());
    }
    ASSERT_GT(theirs.size(), 100u) << "the others hardly wrote";
    std::erase_if(waits, [](const Wait &wait) { return wait.setAside; });
    ASSERT_GT(waits.size(), 50u) << "this program hardly wrote, or was set aside in nearly every wait";
    std::size_t most = 0;
    std::int64_t longest = 0;
    for (const Wait &wait : waits) {
        most = std::max<std::size_t>(most, std::count_if(theirs.begin(), theirs.end(), [&](std::int64_t at) {
                                             return at > wait.asked && at < wait.came;
                                         }));
        longest = std::max(longest, wait.came - wait.asked);
    }
    EXPECT_LE(most, std::size_t(programs)) << "a wait lasted " << most << " of the others' writes ("
                                           << longest / 1000 << " ms at most)";
}

INSTANTIATE_TEST_SUITE_P(WriteTurn, ProgramsWritingBackToBack, testing::Values(3, 5),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::to_string(info.param) + "Programs";
                         });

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
