/*
 * Checks the update checker from the feed's answer to the start of the updater, with a local HTTP
 * server, a scripted presenter and an opener that records instead of starting anything. A test
 * sets the feed, calls CheckForUpdate and compares three traces: the boxes shown, the programs
 * opened and the requests received by the server. The terminate flag is the fourth result, set
 * when the user accepts. The presenter and opener are installed for the whole process, so the
 * fixture puts the earlier ones back at its end.
 */
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "app/update/CmAutoUpdateWarning.h"
#include "tests/app/common/RecordingOpener.h"
#include "tests/support/HttpTestServer.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "tests/app/common/StampedPrograms.h"

#include <gtest/gtest.h>

namespace {

using orv::test::HttpTestServer;

// Entries go in as they are, unescaped, which lets a test pass broken XML. An empty list gives a
// well-formed feed without programs.
QByteArray feed(const QList<QByteArray> &entries)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<programas>\n";
    for (const QByteArray &entry : entries)
        xml += "  " + entry + "\n";
    return xml + "</programas>\n";
}

// The feed answers at the path the program asks.
void answer(HttpTestServer &server, const QByteArray &reply, int status = 200)
{
    server.setResponse("/autoupdate/autoupdate.php", {status, reply, {}, orv::test::HttpResponse::Delivery::Whole});
}

// The values are taken as text, so a case can hold an empty version or a module that is no number.
QByteArray entry(const char *codigo, const char *versao, const char *executavel)
{
    return QByteArray("<programa><codigo>") + codigo + "</codigo><versao>" + versao + "</versao><executavel>"
           + executavel + "</executavel><url1>http://127.0.0.1/x.gz</url1></programa>";
}

// The program's folder holds Auto and this program, version 1.0.0.11.
class UpdateCheck : public testing::Test
{
protected:
    // install() hands back the object it replaces, which is kept for the destructor. The recorder
    // is built first, as the next initializer already passes it on.
    UpdateCheck()
        : opener(std::make_shared<RecordingOpener>())
        , oldOpener(orv::ShellOpener::install(opener))
        , presenter(std::make_shared<orv::ScriptedMessagePresenter>())
        , oldPresenter(orv::MessagePresenter::install(presenter))
    {
        // Auto is the updater to be started and Zaza the program whose version is compared; both
        // are stamped copies, so their versions are known.
        QFile::copy(stampedProgram("1.0.0.9"), folder.filePath("Auto"));
        QFile::copy(stampedProgram("1.0.0.11"), folder.filePath("Zaza"));
        // The slash at the end belongs to the value: the test of an accepted offer expects the
        // folder and "Auto" joined as "/Auto".
        checker.ProgramFolder = folder.path() + "/";
        checker.Address = server.address() + "/autoupdate/autoupdate.php?date=20240305140709";
        checker.ModuleId = 10;
        checker.TerminateFlag = &terminate;
    }
    ~UpdateCheck() override
    {
        orv::ShellOpener::install(oldOpener);
        orv::MessagePresenter::install(oldPresenter);
    }

    // Checks against the feed; the questions asked.
    QStringList check(const QByteArray &reply)
    {
        answer(server, reply);
        checker.CheckForUpdate();
        QStringList asked;
        // Lists everything the presenter has recorded so far, not just this check's boxes, so a
        // test with several checks needs a fresh presenter for each.
        for (const orv::MessageRequest &request : presenter->requests())
            asked << request.caption;
        return asked;
    }

    QTemporaryDir folder;
    HttpTestServer server;
    TCmAutoUpdateWarning checker;
    std::atomic_bool terminate = false;
    std::shared_ptr<RecordingOpener> opener;
    std::shared_ptr<orv::ShellOpener> oldOpener;
    std::shared_ptr<orv::ScriptedMessagePresenter> presenter;
    std::shared_ptr<orv::MessagePresenter> oldPresenter;
};

TEST_F(UpdateCheck, ANewerVersionIsOfferedAndAcceptedStartsTheUpdater)
{
    // Answers the first box, the only one with a choice; the second merely announces the closing.
    presenter->queueAnswer(orv::IdYes);
    EXPECT_EQ(check(feed({entry("10", "1.0.0.12", "Zaza.exe")})),
              (QStringList{"Aviso para atualização automática", "Aviso de encerramento de sistema"}));
    const QList<orv::MessageRequest> shown = presenter->requests();
    EXPECT_EQ(shown[0].text, "Uma nova versão (1.0.0.12) deste software está disponivel para download.\r"
                             "Deseja atualizar agora?");
    EXPECT_EQ(shown[0].buttons, orv::MessageButtons::YesNo);
    EXPECT_EQ(shown[0].icon, orv::MessageIcon::Question);
    EXPECT_EQ(shown[1].text, "O sistema será encerrado agora para atualização automática.");
    EXPECT_EQ(shown[1].icon, orv::MessageIcon::Warning);

    ASSERT_EQ(opener->requests.size(), 1);
    // The Windows shell verb that asks for administrator rights.
    EXPECT_EQ(opener->requests[0].verb, "runas");
    EXPECT_EQ(opener->requests[0].file, folder.path() + "/Auto");
    EXPECT_EQ(opener->requests[0].parameters, "");
    EXPECT_TRUE(terminate);

    // Asked by GET at the address given.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].target, "/autoupdate/autoupdate.php?date=20240305140709");
}

