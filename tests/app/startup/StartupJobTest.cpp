#include "app/startup/StartupLauncher.h"
#include "app/startup/ThreadAutoUpdate.h"
#include "tests/app/common/RecordingOpener.h"
#include "tests/app/common/StampedPrograms.h"
#include "tests/app/startup/DeploymentFixture.h"
#include "tests/support/HttpTestServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>

namespace {

using orv::test::HttpTestServer;

// The user closes the program while a message box of the job is up; the box goes with it.
class ClosingPresenter : public orv::ScriptedMessagePresenter
{
public:
    int present(const orv::MessageRequest &request) override
    {
        QCoreApplication::quit();
        ScriptedMessagePresenter::present(request);
        return orv::IdCancel;
    }
};

// One start of the program, its job on its thread, until the program ends or the limit.
class StartupJobRun : public DeploymentTest
{
protected:
    StartupJobRun()
        : opener(std::make_shared<RecordingOpener>())
        , oldOpener(orv::ShellOpener::install(opener))
    {
        state.installHotSync({"Carlos"});
        QFile::copy(stampedProgram("1.0.0.9"), state.file("Auto"));
        QFile::copy(stampedProgram("1.0.0.11"), state.file("Zaza"));
        server.setResponse("/autoupdate/autoupdate.php",
                           {200, "<programas><p><codigo>10</codigo><versao>1.0.0.12</versao>"
                                 "<executavel>Zaza.exe</executavel></p></programas>", {},
                            orv::test::HttpResponse::Delivery::Whole});
    }
    ~StartupJobRun() override { orv::ShellOpener::install(oldOpener); }

    // Starts the job the way the main window's first showing does; runs the main loop.
    void start()
    {
        Q_UNUSED(main);
        qputenv("ORV_UPDATE_SERVER", server.address().toUtf8());
        StartupLauncher::Start(StartupLauncher::ProgramSettings(terminateRequested));
        qunsetenv("ORV_UPDATE_SERVER");
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, QCoreApplication::instance(), &QCoreApplication::quit);
        limit.start(60000);
        QCoreApplication::exec();
        ASSERT_TRUE(TThreadAutoUpdate::WaitForRunningJob(30000));
        QCoreApplication::sendPostedEvents();
    }

    HttpTestServer server;
    std::shared_ptr<std::atomic_bool> terminateRequested = std::make_shared<std::atomic_bool>(false);
    std::shared_ptr<RecordingOpener> opener;
    std::shared_ptr<orv::ShellOpener> oldOpener;
};

TEST_F(StartupJobRun, DeploysThenOffersTheUpdateAndEndsTheProgramWhenAccepted)
{
    presenter->queueAnswer(orv::IdYes);
    start();

    EXPECT_TRUE(*terminateRequested);
    ASSERT_EQ(opener->requests.size(), 1);
    EXPECT_EQ(opener->requests[0].file, state.file("Auto"));
    EXPECT_EQ(messages().size(), 2);

    // What the job did before: the handheld side, and the feed asked by POST with the CNPJ.
    EXPECT_EQ(state.queued("Carlos"), (QStringList{"NSBRuntime.prc", "NSBSystemLib.prc", "Protocolo.prc"}));
    EXPECT_EQ(state.serversValue("ORVPALM.DLL"), "1");
    EXPECT_EQ(state.serversValue("DIVA_RAR_UVOR"), state.folder());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_TRUE(server.requests()[0].target.startsWith("/autoupdate/autoupdate.php?date="));
    EXPECT_EQ(orv::test::formFields(server.requests()[0]).value(0),
              (QPair<QByteArray, QByteArray>{"CNPJ", "08.417.526/0001-83"}));
}

TEST_F(StartupJobRun, ClosingTheProgramStartsNoUpdate)
{
    // The web server notice is up when the user closes the program: the job stops at its next
    // step, or its question, the update offer, is answered "cancel"; nothing is started.
    db.exec({"update VERSAO set NUMERO = '1' where ID = 200"});
    auto closing = std::make_shared<ClosingPresenter>();
    orv::MessagePresenter::install(closing);
    start();

    ASSERT_FALSE(closing->requests().isEmpty());
    EXPECT_EQ(closing->requests()[0].caption, "Atenção!");
    EXPECT_TRUE(opener->requests.isEmpty());
    EXPECT_FALSE(*terminateRequested);
}

TEST(StartupJobAddress, TheFeedOfTheSystemsServerWithTheLocalTime)
{
    EXPECT_EQ(StartupJob::UpdateAddress("http://atualizacao.orvsolucoes.example", QDateTime({2024, 3, 5}, {14, 7, 9})),
              "http://atualizacao.orvsolucoes.example/autoupdate/autoupdate.php?date=20240305140709");
}

} // namespace
