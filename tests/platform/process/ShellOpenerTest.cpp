#include "platform/process/ShellOpener.h"
#include "platform/process/DesktopOpen.h"
#include "platform/process/ProcessIdentity.h"
#include "platform/process/WatchedProcess.h"
#include "tests/support/desktop-guard/StandInDesktop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace {

class RecordingOpener : public orv::ShellOpener
{
public:
    bool open(const orv::ShellRequest &request) override
    {
        requests.push_back(request);
        return true;
    }
    std::vector<orv::ShellRequest> requests;
};

} // namespace

TEST(ShellOpener, EveryRequestGoesThroughTheInstalledOpener)
{
    auto recorder = std::make_shared<RecordingOpener>();
    auto previous = orv::ShellOpener::install(recorder);
    EXPECT_TRUE(orv::openUrl(QStringLiteral("http://127.0.0.1/rota")));
    EXPECT_TRUE(orv::shellExecute(QStringLiteral("runas"), QStringLiteral("Auto.exe"), QStringLiteral("/update")));
    orv::ShellOpener::install(previous);

    ASSERT_EQ(recorder->requests.size(), 2u);
    EXPECT_EQ(recorder->requests[0].verb, QStringLiteral("open"));
    EXPECT_EQ(recorder->requests[0].file, QStringLiteral("http://127.0.0.1/rota"));
    EXPECT_EQ(recorder->requests[1].verb, QStringLiteral("runas"));
    EXPECT_EQ(recorder->requests[1].file, QStringLiteral("Auto.exe"));
    EXPECT_EQ(recorder->requests[1].parameters, QStringLiteral("/update"));
}

TEST(ShellOpener, TheDesktopOpenerStartsAProgramForOpenAndRunas)
{
    QTemporaryDir dir;
    orv::DesktopShellOpener opener;
    for (const QString &verb : {QStringLiteral("runas"), QStringLiteral("open"), QString()}) {
        const QString out = dir.filePath(verb + u".txt");
        qputenv("PROBE_OUT", out.toLocal8Bit());
        ASSERT_TRUE(opener.open({verb, QStringLiteral(PROBE), QStringLiteral("0 \"two words\" x")}));
        qunsetenv("PROBE_OUT");
        QDeadlineTimer deadline(10000);
        QFile file(out);
        while (!deadline.hasExpired() && (!file.exists() || file.size() < 12))
            QThread::msleep(20);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << verb.toStdString();
        EXPECT_EQ(file.readAll(), QByteArray("two words\nx\n"));
    }
}

TEST(ShellOpener, TheDesktopOpenerRefusesWhatWindowsWouldRefuse)
{
    QTemporaryDir dir;
    orv::DesktopShellOpener opener;
    EXPECT_FALSE(opener.open({QStringLiteral("print"), QStringLiteral(PROBE), QString()}));
    EXPECT_FALSE(opener.open({QStringLiteral("open"), dir.filePath(QStringLiteral("missing.pdf")), QString()}));
}

namespace {

// xdg-open played by a script, alone on the PATH for the duration of a test.
class FakeDesktop
{
public:
    explicit FakeDesktop(const QByteArray &script)
        : m_oldPath(qgetenv("PATH"))
    {
        if (!script.isEmpty()) {
            QFile file(m_dir.filePath(QStringLiteral("xdg-open")));
            file.open(QIODevice::WriteOnly);
            file.write("#!/bin/sh\n" + script + "\n");
            file.close();
            file.setPermissions(file.permissions() | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }
    ~FakeDesktop() { qputenv("PATH", m_oldPath); }

    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

// Runs the event loop until the condition holds or the time passes.
bool loopUntil(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return condition();
}

// The two ways the end of xdg-open is heard: a pidfd, and what a kernel without them (before
// 5.3) leaves.
struct Hearing
{
    const char *what;
    bool withoutPidfds;
};
constexpr Hearing Hearings[] = {{"through a pidfd", false}, {"without pidfds", true}};

class HearingEnds
{
public:
    explicit HearingEnds(const Hearing &hearing) { orv::WatchedProcess::hearEndsWithoutPidfds(hearing.withoutPidfds); }
    ~HearingEnds() { orv::WatchedProcess::hearEndsWithoutPidfds(false); }
    HearingEnds(const HearingEnds &) = delete;
    HearingEnds &operator=(const HearingEnds &) = delete;
};

// This process's children now, zombies too.
QList<qint64> children()
{
    QList<qint64> pids;
    for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &pid : file.readAll().split(' '))
                if (!pid.trimmed().isEmpty())
                    pids << pid.trimmed().toLongLong();
    }
    return pids;
}

// The children that have ended and were not reaped, leaving out those in `before`.
QList<qint64> zombiesBesides(const QList<qint64> &before)
{
    QList<qint64> zombies;
    for (const qint64 pid : children())
        if (!before.contains(pid) && !orv::ProcessIdentity::of(pid))
            zombies << pid;
    return zombies;
}

qsizetype openFiles()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
}

} // namespace