TEST_F(UpdateCheck, DecliningStartsNothing)
{
    presenter->queueAnswer(orv::IdNo);
    // One box only: the notice about closing belongs to an accepted offer.
    EXPECT_EQ(check(feed({entry("10", "1.0.0.12", "Zaza.exe")})), QStringList{"Aviso para atualização automática"});
    EXPECT_TRUE(opener->requests.isEmpty());
    EXPECT_FALSE(terminate);
}

TEST_F(UpdateCheck, OnlyTheFirstNewerEntryOfThisModuleForAFileOfTheFolder)
{
    struct Case { const char *name; QList<QByteArray> entries; const char *offered; };
    const Case cases[] = {
        {"equal version", {entry("10", "1.0.0.11", "Zaza.exe")}, nullptr},
        {"older version", {entry("10", "1.0.0.9", "Zaza.exe")}, nullptr},
        {"other module", {entry("1", "9.0.0.0", "Zaza.exe")}, nullptr},
        {"no module", {"<p><versao>9.0.0.0</versao><executavel>Zaza.exe</executavel></p>"}, nullptr},
        {"module not a number", {entry("dez", "9.0.0.0", "Zaza.exe")}, nullptr},
        {"no version", {entry("10", "", "Zaza.exe")}, nullptr},
        {"not in the folder", {entry("10", "9.0.0.0", "Outro.exe")}, nullptr},
        {"a folder", {entry("10", "9.0.0.0", "../Zaza.exe"), entry("10", "9.0.0.0", "sub/Zaza.exe")}, nullptr},
        {"a path", {entry("10", "9.0.0.0", "/usr/bin/Zaza"), entry("10", "9.0.0.0", "..")}, nullptr},
        {"first of two", {entry("10", "1.0.0.12", "Zaza.exe"), entry("10", "1.0.0.13", "Zaza.exe")}, "1.0.0.12"},
        {"after others", {entry("1", "9.0.0.0", "Zaza.exe"), entry("10", "1.0.0.11", "Zaza.exe"),
                          entry("10", "1.0.1.0", "Zaza")}, "1.0.1.0"},
        {"malformed", {entry("10", "1.0.0.12", "Zaza.exe"), "<programa>"}, nullptr},
    };
    for (const Case &c : cases) {
        // A new presenter for each case, so the boxes of earlier cases do not count in this one.
        presenter = std::make_shared<orv::ScriptedMessagePresenter>();
        orv::MessagePresenter::install(presenter);
        // Declining keeps each offer to a single box and leaves the updater alone.
        presenter->queueAnswer(orv::IdNo);
        const QStringList asked = check(feed(c.entries));
        EXPECT_EQ(asked.size(), c.offered ? 1 : 0) << c.name;
        if (c.offered && !asked.isEmpty()) {
            EXPECT_TRUE(presenter->requests()[0].text.contains(QString("(") + c.offered + ")")) << c.name;
        }
    }
}

TEST_F(UpdateCheck, PostsTheFormFieldsInOrder)
{
    checker.SetUsePost(true);
    checker.AddFormField("CNPJ", "08.417.526/0001-83");
    checker.AddFormField("ENVIADO", "nao");
    checker.AddFormField("MODULO", "VODA");
    // An empty feed is enough, as only the request matters here.
    check(feed({}));
    ASSERT_EQ(server.requests().size(), 1);
    const orv::test::HttpRequestRecord request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/autoupdate/autoupdate.php?date=20240305140709");
    // Only the start is compared, because the boundary's value is up to the sender.
    EXPECT_TRUE(request.headers.value("content-type").startsWith("multipart/form-data; boundary="));
    // A list of pairs and not a map, so a changed order of the fields fails too.
    EXPECT_EQ(orv::test::formFields(request),
              (QList<QPair<QByteArray, QByteArray>>{{"CNPJ", "08.417.526/0001-83"}, {"ENVIADO", "nao"}, {"MODULO", "VODA"}}));
}

TEST_F(UpdateCheck, SilentWithoutTheUpdaterOrAnAnswer)
{
    // With a newer version on offer, only the missing updater can be the reason for the silence.
    QFile::remove(folder.filePath("Auto"));
    EXPECT_TRUE(check(feed({entry("10", "1.0.0.12", "Zaza.exe")})).isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());   // not even asked

    // The updater is back, so from here on the answer is what is missing: first an empty body with
    // status 200, then a good feed with status 500, then no connection at all.
    QFile::copy(stampedProgram("1.0.0.9"), folder.filePath("Auto"));
    EXPECT_TRUE(check(QByteArray()).isEmpty());
    answer(server, feed({entry("10", "1.0.0.12", "Zaza.exe")}), 500);
    checker.CheckForUpdate();
    EXPECT_FALSE(checker.RequestSucceeded());
    checker.Address = "http://127.0.0.1:1/autoupdate/autoupdate.php";   // nobody listens there
    checker.CheckForUpdate();
    EXPECT_FALSE(checker.RequestSucceeded());
    // Covers all the checks of this test, since the presenter was never replaced.
    EXPECT_TRUE(presenter->requests().isEmpty());
}

} // namespace
