#include "CmLib/core/framework/OrvVersionText.h"
#include "app/startup/EmbeddedFile.h"
#include "app/startup/HandheldDeployment.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "tests/app/common/StampedPrograms.h"
#include "tests/app/startup/DeploymentFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QThread>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// In name order, the order in which the queues are compared below.
const QStringList handheldFiles = {"NSBRuntime.prc", "NSBSystemLib.prc", "Protocolo.prc"};

unsigned mode(const QString &path)
{
    struct stat info{};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

QByteArray content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What the programs a call starts print on the standard output they inherit (regsvr32 prints
// its outcome there, in place of Windows's message box).
template <typename Call>
QString standardOutputOf(Call call)
{
    // Empties the buffer first, so text printed earlier goes to the real output and not into the
    // capture.
    std::fflush(stdout);
    std::FILE *capture = std::tmpfile();
    // Keeps the real output open under another number, to be put back after the call. Started
    // programs inherit the redirected descriptor, which replacing a stream object in this process
    // would not achieve.
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(::fileno(capture), STDOUT_FILENO);
    call();
    // Flushed while the redirection still holds, so that what this process printed during the call
    // is captured as well.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // The writers share the file position, which now stands at the end of their output.
    std::rewind(capture);
    QByteArray printed;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, capture)) > 0;)
        printed.append(buffer, qsizetype(n));
    std::fclose(capture);
    return QString::fromLocal8Bit(printed);
}

class Deployment : public DeploymentTest
{
protected:
    void run() { HandheldDeployment(state.folder(), requests).Run(); }
    // Empties the install queues of the two users these tests create, so that whatever is queued
    // later comes from the next run.
    void clearQueues()
    {
        for (const char *user : {"Carlos", "Josiane"})
            QDir(state.desktopHome() + "/" + user + "/Install").removeRecursively();
    }
    int conduitRefreshes() const
    {
        return QSettings(state.desktopHome() + "/conduits.ini", QSettings::IniFormat).value("Refreshes").toInt();
    }
    QString conduitLine() const { return state.folder() + "libOrvVoda.so"; }
    bool conduitListed() const
    {
        // Held in a variable because begin and end must come from the same list. The conduit's
        // path is the second tab-separated field of a line.
        const QStringList lines = state.conduits();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString &line) { return line.section('\t', 1, 1) == conduitLine(); });
    }
};