// The desktop's answer is told: that it opened the address, or why not, in the user's words.
TEST(ShellOpener, AnAddressTheDesktopCannotOpenIsReportedInTheUsersWords)
{
    int argc = 1;
    char name[] = "test_orv_process";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const qsizetype ownChildren = app.children().size();   // the event dispatcher
    const QString address = QStringLiteral("https://127.0.0.1/gps.php?imei=35");
    const struct
    {
        const char *what;
        QByteArray script;   // none: xdg-open is not there
        bool handedOver;
        QString reason;      // empty: opened
        QString said;
    } cases[] = {
        {"opened", "echo \"$1\" > \"${0%/*}/part\"; /bin/mv \"${0%/*}/part\" \"${0%/*}/opened\"", true, {}, {}},
        {"no browser",
         "for b in x-www-browser firefox lynx; do echo \"$0: 882: $b: not found\" >&2; done\n"
         "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3",
         true, QStringLiteral("Não há programa instalado para abrir esse tipo de arquivo ou endereço."),
         "xdg-open: no method available for opening '" + address + "'"},
        {"its program failing", "/bin/sleep 0.3; exit 4", true,
         QStringLiteral("O programa que abre esse tipo de arquivo ou endereço não pôde ser iniciado."), {}},
        // A loaded machine: xdg-open took 6 to 10 s to try its ways; heard however long it takes.
        {"giving up after 5 s",
         "/bin/sleep 5; echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", true,
         QStringLiteral("Não há programa instalado para abrir esse tipo de arquivo ou endereço."),
         "xdg-open: no method available for opening '" + address + "'"},
        {"an exit code of its own", "echo 'xdg-open: sem motivo' >&2; exit 9", true,
         QStringLiteral("A área de trabalho não conseguiu abri-lo (xdg-open, código 9)."), QStringLiteral("xdg-open: sem motivo")},
        {"not installed", {}, false, QStringLiteral("O programa xdg-open (pacote xdg-utils) não está instalado."), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const FakeDesktop desktop(c.script);
        QList<orv::ToolFailure> failures;
        int opened = 0;
        EXPECT_EQ(orv::openUrl(address, [&](const orv::ToolFailure &failure) { failures << failure; }, [&] { ++opened; }),
                  c.handedOver);
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(loopUntil([&] { return opened > 0; }, 10000)) << "xdg-open's stand-in did not answer within 10 s";
            QFile openedFile(desktop.file(QStringLiteral("opened")));
            ASSERT_TRUE(openedFile.open(QIODevice::ReadOnly));
            EXPECT_EQ(openedFile.readAll().trimmed(), address.toUtf8());
            EXPECT_FALSE(loopUntil([&] { return !failures.isEmpty(); }, 300));
            EXPECT_EQ(opened, 1);
        } else {
            EXPECT_TRUE(loopUntil([&] { return !failures.isEmpty(); }, 20000)) << "no report within 20 s";
            ASSERT_EQ(failures.size(), 1);
            EXPECT_EQ(failures[0].reason, c.reason);
            EXPECT_EQ(failures[0].said, c.said);
            EXPECT_EQ(opened, 0);
        }
    }
    // Nothing is left behind for the application object to wait for.
    EXPECT_TRUE(loopUntil([&] { return app.children().size() == ownChildren; }, 5000));
}

// Once xdg-open has ended, what was handed to it leaves nothing behind: no zombie, no open
// file, no temporary file; and each refusal is told, on a kernel with pidfds or without.
TEST(ShellOpener, OpensLeaveNothingBehindAndEachRefusalIsTold)
{
    int argc = 1;
    char name[] = "test_orv_process";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const qsizetype ownChildren = app.children().size();
    const orv::test::StandInDesktop desktop(
        "case \"$1\" in *recusa*) echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3;; esac",
        orv::test::StandInDesktop::Path::FirstHere);
    QTemporaryDir temporary;
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    constexpr int Opens = 20;
    for (const Hearing &hearing : Hearings) {
        SCOPED_TRACE(hearing.what);
        const HearingEnds hearingEnds(hearing);
        const QList<qint64> before = children();
        const qsizetype files = openFiles();
        QStringList refused;
        for (int i = 0; i < Opens; ++i) {
            const QString address = QStringLiteral("https://127.0.0.1/%1%2").arg(i % 2 ? u"recusa" : u"pagina").arg(i);
            EXPECT_TRUE(orv::openUrl(address, [&refused, address](const orv::ToolFailure &failure) {
                EXPECT_EQ(failure.said, "xdg-open: no method available for opening '" + address + "'");
                refused << address;
            }));
        }
        const auto nothingLeft = [&] {
            return app.children().size() == ownChildren && zombiesBesides(before).isEmpty() && openFiles() == files;
        };
        EXPECT_TRUE(loopUntil([&] { return refused.size() == Opens / 2 && nothingLeft(); }, 20000))
            << "the refusals told and everything gone, not within 20 s";
        EXPECT_EQ(refused.size(), Opens / 2);
        EXPECT_EQ(app.children().size(), ownChildren) << "xdg-open runs still watched";
        EXPECT_EQ(zombiesBesides(before), QList<qint64>());
        EXPECT_EQ(openFiles(), files);
        const QStringList leftFiles = QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_TRUE(leftFiles.isEmpty()) << "temporary files left: " << leftFiles.join(u' ').toStdString();
    }
    qputenv("TMPDIR", oldTemporary);
}

