#include "CmLib/core/framework/OrvUserParam.h"
#include "app/main/DisplayCheck.h"
#include "platform/rtl/IniFile.h"
#include "tests/app/common/ProgramFolder.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/QtPrinters.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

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

} // namespace