// The reference case: HotSync is installed with two users and the program folder is empty.
TEST_F(Deployment, FirstStartInAnEmptyFolderWritesQueuesAndRegistersEverything)
{
    state.installHotSync({"Carlos", "Josiane"});
    run();

    EXPECT_EQ(QDir(state.folder()).entryList(QDir::Files, QDir::Name),
              (QStringList{"NSBRuntime.prc", "NSBSystemLib.prc", "Protocolo.prc", "Skrivo", "Tolvex", "libOrvVoda.so",
                           "libinstaide.so"}));   // a missing updater stays missing
    EXPECT_EQ(mode(state.file("Tolvex")), 0755u);
    EXPECT_EQ(mode(state.file("Skrivo")), 0755u);
    EXPECT_EQ(mode(state.file("Protocolo.prc")), 0644u);
    // Compared with the carried copy, not just checked for presence, so a truncated file would
    // fail.
    EXPECT_EQ(content(state.file("Protocolo.prc")), content(carried.path("PRCFILE/PROTOCOLOPRC")));

    // Tolvex came first, so the handheld files reached every user's queue.
    EXPECT_EQ(state.queued("Carlos"), handheldFiles);
    EXPECT_EQ(state.queued("Josiane"), handheldFiles);

    // The conduit is registered with the HotSync Manager, and the program knows it.
    EXPECT_TRUE(conduitListed()) << state.conduits().join('\n').toStdString();
    // Three separate records: this one says the conduit was registered, the two parameters below
    // say which versions were written.
    EXPECT_EQ(state.serversValue("ORVPALM.DLL"), "1");
    EXPECT_EQ(main->GetParam("V_PROTPRC"), "03");
    EXPECT_EQ(main->GetParam("V_PALMDLL"), "05");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// Four more starts after the first one, each checking what must not be repeated or, at the end,
// what must.
TEST_F(Deployment, LaterStartsLeaveCurrentFilesAlone)
{
    state.installHotSync({"Carlos"});
    run();
    clearQueues();
    const QDateTime written = QFileInfo(state.file("Protocolo.prc")).lastModified();
    const int refreshes = conduitRefreshes();
    // Makes sure that a rewritten file would get a different modification time.
    QThread::msleep(20);

    run();
    EXPECT_TRUE(state.queued("Carlos").isEmpty());
    EXPECT_EQ(QFileInfo(state.file("Protocolo.prc")).lastModified(), written);
    EXPECT_EQ(conduitRefreshes(), refreshes);   // not registered again

    // Registered by this program once, unregistered by other means: not registered again
    // while the stamp stays.
    state.runTool("hotsync", {"unregister", state.file("libOrvVoda.so")});
    run();
    // The server value from the first start outweighs the actual conduit list, so the conduit
    // stays unregistered.
    EXPECT_FALSE(conduitListed());

    // A deleted file is written again at the next start.
    QFile::remove(state.file("NSBRuntime.prc"));
    run();
    // The other two handheld files are still in place and are not queued again.
    EXPECT_EQ(state.queued("Carlos"), QStringList{"NSBRuntime.prc"});
}

// Two reasons to write the application again: the file is missing although its stamp is current,
// or the stamp is older although the file is there.
TEST_F(Deployment, AStampThatDiffersWritesTheFileAgain)
{
    state.installHotSync({"Carlos"});
    run();
    clearQueues();

    // The handheld application's stamp is current but its file is gone.
    QFile::remove(state.file("Protocolo.prc"));
    run();
    EXPECT_EQ(state.queued("Carlos"), QStringList{"Protocolo.prc"});
    EXPECT_EQ(main->GetParam("V_PROTPRC"), "03");

    // An older application: written over and queued.
    clearQueues();
    writeFile(state.file("Protocolo.prc"), "old application");
    // Stamp 02 against the current 03 marks the file as outdated. The run has to bring both the
    // content and the stamp up to date.
    main->SetParam("V_PROTPRC", "02");
    run();
    EXPECT_EQ(content(state.file("Protocolo.prc")), content(carried.path("PRCFILE/PROTOCOLOPRC")));
    EXPECT_EQ(state.queued("Carlos"), QStringList{"Protocolo.prc"});
    EXPECT_EQ(main->GetParam("V_PROTPRC"), "03");
}

// The folder already holds a conduit and, under the name with one underscore, another one moved
// aside earlier.
TEST_F(Deployment, AnOlderConduitIsMovedAsideAndTheNewOneRegistered)
{
    state.installHotSync({"Carlos"});
    writeFile(state.file("libOrvVoda.so"), "conduit 04");
    writeFile(state.file("libOrvVoda.so_"), "conduit 03");
    main->SetParam("V_PALMDLL", "04");
    run();
    EXPECT_FALSE(QFile::exists(state.file("libOrvVoda.so_")));
    // The outgoing conduit 04 ends up under two underscores, while the leftover 03 with one
    // underscore is gone.
    EXPECT_EQ(content(state.file("libOrvVoda.so__")), "conduit 04");
    EXPECT_EQ(content(state.file("libOrvVoda.so")), content(carried.path("DLLFILE/ORVPALMDLL")));
    EXPECT_TRUE(conduitListed());
    EXPECT_EQ(main->GetParam("V_PALMDLL"), "05");
}

TEST_F(Deployment, UnregisteringFirstShowsItsOutcomeOnlyAfterARegistrationOfOurs)
{
    state.installHotSync({"Carlos"});
    // A fresh installation: there is nothing to unregister, and that failure is not shown.
    const QString first = standardOutputOf([this] { run(); });
    // The attempt is made on a fresh folder too, but its failure must not reach the user.
    EXPECT_FALSE(first.contains("DllUnregisterServer")) << first.toStdString();
    EXPECT_TRUE(conduitListed());

    // A newer conduit in place of the one registered here: regsvr32 tells how the old one went.
    main->SetParam("V_PALMDLL", "04");
    const QString replaced = standardOutputOf([this] { run(); });
    // The old conduit was registered by the first run, so this time the outcome of unregistering
    // is printed.
    EXPECT_TRUE(replaced.contains("DllUnregisterServer em " + conduitLine() + " teve êxito."))
        << replaced.toStdString();
    EXPECT_TRUE(conduitListed());
}

TEST_F(Deployment, AFailedRegistrationIsToldAndTriedAgainAtTheNextStart)
{
    state.installHotSync({"Carlos"});
    // Set before the run and used up by it, so the second start meets a Conduit Manager that
    // accepts.
    orv::zaza::FaultInjection::failOnce("CmInstallCreator", -1002);   // the Conduit Manager refuses once

    run();
    EXPECT_EQ(messages(), QStringList{"Orv Protocolo: Não foi possível registrar " + state.file("libOrvVoda.so")});
    // Writing the file and registering it are recorded separately. The version stamp is already 05
    // here, and the missing 1 in this value is what tells the next start to try again.
    EXPECT_NE(state.serversValue("ORVPALM.DLL"), "1");
    EXPECT_EQ(main->GetParam("V_PALMDLL"), "05");
    EXPECT_FALSE(conduitListed());

    run();
    EXPECT_TRUE(conduitListed());
    EXPECT_EQ(state.serversValue("ORVPALM.DLL"), "1");
}

TEST_F(Deployment, TheUpdaterIsReplacedOnlyWhenOlderThan1009)
{
    struct Case { const char *installed; bool replaced; };
    const Case cases[] = {{"1.0.0.8", true}, {"", true}, {"1.0.0.9", false}, {"1.0.0.10", false}, {"1.0.1.0", false}};
    for (const Case &c : cases) {
        // Clears the result of the previous case, since QFile::copy refuses to overwrite.
        QFile::remove(state.file("Auto"));
        ASSERT_TRUE(QFile::copy(stampedProgram(c.installed), state.file("Auto")));
        run();
        EXPECT_EQ(ReadFileVersion(state.file("Auto")), c.replaced ? "1.0.0.9" : (*c.installed ? c.installed : "1.0.0.0"))
            << c.installed;
    }
    // Without the HotSync Manager nothing else was written.
    EXPECT_EQ(QDir(state.folder()).entryList(QDir::Files), QStringList{"Auto"});
}

// Runs on a folder of its own for each case, so files of one case cannot pass for the result of
// another. The database is shared, but the first two cases deploy nothing.
TEST_F(Deployment, NothingHandheldWithoutTheHotSyncManagerOrWithTheModuleOff)
{
    struct Case { bool hotSync; const char *modulo; bool deployed; };
    const Case cases[] = {
        {false, nullptr, false},
        {true, "DESATIVADO", false},
        {true, "desativado", true},   // the switch is read as written, case and all
    };
    for (const Case &c : cases) {
        ProgramFolder fresh;
        if (c.hotSync)
            fresh.installHotSync({"Carlos"});
        // A null entry leaves the folder without an ini file from this test.
        if (c.modulo) {
            // The file closes at the end of this block, so its text is on disk before the
            // deployment reads it.
            QFile ini(fresh.file("connection.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QByteArray("[VODA]\r\nMODULO=") + c.modulo + "\r\n");
        }
        HandheldDeployment(fresh.folder(), requests).Run();
        EXPECT_EQ(QFile::exists(fresh.file("Tolvex")), c.deployed) << c.hotSync << " " << (c.modulo ? c.modulo : "");
        EXPECT_EQ(QFile::exists(fresh.file("Protocolo.prc")), c.deployed);
        EXPECT_EQ(fresh.serversValue("ORVPALM.DLL") == "1", c.deployed);
    }
}

// One deployment object serves three calls while the folder fills up: tools missing, one handheld
// file missing, everything there. Each call adds one message, hence the indexes 0, 1 and 2.
TEST_F(Deployment, TheMenuCommandQueuesWhatExistsAndSaysWhatIsMissing)
{
    state.runTool("hotsync", {"adduser", "Carlos"});   // users, but no HotSync Manager recorded
    HandheldDeployment deployment(state.folder(), requests);

    deployment.QueueHandheldInstall();
    EXPECT_EQ(messages().value(0), "Instalação: Não foi possível enviar a instalação: os arquivos Tolvex e "
                                   "libinstaide.so não foram encontrados na pasta do programa (" + state.folder() + ").");

    // NSBSystemLib.prc is left out on purpose, to get the message about a partial installation.
    const std::pair<const char *, const char *> present[] = {{"EXEFILE/TOLVEXEXE", "Tolvex"},
                                                             {"DLLFILE/INSTAIDEDLL", "libinstaide.so"},
                                                             {"PRCFILE/PROTOCOLOPRC", "Protocolo.prc"},
                                                             {"PRCFILE/NSBRUNTIMEPRC", "NSBRuntime.prc"}};
    for (const auto &[resource, file] : present)
        ASSERT_TRUE(EmbeddedFile::Save(carried.path(resource), state.file(file), true)) << file;
    deployment.QueueHandheldInstall();
    EXPECT_EQ(state.queued("Carlos"), (QStringList{"NSBRuntime.prc", "Protocolo.prc"}));
    EXPECT_EQ(messages().value(1), "Instalação: Os arquivos abaixo não foram encontrados na pasta do programa ("
                                       + state.folder() + ") e não foram enviados:\nNSBSystemLib.prc\n\n"
                                       "Os demais arquivos serão enviados para o palm na próxima sincronização.");

    ASSERT_TRUE(QFile::copy(carried.path("PRCFILE/NSBSYSTEMLIBPRC"), state.file("NSBSystemLib.prc")));
    deployment.QueueHandheldInstall();
    // Two of the files were queued by the previous call already, and they must not appear twice.
    EXPECT_EQ(state.queued("Carlos"), handheldFiles);
    EXPECT_EQ(messages().value(2), "Instalação: Instalação realizada com sucesso.\nOs arquivos serão enviados para o "
                                   "palm na próxima sincronização.");
    EXPECT_EQ(presenter->requests().value(2).icon, orv::MessageIcon::Information);
}

} // namespace