// Asked to report before it answers, the opener waits a while for the desktop's answer and
// no longer: a refusal is known when open() answers, a viewer that stays open holds nothing
// up, and a desktop that has not answered by then is said to have the target and goes on
// by itself; what it answers later is told to no one. Each told by the order of events, with
// pidfds and without.
TEST(ShellOpener, AReportBeforeTheAnswerWaitsForTheDesktopsDecisionOnly)
{
    int argc = 1;
    char name[] = "test_orv_process";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("retorno.bmp"));
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM");
    }
    const qsizetype ownChildren = app.children().size();
    // Answers after open()'s wait: once the test lets it go.
    const QByteArray untilLetGo = orv::test::StandInDesktop::UntilLetGo;
    const struct
    {
        const char *what;
        QByteArray script;
        bool handedOver;
        QString reason;
        bool unanswered;
    } cases[] = {
        {"no viewer", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", false,
         QStringLiteral("Não há programa instalado para abrir esse tipo de arquivo ou endereço."), false},
        // xdg-open stays as long as the viewer it started.
        {"a viewer that stays open", "(" + untilLetGo + ") & wait", true, {}, true},
        {"a desktop that hands on and ends", "exit 0", true, {}, false},
        {"no viewer, found after the wait", untilLetGo + "; exit 3", true, {}, true},
    };
    for (const Hearing &hearing : Hearings) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(hearing.what) + ", " + c.what);
            const HearingEnds hearingEnds(hearing);
            const orv::test::StandInDesktop desktop(c.script, orv::test::StandInDesktop::Path::FirstHere);
            QStringList reasons;
            bool unanswered = false;
            orv::ShellRequest request{QStringLiteral("open"), picture, QString()};
            request.failed = [&](const orv::ToolFailure &failure) { reasons << failure.reason; };
            request.reportBeforeAnswer = true;
            request.unanswered = [&] { unanswered = true; };
            EXPECT_EQ(orv::DesktopShellOpener().open(request), c.handedOver);
            // open() answered with the desktop's answer, or without it while xdg-open still ran.
            EXPECT_EQ(desktop.endsWithin(0), !c.unanswered);
            EXPECT_EQ(reasons, c.reason.isEmpty() ? QStringList() : QStringList{c.reason});
            EXPECT_EQ(unanswered, c.unanswered);

            // What it answers later is told to no one.
            desktop.letGo();
            EXPECT_TRUE(loopUntil([&] { return desktop.endsWithin(0) && app.children().size() == ownChildren; }, 20000))
                << "xdg-open's stand-in did not end, or its end was not heard, within 20 s";
            EXPECT_EQ(reasons.size(), c.reason.isEmpty() ? 0 : 1);
        }
    }
}

// xdg-open is handed the address for good: one that takes its time to decide (5 s, a loaded
// machine) goes on after the program that asked has ended, and starts the browser, which
// writes on its error output then.
TEST(ShellOpener, ABrowserOutlivesTheProgramThatOpenedIt)
{
    const orv::test::StandInDesktop desktop("/bin/sleep 5\n"
                                            "echo aviso do navegador >&2\n"
                                            "echo \"$1\" > \"${0%/*}/opened\"",
                                            orv::test::StandInDesktop::Path::FirstHere);
    {
        int argc = 1;
        char name[] = "test_orv_process";
        char *argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        EXPECT_TRUE(orv::openUrl(QStringLiteral("https://127.0.0.1/"), [](const orv::ToolFailure &) {}));
        loopUntil([] { return false; }, 300);
    }
    EXPECT_TRUE(desktop.endsWithin(20000)) << "xdg-open's stand-in did not end within 20 s";
    EXPECT_EQ(desktop.read(QStringLiteral("opened")), QByteArray("https://127.0.0.1/"));
}
