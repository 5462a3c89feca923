#include "CmLib/core/framework/OrvUserParam.h"
#include "app/main/DisplayCheck.h"
#include "platform/rtl/IniFile.h"
#include "tests/app/common/ProgramFolder.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/XvfbDisplay.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString jobDone = QStringLiteral("tarefa de início concluída.");

// The desktop program started as a person would, but unattended: its own program folder state,
// connection.ini naming a copy of the demo database, offscreen, message boxes on the error
// output.
class ZazaProgram : public testing::Test
{
protected:
    ZazaProgram()
    {
        orv::IniFile(state.file("connection.ini")).writeString(u"CONNECTION", u"DATABASENAME", db.path());
        zaza.setProgram(ProgramFolder::buildProgram("Zaza"));
    }

    ~ZazaProgram() override
    {
        if (zaza.state() != QProcess::NotRunning) {
            zaza.kill();
            zaza.waitForFinished(10000);
        }
    }

    void start(const QStringList &arguments)
    {
        zaza.setArguments(arguments);
        zaza.start();
        ASSERT_TRUE(zaza.waitForStarted(10000));
    }

    // Waits for the start-up job's end in the program's start-up log; what the program wrote
    // on its error output meanwhile goes to `errors`.
    bool waitForStartupJob(int msecs = 90000)
    {
        const QDeadlineTimer deadline(msecs);
        while (!state.startupLog().contains(jobDone) && zaza.state() == QProcess::Running && !deadline.hasExpired()) {
            zaza.waitForReadyRead(200);
            errors += QString::fromUtf8(zaza.readAllStandardError());
        }
        errors += QString::fromUtf8(zaza.readAllStandardError());
        return state.startupLog().contains(jobDone);
    }

    static QString supervisor() { return OrvEncodeUserParam(QStringLiteral("SUPERVISOR")); }

    ProgramFolder state;
    DemoDatabase db;
    QProcess zaza;
    QString errors;
};

TEST_F(ZazaProgram, AStartDeploysTheHandheldSideAndSigtermEndsItCleanly)
{
    state.installHotSync({"Carlos", "Josiane"});
    start({"--console", supervisor()});
    ASSERT_TRUE(waitForStartupJob()) << errors.toStdString();
    // The user's terminal hears nothing of it.
    EXPECT_FALSE(errors.contains(u"tarefa de início")) << errors.toStdString();

    // The conduit registered with the HotSync Manager, the handheld files queued for every
    // user, the tools beside the program, the folder in the registry for the conduit.
    const QStringList conduits = state.conduits();
    ASSERT_EQ(conduits.size(), 1);
    EXPECT_TRUE(conduits[0].startsWith("vk37\t" + state.file("libOrvVoda.so"))) << conduits[0].toStdString();
    const QStringList handheld{"NSBRuntime.prc", "NSBSystemLib.prc", "Protocolo.prc"};
    EXPECT_EQ(state.queued("Carlos"), handheld);
    EXPECT_EQ(state.queued("Josiane"), handheld);
    for (const char *tool : {"Tolvex", "Skrivo"}) {
        const QFileInfo file(state.file(tool));
        EXPECT_TRUE(file.isExecutable() && file.permission(QFile::ExeOther)) << tool;
    }
    EXPECT_EQ(state.serversValue("DIVA_RAR_UVOR"), state.folder());
    EXPECT_EQ(state.serversValue("ORVPALM.DLL"), "1");

    zaza.terminate();   // SIGTERM
    ASSERT_TRUE(zaza.waitForFinished(30000));
    EXPECT_EQ(zaza.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zaza.exitCode(), 0);
}

TEST_F(ZazaProgram, WithoutADisplayItSaysSoInsteadOfFailing)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("DISPLAY", "");
    zaza.setProcessEnvironment(environment);
    start({"--console", supervisor()});
    ASSERT_TRUE(zaza.waitForFinished(30000));
    EXPECT_EQ(zaza.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zaza.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(zaza.readAllStandardError()).trimmed(), DisplayCheck::NoDisplayMessage());
}

// The configured database's server hangs up on the program's attachment; on the server dialog
// the failure opens the user gives up ("Cancelar"). A program that never connected did not do
// its work, and says so by its exit code.
TEST_F(ZazaProgram, AProgramThatNeverConnectedEndsWithAFailure)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no xdotool on the PATH (package xdotool)";
    const orv::test::XvfbDisplay display;
    if (!display.unavailableReason().isEmpty())
        GTEST_SKIP() << display.unavailableReason().toStdString();
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
    const auto closeListener = qScopeGuard([listener] { ::close(listener); });
    orv::IniFile(state.file("connection.ini"))
        .writeString(u"CONNECTION", u"DATABASENAME", QStringLiteral("127.0.0.1/%1:").arg(ntohs(address.sin_port)) + db.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display.name());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    zaza.setProcessEnvironment(environment);
    start({"--console", supervisor()});
    pollfd attaching{listener, POLLIN, 0};
    ASSERT_EQ(::poll(&attaching, 1, 60000), 1) << "the program did not try to attach within 60 s";
    ::close(::accept(listener, nullptr, nullptr));

    // The dialog's "Cancelar" (316, 88, 86 x 25 in the window), clicked through the display.
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                   QStringLiteral("^Login$"), QStringLiteral("mousemove"), QStringLiteral("--window"), QStringLiteral("%1"),
                   QStringLiteral("--sync"), QStringLiteral("359"), QStringLiteral("100"), QStringLiteral("click"), QStringLiteral("1")});
    const bool clicked = xdotool.waitForFinished(60000) && xdotool.exitCode() == 0;
    if (!clicked)
        xdotool.kill();
    ASSERT_TRUE(clicked) << "the server dialog did not show within 60 s";
    ASSERT_TRUE(zaza.waitForFinished(30000)) << "the program did not end within 30 s of the user's Cancelar";
    EXPECT_EQ(zaza.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(zaza.exitCode(), 0);
}

} // namespace
