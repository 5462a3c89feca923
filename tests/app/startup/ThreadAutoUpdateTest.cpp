/*
 * Runs small jobs through the start thread, the start log and the first-show trigger, and checks
 * what a caller can observe of each. A job runs on its own thread, and its end reaches the program
 * later through a handler on the main loop, so the tests first wait for the job and then turn the
 * loop. The loop ends early when the job has set the shared terminate flag; otherwise the time
 * limit ends it. The log tests point the program folder at a temporary one through an environment
 * variable and compare the log file with the captured error output, because a line belongs in
 * exactly one of the two.
 */
#include "app/startup/FirstShowTrigger.h"
#include "app/startup/StartupLog.h"
#include "app/startup/ThreadAutoUpdate.h"
#include "platform/rtl/Windows1252.h"
#include "tests/support/FileSizeLimit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace {

// What the process writes on its error output while it lives.
class ErrorOutputCapture
{
public:
    // Swaps the descriptor itself rather than a stream object, so text is caught whether it is
    // written through stdio or straight to the descriptor.
    ErrorOutputCapture()
    {
        // Text still buffered from before belongs to the real error output; without this flush it
        // would turn up in the capture.
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        // Opened and closed only to create the file: the open() below passes no O_CREAT and would
        // fail on a missing one.
        QFile file(m_dir.filePath(QStringLiteral("stderr")));
        file.open(QIODevice::WriteOnly);
        file.close();
        m_file = m_dir.filePath(QStringLiteral("stderr"));
        const int fd = ::open(QFile::encodeName(m_file).constData(), O_WRONLY);
        // After this the error descriptor keeps the file open by itself, so the extra descriptor
        // can be closed.
        dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    // Puts the error output back even when a failed assertion leaves the test before text() is
    // called.
    ~ErrorOutputCapture() { restore(); }

    // Ends the capture as well as reading it: whatever is written after this call goes to the real
    // error output again.
    QString text()
    {
        restore();
        QFile file(m_file);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

private:
    void restore()
    {
        // Both text() and the destructor come here, and only the first call may act; a second one
        // would use a descriptor already closed.
        if (m_saved < 0)
            return;
        // Here the flush works the other way round: text still buffered was written during the
        // capture and must reach the file before the descriptor changes back.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryDir m_dir;
    QString m_file;
    // At or above zero while the capture is on; -1 before it starts and after it is undone.
    int m_saved = -1;
};

// Runs the main loop until the program is asked to end, or the time limit; whether the
// program was asked to end.
bool programEnded(int limitMsecs)
{
    // exec() returns the same way for both endings, so only the timer's handler can tell that it
    // was the limit and not the program.
    bool limitReached = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] {
        limitReached = true;
        QCoreApplication::quit();
    });
    limit.start(limitMsecs);
    QCoreApplication::exec();
    return !limitReached;
}

TEST(ThreadAutoUpdate, RunsTheJobOnItsThreadAndEndsTheProgramWhenAsked)
{
    // The job writes to these locals by reference from another thread. They are read only after
    // the loop has ended and the wait has confirmed that the job is over.
    auto terminate = std::make_shared<std::atomic_bool>(false);
    QThread *ranOn = nullptr;
    QThread::Priority priority = QThread::InheritPriority;
    QPointer<TThreadAutoUpdate> thread = TThreadAutoUpdate::Create(terminate, [&] {
        ranOn = QThread::currentThread();
        priority = QThread::currentThread()->priority();
        *terminate = true;
    });
    EXPECT_TRUE(programEnded(10000));   // by the end handler
    // A wait of 0 ms gives the job no extra time, so it passes only if the job was already
    // finished when the loop ended.
    EXPECT_TRUE(TThreadAutoUpdate::WaitForRunningJob(0));
    EXPECT_NE(ranOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(priority, QThread::LowPriority);
    // A deferred deletion needs an event loop, and exec() has returned, so the pending ones are
    // delivered by hand. The QPointer turns null once the object is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(thread.isNull());   // it freed itself
}

TEST(ThreadAutoUpdate, AFailingJobEndsQuietlyAndTheProgramGoesOn)
{
    // An exception that left a thread's function would end the whole process, so reaching the next
    // line already shows that the thread caught it.
    QPointer<TThreadAutoUpdate> thread = TThreadAutoUpdate::Create(std::make_shared<std::atomic_bool>(false),
                                                                   [] { throw std::runtime_error("banco fora do ar"); });
    EXPECT_TRUE(TThreadAutoUpdate::WaitForRunningJob(5000));
    // The flag is still false, so nothing may stop the loop before its 200 ms are over.
    EXPECT_FALSE(programEnded(200));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(thread.isNull());
}

// The main window that owns the flag may be gone before the end handler runs on the main loop.
TEST(ThreadAutoUpdate, TheEndHandlerReadsTheFlagAfterItsWindowIsGone)
{
    // Stands in for the window: resetting it drops the window's share of the flag, and the flag
    // then lives on only if the thread holds a share too. The job's raw pointer is good because
    // the window goes only after the job has been waited for.
    auto window = std::make_unique<std::shared_ptr<std::atomic_bool>>(std::make_shared<std::atomic_bool>(false));
    std::atomic_bool *flag = window->get();
    TThreadAutoUpdate::Create(*window, [flag] { *flag = true; });
    ASSERT_TRUE(TThreadAutoUpdate::WaitForRunningJob(5000));
    window.reset();
    EXPECT_TRUE(programEnded(10000));
}

TEST(ThreadAutoUpdate, TheJobsEndGoesToTheStartupLogAndNotToTheErrorOutput)
{
    const QTemporaryDir folder;
    const struct
    {
        const char *what;
        bool writable;   // a file stands where the log folder would go
    } cases[] = {{"log", true}, {"no log folder", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString programFolder = folder.filePath(QString::fromLatin1(c.what));
        QDir().mkpath(programFolder);
        if (!c.writable) {
            // A plain file with the folder's name makes it impossible to create the folder,
            // whatever rights the test runs with.
            QFile blocker(programFolder + QStringLiteral("/Log"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        // Set before the file name is asked for, since the log's place follows this variable.
        qputenv("ORV_PROGRAM_DIR", QFile::encodeName(programFolder));
        QFile log(StartupLog::FileName());
        ErrorOutputCapture errors;
        for (const bool fails : {true, false}) {
            TThreadAutoUpdate::Create(std::make_shared<std::atomic_bool>(false), [fails] {
                if (fails)
                    throw std::runtime_error("banco fora do ar");
            });
            ASSERT_TRUE(TThreadAutoUpdate::WaitForRunningJob(5000));
            // The flag stays false, so this returns false after its 200 ms; the result does not
            // matter here, only that the loop has turned.
            programEnded(200);   // the end handler, on the main loop
        }
        const QString output = errors.text();
        qunsetenv("ORV_PROGRAM_DIR");

        // Two jobs give three lines: the failing one writes its error and then the closing line,
        // the other only the closing line.
        const QStringList said{QStringLiteral("tarefa de início interrompida: banco fora do ar"),
                               QStringLiteral("tarefa de início concluída."), QStringLiteral("tarefa de início concluída.")};
        if (c.writable) {
            EXPECT_EQ(output, QString());
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            // Each line ends in CR LF, so the split leaves an empty piece after the last one,
            // which is skipped.
            const QStringList lines = orv::fromWindows1252(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            QStringList texts;
            // Matches a stamp such as "05/03/2024 14:07:09 " and keeps the text after it, as the
            // time differs on each run.
            const QRegularExpression stamped(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (.*)$"));
            for (const QString &line : lines) {
                const auto match = stamped.match(line);
                EXPECT_TRUE(match.hasMatch()) << line.toStdString();
                texts << match.captured(1);
            }
            EXPECT_EQ(texts, said);
        } else {
            // Not lost: on the error output instead.
            const QString name = QCoreApplication::applicationName();
            // On the error output each line carries the program's name in place of the stamp and
            // ends in a bare line feed.
            EXPECT_EQ(output, name + u": " + said.join(u'\n' + name + u": ") + u'\n');
        }
    }
}

TEST(StartupLog, ALineTheDiskDoesNotTakeLeavesTheLogAsItWasAndGoesToTheErrorOutput)
{
    const QTemporaryDir folder;
    qputenv("ORV_PROGRAM_DIR", QFile::encodeName(folder.path()));
    // Writes one good line first, so there is a log whose content can be compared afterwards.
    StartupLog::Write(QStringLiteral("tarefa de início concluída."));
    QFile log(StartupLog::FileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray before = log.readAll();
    log.close();
    ErrorOutputCapture errors;
    {
        // Room for 10 more bytes: the stamp and its space alone take 20, so the line cannot fit,
        // though a part of it might. The inner block lifts the limit before the log is read again.
        const orv::test::FileSizeLimit full(before.size() + 10);
        StartupLog::Write(QStringLiteral("tarefa de início interrompida: disco cheio"));
    }
    const QString output = errors.text();
    qunsetenv("ORV_PROGRAM_DIR");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Byte for byte the same: a line cut short by the limit must not stay behind.
    EXPECT_EQ(log.readAll(), before);
    EXPECT_EQ(output, QCoreApplication::applicationName() + u": tarefa de início interrompida: disco cheio\n");
}

// Programs started at once in one folder: every line of each is in the log, whole.
TEST(StartupLog, ProgramsWritingAtOnceKeepEveryLine)
{
    // Each program is a copy of this test program, named in its environment, writing its lines.
    if (const QString writer = qEnvironmentVariable("ORV_STARTUP_LOG_WRITER"); !writer.isEmpty()) {
        // The branch a started copy takes; the variable is set only for the copies, so a normal
        // run passes it by.
        for (int i = 1; i <= qEnvironmentVariableIntValue("ORV_STARTUP_LOG_LINES"); ++i)
            StartupLog::Write(QStringLiteral("%1 linha %2 de início").arg(writer).arg(i));
        // Without this return each copy would go on to start four more.
        return;
    }
    const QTemporaryDir folder;
    constexpr int kWriters = 4;
    constexpr int kLines = 60;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 1; w <= kWriters; ++w) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The same folder for all four, so that they compete for one log file.
        environment.insert(QStringLiteral("ORV_PROGRAM_DIR"), folder.path());
        environment.insert(QStringLiteral("ORV_STARTUP_LOG_WRITER"), QStringLiteral("programa%1").arg(w));
        environment.insert(QStringLiteral("ORV_STARTUP_LOG_LINES"), QString::number(kLines));
        process->setProcessEnvironment(environment);
        // The filter makes the copy run this test alone.
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=StartupLog.ProgramsWritingAtOnceKeepEveryLine")});
        writers.push_back(std::move(process));
    }
    for (auto &process : writers) {
        EXPECT_TRUE(process->waitForFinished(60000)) << "a writer did not end within 60 s";
        // A writer that hangs is ended here, so none is still adding lines when the log is read
        // below.
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
        // The copy is a test program too, so a failure inside it shows as an exit code other than
        // 0, and its output is then printed.
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardOutput().toStdString();
    }
    qputenv("ORV_PROGRAM_DIR", QFile::encodeName(folder.path()));
    QFile log(StartupLog::FileName());
    qunsetenv("ORV_PROGRAM_DIR");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = orv::fromWindows1252(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QSet<QString> texts;
    const QRegularExpression stamped(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (programa\\d linha \\d+ de início)$"));
    for (const QString &line : lines) {
        const auto match = stamped.match(line);
        EXPECT_TRUE(match.hasMatch()) << line.toStdString();
        texts.insert(match.captured(1));
    }
    // Expects 4 × 60 = 240 twice. The number of lines shows that none was lost or split; the set
    // of distinct texts shows that none was written twice in place of another.
    EXPECT_EQ(lines.size(), kWriters * kLines);
    EXPECT_EQ(texts.size(), kWriters * kLines);
}

TEST(FirstShowTrigger, StartsOnceAtTheFirstShowing)
{
    QWindow window;
    int started = 0;
    // The count is checked right after show() without turning an event loop, so the trigger has to
    // call the function within the showing itself.
    new FirstShowTrigger(&window, [&] { ++started; });
    EXPECT_EQ(started, 0);
    window.show();
    EXPECT_EQ(started, 1);
    // Showing again, minimizing and restoring are the later changes that could set off a trigger
    // which does not remember that it has run.
    window.hide();
    window.show();
    window.showMinimized();
    window.showNormal();
    EXPECT_EQ(started, 1);
}

} // namespace
