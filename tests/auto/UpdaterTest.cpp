/*
 * Drives an Updater with no windows at all, against a test HTTP server and a sandbox folder
 * holding real program files, and then checks what is left on disk, which processes run and what
 * the user was told. The common path is to install old programs, serve a list and gzip-packed
 * files, open the updater and wait for checkEnded, then click the update button and wait for
 * passEnded. RecordingView stands in for both the main window and the log, so the calls the
 * updater makes on them can be read back as plain values. Files, service state and message boxes
 * belong to the sandbox, so a second Updater made in the same test meets what the first one left.
 */
#include "auto/Updater.h"
#include "tests/auto/AutoTestSupport.h"

#include "platform/servicemanager/ServiceControlManager.h"
#include "platform/toplevelwindows/TopLevelWindows.h"
#include "tests/support/HttpTestServer.h"

#include "platform/fileversion/FileVersion.h"
#include "platform/process/ProcessIdentity.h"
#include "platform/rtl/IniFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

using autotest::servedProgram;
using orv::test::HttpResponse;

namespace {

struct LogLine
{
    QString text;
    bool success;
};

// The main window and the log window as the logic drives them.
class RecordingView : public UpdaterView, public UpdateLog
{
public:
    // Copies the executable names out of the list and replaces the earlier ones, so offered tells
    // what the last list held, not the sum of all lists.
    void showUpdateList(const ProgramList &programs) override
    {
        ++listsShown;
        offered.clear();
        for (const auto &p : programs)
            offered << p->Executable;
    }
    void showCheckFailed() override { ++checksFailed; }
    void showProgress(int index) override { progress << index; }
    void setUpdateCaption(const QString &c) override { caption = c; }
    void setCheckEnabled(bool enabled) override { checkEnabled = enabled; }
    void showMainWindow() override { shown = true; }
    void closeMainWindow() override { closed = true; }
    // The view is its own log: lines and finished end up in the same object as the window state.
    // The counter lets a test show that a pass with a failed download never got as far as opening
    // a log.
    UpdateLog &openLog() override
    {
        ++logsOpened;
        return *this;
    }
    void addLine(const QString &text, bool success) override { lines.append({text, success}); }
    void setFinished() override { finished = true; }

    // Folds the success flag into the text, so that one list comparison covers wording, order and
    // outcome. A failed line "x" becomes "- x", a successful one "+ x".
    QStringList texts() const
    {
        QStringList t;
        for (const LogLine &l : lines)
            t << (l.success ? u"+ " : u"- ") + l.text;
        return t;
    }

    int listsShown = 0;
    int checksFailed = 0;
    QStringList offered;
    QList<int> progress;
    QString caption;
    // Starts as true, so finding it false proves that the updater disabled the check.
    bool checkEnabled = true;
    bool shown = false;
    bool closed = false;
    int logsOpened = 0;
    QList<LogLine> lines;
    bool finished = false;
};

// One entry of the served list. The path starts with a slash, as it is put straight after the
// server's address to form url1. The executable may be given with or without ".exe", while the
// file in the folder has no such ending.
struct Offer
{
    QString name;
    QString version;
    QString executable;
    QString path;   // on the server
};

class UpdaterTest : public ::testing::Test
{
protected:
    // Runs before the test body, so a test that needs another limit sets it again afterwards,
    // before the step it matters for.
    void SetUp() override
    {
        updater.setServerAddress(server.address());
        updater.setTransferTimeout(3000);
        updater.setStopTimeout(5000);
    }

    // Puts a program of a built version into the folder.
    void install(const QString &name, const QString &version)
    {
        // A failed ASSERT in a helper marks the test as failed but leaves just the helper: the
        // test body goes on after the call.
        ASSERT_TRUE(autotest::copyProgram(servedProgram(version, name), sandbox.path(name)));
    }

    // Sets the answer for the list's address, replacing an earlier one, so a test can change the
    // list between two checks. The texts go into the XML unescaped and must not hold characters
    // such as & or <. With no offers the document is still well formed, which the updater treats
    // differently from an empty reply.
    void serveList(const QList<Offer> &offers)
    {
        QByteArray xml = "<?xml version=\"1.0\"?>\n<autoupdate>\n";
        for (const Offer &o : offers) {
            xml += "<programa><nome>" + o.name.toUtf8() + "</nome><versao>" + o.version.toUtf8()
                + "</versao><executavel>" + o.executable.toUtf8() + "</executavel><url1>" + server.address().toUtf8()
                + o.path.toUtf8() + "</url1></programa>\n";
        }
        server.setResponse("/autoupdate/autoupdate.xml", {200, xml + "</autoupdate>\n", {}, HttpResponse::Delivery::Whole});
    }

    // Serves a built program gzip-packed.
    void serveProgram(const QByteArray &path, const QString &version, const QString &name,
                      HttpResponse::Delivery delivery = HttpResponse::Delivery::Whole)
    {
        server.setResponse(path, {200, autotest::gzip(autotest::readFile(servedProgram(version, name))), {}, delivery});
    }

    // A second updater on the same folder and server, for a test whose first one has already made
    // its pass or still has a list on screen. It does not get the shortened timeouts of SetUp; a
    // caller that depends on one must set it. The view has to outlive the updater returned.
    std::unique_ptr<Updater> another(RecordingView &v)
    {
        auto u = std::make_unique<Updater>(sandbox.folder(), v);
        u->setServerAddress(server.address());
        return u;
    }

    // The check a click runs (or the showing of the window, with open()), to its end.
    void check(Updater &u, const std::function<void()> &start)
    {
        bool ended = false;
        // Connected before start(), so that an end signalled while start() still runs is not
        // missed. The lambda writes to a local variable, which is why the connection is removed
        // again before returning.
        auto c = QObject::connect(&u, &Updater::checkEnded, [&] { ended = true; });
        start();
        // EXPECT and not ASSERT: after a timeout the function must still reach the disconnect
        // below.
        EXPECT_TRUE(autotest::runUntil([&] { return ended; }));
        QObject::disconnect(c);
    }
    void check() { check(updater, [this] { updater.BtnChecarClick(); }); }
    void open(Updater &u)
    {
        // Start comes first and takes the command line, here empty. It is the showing of the
        // window that sets off the check, so that is the step wrapped in check().
        u.Start({});
        check(u, [&u] { u.WindowShown(); });
    }

    void downloadAndInstall(Updater &u)
    {
        // Waits for the pass to end or for the window to close. The closing is read from the
        // fixture's own view, so an updater handed in here has to have been made with that view.
        bool ended = false;
        auto c = QObject::connect(&u, &Updater::passEnded, [&] { ended = true; });
        // The button's action follows its caption: during a transfer the same click cancels.
        // Without a list on offer the click below would not start a download, and the wait would
        // be for nothing.
        ASSERT_EQ(u.updateCaption(), u"Download agora");
        u.BtnUpdateClick();
        EXPECT_TRUE(autotest::runUntil([&] { return ended || view.closed; }, 20000));
        QObject::disconnect(c);
    }
    void downloadAndInstall() { downloadAndInstall(updater); }

    QString version(const QString &name) const
    {
        // A file whose version cannot be read gives "none", so a comparison fails with a readable
        // text instead of dereferencing an empty optional.
        const auto v = orv::FileVersion::read(sandbox.path(name));
        return v ? v->toString() : QStringLiteral("none");
    }

    // Returns the boxes of the whole test so far, oldest first, and checks on the way that each is
    // an error box. The list is not cleared between steps: after two failed checks it holds two
    // texts, and a test that loops has to compare with the count it started from.
    QStringList errorBoxes() const
    {
        QStringList texts;
        for (const auto &r : sandbox.messages->requests()) {
            EXPECT_EQ(r.caption, u"Error");
            EXPECT_EQ(r.icon, orv::MessageIcon::Error);
            texts << r.text;
        }
        return texts;
    }

    std::optional<orv::ServiceHandle> webServerService() const
    {
        // Opened anew on each call, so a state asked for after the pass does not come through a
        // handle made before it.
        return orv::ServiceControlManager::open()->openService(QStringLiteral("service_zelk"));
    }

    // The file the service's process runs from, once it runs.
    QString serviceExecutable() const
    {
        // The service's pid is read from its state file. A missing entry reads as an empty text,
        // which toLongLong turns into 0.
        orv::IniFile ini(sandbox.stateFolder() + u"/services/service_zelk.ini");
        const auto process = orv::ProcessIdentity::of(ini.readString(u"State", u"Pid", QString()).toLongLong());
        // An empty text means that no process was found, which the service test uses to make sure
        // that the old one really ran.
        return process ? process->executable() : QString();
    }

    // The order of these members matters: the updater's initializer uses the sandbox and the view,
    // so both must stand before it. Members are destroyed in reverse, so the updater goes first,
    // while its view and the server still exist.
    autotest::Sandbox sandbox;
    orv::test::HttpTestServer server;
    RecordingView view;
    Updater updater{sandbox.folder(), view};
};

// The box expected after a pass in which an entry was downloaded but could not be installed. It
// comes once for the pass, also when another entry succeeded. Failed downloads have texts of their
// own.
const QString InstallFailed = QStringLiteral(
    "Não foi possível atualizar sua versão.\nPara efetuar a atualização, não pode haver nenhum usuário conectado ao "
    "sistema.\n\nCheque novamente as atualizações e inicie o download.");

} // namespace

TEST_F(UpdaterTest, OffersOnlyNewerProgramsPresentInTheFolder)
{
    install(QStringLiteral("Zaza"), QStringLiteral("1.0.0.1"));
    install(QStringLiteral("Zelk"), QStringLiteral("1.0.0.2"));
    install(QStringLiteral("serv_zelk"), QStringLiteral("1.0.0.2"));
    serveList({{u"Protocolo"_qs, u"1.0.0.2"_qs, u"Zaza.exe"_qs, u"/z.gz"_qs},
               {u"Web"_qs, u"1.0.0.2"_qs, u"Zelk.exe"_qs, u"/w.gz"_qs},            // same
               {u"Serviço"_qs, u"1.0.0.1"_qs, u"serv_zelk.exe"_qs, u"/s.gz"_qs},   // older
               {u"Tolvex"_qs, u"9.0.0.0"_qs, u"Tolvex.exe"_qs, u"/t.gz"_qs},       // not installed here
               {u"Fora"_qs, u"9.0.0.0"_qs, u"../Zaza"_qs, u"/x.gz"_qs}});          // refused

    updater.Start({});
    EXPECT_FALSE(updater.startsHidden());
    // Showing the window already begins a check, and the click in check() follows without waiting
    // for it. The single request asserted below shows that the two do not become two downloads of
    // the list.
    updater.WindowShown();
    check();

    EXPECT_EQ(view.offered, QStringList{u"Zaza.exe"_qs});
    EXPECT_EQ(updater.programs().front()->ModuleName, u"Protocolo");
    EXPECT_EQ(view.caption, u"Download agora");
    EXPECT_FALSE(view.checkEnabled);
    EXPECT_TRUE(errorBoxes().isEmpty());

    // The request: a fresh address each time, the fixed headers, and no packing on the way.
    const auto requests = server.requests();
    // ASSERT, since the lines below index the first request.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(QRegularExpression(u"^/autoupdate/autoupdate\\.xml\\?date=\\d{14}$"_qs)
                    .match(QString::fromLatin1(requests[0].target)).hasMatch())
        << requests[0].target.toStdString();
    const QHash<QByteArray, QByteArray> expected = {
        {"accept", "text/html, */*"},
        {"cache-control", "no-cache"},
        {"connection", "Keep-Alive"},
        {"content-type", "application/x-www-form-urlencoded"},
        {"user-agent", "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; Maxthon)"},
        {"accept-encoding", "identity"},
    };
    // Looks up just the headers named above; others that the client sends do not fail the test.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(requests[0].headers.value(it.key()), it.value()) << it.key().toStdString();

    // Checking again with a list on screen asks nothing.
    updater.BtnChecarClick();
    // The click went straight to the method, past the disabled button, so it is the updater itself
    // that declines to check again.
    EXPECT_EQ(server.requests().size(), 1);
}

// An empty body with status 200 and a 404 are both failed checks, not "nothing newer". Each adds
// one box and one to checksFailed and leaves the check enabled, so the second half can retry on
// the same updater.
TEST_F(UpdaterTest, EmptyReplyAndFailingServer)
{
    install(QStringLiteral("Zaza"), QStringLiteral("1.0.0.1"));
    server.setResponse("/autoupdate/autoupdate.xml", {200, "", {}, HttpResponse::Delivery::Whole});
    open(updater);
    EXPECT_EQ(errorBoxes(), QStringList{u"Não foi possível obter informações sobre as atualizações.\nTente novamente em "
                                        u"10 minutos, se o problema continuar persistindo, entre em contato com o nosso "
                                        u"suporte."_qs});
    EXPECT_TRUE(view.offered.isEmpty());
    EXPECT_EQ(view.checksFailed, 1);
    EXPECT_EQ(view.caption, u"Fechar");
    EXPECT_TRUE(view.checkEnabled);

    // A 404: the server's answer in the box; nothing offered.
    server.setResponse("/autoupdate/autoupdate.xml", {404, "não há", {}, HttpResponse::Delivery::Whole});
    check();
    // The box of the first failure is still in the list, so the new one is at index 1.
    ASSERT_EQ(errorBoxes().size(), 2);
    EXPECT_EQ(errorBoxes()[1], "Não foi possível obter a lista de atualizações do servidor\n" + server.address()
                                   + "\nO servidor respondeu 404: arquivo não encontrado.");
    EXPECT_TRUE(updater.programs().empty());
    EXPECT_EQ(view.checksFailed, 2);
    EXPECT_TRUE(view.checkEnabled);
}

// The full path for a service: download, stop, replace, start. The service is started through the
// manager first, because the updater starts again just what it stopped itself.
TEST_F(UpdaterTest, ServiceIsStoppedReplacedAndRunsTheNewFile)
{
    install(QStringLiteral("serv_zelk"), QStringLiteral("1.0.0.1"));
    sandbox.defineWebServerService();
    ASSERT_TRUE(webServerService()->start());
    // Makes sure that a process runs from a known file before the pass; otherwise the checks at
    // the end could not tell a restart from a first start.
    const QString oldExecutable = serviceExecutable();
    ASSERT_FALSE(oldExecutable.isEmpty());
    serveList({{u"Servidor web"_qs, u"1.0.0.2"_qs, u"serv_zelk.exe"_qs, u"/serv_zelk.gz"_qs}});
    serveProgram("/serv_zelk.gz", u"1.0.0.2"_qs, u"serv_zelk"_qs);

    open(updater);
    downloadAndInstall();

    EXPECT_EQ(view.texts(), QStringList{u"+ [OK]<- Atualização realizada com sucesso do executável "_qs
                                        + sandbox.path(u"serv_zelk"_qs) + u"."});
    EXPECT_TRUE(view.finished);
    EXPECT_EQ(view.caption, u"Fechar");
    EXPECT_EQ(version(u"serv_zelk"_qs), u"1.0.0.2");
    // The backup must be gone after a success; a leftover would show up in the folder beside the
    // programs.
    EXPECT_FALSE(QFile::exists(sandbox.path(u"serv_zelk.bak"_qs)));
    EXPECT_EQ(errorBoxes(), QStringList());
    EXPECT_EQ(updater.programs().front()->Progress, 100);
    // Linux lets a running program's file be replaced: what counts is that the service
    // stopped and its new process runs the new file.
    EXPECT_EQ(webServerService()->queryState(), orv::ServiceState::Running);
    EXPECT_EQ(serviceExecutable(), sandbox.path(u"serv_zelk"_qs));
    // Compares the bytes as well as the version: the file in the folder must differ from the old
    // program that was installed.
    EXPECT_NE(autotest::readFile(sandbox.path(u"serv_zelk"_qs)), autotest::readFile(servedProgram(u"1.0.0.1"_qs, u"serv_zelk"_qs)));
}

// The faulty entry stands first, so the test also shows that an install that fails does not stop
// the next one. This differs from a failed download, which holds back the whole pass.
TEST_F(UpdaterTest, WrongVersionRollsBackAndTheServiceRunsAgain)
{
    install(QStringLiteral("serv_zelk"), QStringLiteral("1.0.0.1"));
    install(QStringLiteral("Zaza"), QStringLiteral("1.0.0.1"));
    sandbox.defineWebServerService();
    ASSERT_TRUE(webServerService()->start());
    // The list promises 1.0.0.3 but the file is 1.0.0.2; the second program is sound.
    serveList({{u"Servidor web"_qs, u"1.0.0.3"_qs, u"serv_zelk.exe"_qs, u"/serv_zelk.gz"_qs},
               {u"Protocolo"_qs, u"1.0.0.2"_qs, u"Zaza"_qs, u"/zaza.gz"_qs}});
    serveProgram("/serv_zelk.gz", u"1.0.0.2"_qs, u"serv_zelk"_qs);
    serveProgram("/zaza.gz", u"1.0.0.2"_qs, u"Zaza"_qs);

    open(updater);
    downloadAndInstall();

    EXPECT_EQ(view.texts(),
              (QStringList{u"- [ERRO]<- Não foi possível atualizar "_qs + sandbox.path(u"serv_zelk"_qs) + u".",
                           u"+ [OK]<- Atualização realizada com sucesso do executável "_qs + sandbox.path(u"Zaza"_qs) + u"."}));
    EXPECT_EQ(version(u"serv_zelk"_qs), u"1.0.0.1");
    EXPECT_EQ(version(u"Zaza"_qs), u"1.0.0.2");
    // The exact listing proves that neither a backup nor a downloaded file stays behind. It is
    // sorted here because QString compares by code unit, which puts "Zaza" before "serv_zelk",
    // whatever order the folder listing uses.
    QStringList files = QDir(sandbox.folder()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{u"Zaza"_qs, u"serv_zelk"_qs}));
    EXPECT_EQ(errorBoxes(), QStringList{InstallFailed});
    EXPECT_TRUE(view.checkEnabled);
    EXPECT_TRUE(view.finished);
    // The web server it stopped runs again, on its old file.
    EXPECT_EQ(webServerService()->queryState(), orv::ServiceState::Running);
    EXPECT_EQ(serviceExecutable(), sandbox.path(u"serv_zelk"_qs));

    // Checking again asks the server afresh.
    const auto before = server.requests().size();
    // Works on the same updater because the failed install enabled the check again.
    check();
    EXPECT_EQ(server.requests().size(), before + 1);
    EXPECT_EQ(view.offered, QStringList{u"serv_zelk.exe"_qs});
}

// Runs one pass for each way a transfer can fail, with a sound second program in the list. The
// folder, the server and the view are shared by all cases; the updater is new in each, so no list
// or progress carries over.
TEST_F(UpdaterTest, FailedDownloadsReplaceNothing)
{
    // A failed transfer names the program, its address and why, in the user's words.
    const QString refused = "Não foi possível baixar Servidor web do endereço\n" + server.address() + "/serv_zelk.gz\n";
    // For the cases with status 200 the body is left empty here and filled in by the loop with the
    // packed program. The error statuses are sent as written, even with an empty body. The message
    // is the end of the expected box text.
    const struct { const char *what; HttpResponse response; QString message; } cases[] = {
        {"404", {404, "não há", {}, HttpResponse::Delivery::Whole}, refused + "O servidor respondeu 404: arquivo não encontrado."},
        {"503", {503, "", {}, HttpResponse::Delivery::Whole}, refused + "O servidor respondeu 503: serviço indisponível."},
        {"418", {418, "", {}, HttpResponse::Delivery::Whole}, refused + "O servidor respondeu com o código 418."},
        {"cut short", {200, {}, {}, HttpResponse::Delivery::CutShort}, u"terminou antes do fim do arquivo."_qs},
        {"corrupt", {200, {}, {}, HttpResponse::Delivery::Whole}, u"está corrompido."_qs},
        {"stalled", {200, {}, {}, HttpResponse::Delivery::Stall}, refused + "O servidor parou de responder."},
    };
    install(QStringLiteral("Zaza"), QStringLiteral("1.0.0.1"));
    install(QStringLiteral("serv_zelk"), QStringLiteral("1.0.0.1"));
    // Packed once, outside the loop; each case that needs the file takes its own copy, so the
    // damage done for one does not reach the next.
    const QByteArray packed = autotest::gzip(autotest::readFile(servedProgram(u"1.0.0.2"_qs, u"serv_zelk"_qs)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        serveList({{u"Servidor web"_qs, u"1.0.0.2"_qs, u"serv_zelk"_qs, u"/serv_zelk.gz"_qs},
                   {u"Protocolo"_qs, u"1.0.0.2"_qs, u"Zaza"_qs, u"/zaza.gz"_qs}});
        serveProgram("/zaza.gz", u"1.0.0.2"_qs, u"Zaza"_qs);
        HttpResponse response = c.response;
        // The status has to be tested too: 503 and 418 also have empty bodies, and those must stay
        // empty.
        if (response.body.isEmpty() && response.status == 200) {
            response.body = packed;
            // XOR with 0xFF turns every bit of the middle byte, so it is sure to differ from the
            // original. The length stays the same, which makes this a complete transfer of bad
            // data, unlike the case that is cut short.
            if (QByteArray(c.what) == "corrupt")
                response.body[packed.size() / 2] = static_cast<char>(response.body[packed.size() / 2] ^ 0xFF);
        }
        server.setResponse("/serv_zelk.gz", response);

        // Boxes pile up over the cases, so the count is taken before the pass and one more is
        // expected after it.
        const auto boxes = sandbox.messages->requests().size();
        const auto fresh = another(view);
        // Keeps the stalled case short: the server holds its answer until this limit makes the
        // updater give up.
        fresh->setTransferTimeout(500);
        open(*fresh);
        downloadAndInstall(*fresh);

        const auto requests = sandbox.messages->requests();
        ASSERT_EQ(requests.size(), boxes + 1);
        EXPECT_TRUE(requests.last().text.endsWith(c.message)) << requests.last().text.toStdString();
        EXPECT_TRUE(requests.last().text.contains(u"Servidor web")) << requests.last().text.toStdString();
        // No entry of the pass is installed, the second one neither.
        EXPECT_EQ(version(u"serv_zelk"_qs), u"1.0.0.1");
        EXPECT_EQ(version(u"Zaza"_qs), u"1.0.0.1");
        // The view is shared and its counter is not reset, so 0 holds for all the cases run so
        // far.
        EXPECT_EQ(view.logsOpened, 0);
        EXPECT_FALSE(fresh->programs().front()->Downloaded);
        // Nothing suggests the failed entry arrived, even in part.
        EXPECT_EQ(fresh->programs().front()->Progress, 0);
        // The button offers the download again, so the user can retry without a new check.
        EXPECT_EQ(fresh->updateCaption(), u"Download agora");
    }
}

TEST_F(UpdaterTest, PackedOnTheWayStillArrivesAsStored)
{
    // A server that labels the gzip file as a packed transfer: nothing is unpacked on the way.
    install(QStringLiteral("Zaza"), QStringLiteral("1.0.0.1"));
    serveList({{u"Protocolo"_qs, u"1.0.0.2"_qs, u"Zaza"_qs, u"/zaza.gz"_qs}});
    // The body is the gzip file itself and the header claims that this is just a transfer coding.
    // If the client unpacked it on arrival, the updater's own unpacking would be handed a bare
    // program instead of a gzip file.
    server.setResponse("/zaza.gz", {200, autotest::gzip(autotest::readFile(servedProgram(u"1.0.0.2"_qs, u"Zaza"_qs))),
                                    {{"Content-Encoding", "gzip"}}, HttpResponse::Delivery::Whole});
    open(updater);
    downloadAndInstall();
    EXPECT_EQ(version(u"Zaza"_qs), u"1.0.0.2");
    EXPECT_TRUE(errorBoxes().isEmpty());
}

// Both the list and the program have to pass through the proxy, which counts what it forwards. The
// settings are written before the updater is opened, and the second updater reads the same file,
// as it works on the same folder.
TEST_F(UpdaterTest, ProxyWithBasicAuthenticationFromAutoIni)
{
    orv::test::HttpTestProxy proxy("usuario", "s3nha");
    orv::IniFile ini(updater.IniFileName());
    ini.writeString(u"PROXY", u"SERVIDOR", u"127.0.0.1"_qs);
    ini.writeInteger(u"PROXY", u"PORTA", proxy.port());
    ini.writeString(u"PROXY", u"USUARIO", u"usuario"_qs);
    ini.writeString(u"PROXY", u"SENHA", u"s3nha"_qs);
    ini.writeString(u"PROXY", u"AUTENTICACAO_BASICA", u"SIM"_qs);

    install(QStringLiteral("Zaza"), QStringLiteral("1.0.0.1"));
    serveList({{u"Protocolo"_qs, u"1.0.0.2"_qs, u"Zaza"_qs, u"/zaza.gz"_qs}});
    serveProgram("/zaza.gz", u"1.0.0.2"_qs, u"Zaza"_qs);
    open(updater);
    downloadAndInstall();
    EXPECT_EQ(version(u"Zaza"_qs), u"1.0.0.2");
    EXPECT_EQ(proxy.forwarded(), 2);   // the list and the program
    EXPECT_TRUE(errorBoxes().isEmpty());

    // Without "SIM" (exactly) no credentials go: the proxy refuses.
    ini.writeString(u"PROXY", u"AUTENTICACAO_BASICA", u"sim"_qs);
    open(*another(view));
    // The count stays at 2, since a refused request is not forwarded.
    EXPECT_EQ(proxy.forwarded(), 2);
    ASSERT_EQ(errorBoxes().size(), 1);
    EXPECT_TRUE(errorBoxes()[0].contains(u"proxy")) << errorBoxes()[0].toStdString();
}

// A program with a window is asked to quit, replaced, and started again from the new file. The old
// window's identity is kept in a copy, because looking it up after the pass would find the new
// process.
TEST_F(UpdaterTest, WindowProgramIsClosedReplacedAndOpenedAgain)
{
    install(QStringLiteral("Zelk"), QStringLiteral("1.0.0.1"));
    ASSERT_TRUE(orv::startDetachedProcess(sandbox.path(u"Zelk"_qs), {}, sandbox.folder()));
    // Starting a process returns before its window exists, so the test waits for it; the pass
    // would otherwise find nothing to close.
    ASSERT_TRUE(autotest::runUntil([] { return bool(orv::TopLevelWindows::findWindow(u"TfrmMain"_qs)); }));
    const auto old = *orv::TopLevelWindows::findWindow(u"TfrmMain"_qs);
    serveList({{u"Servidor web"_qs, u"1.0.0.2"_qs, u"Zelk.exe"_qs, u"/zelk.gz"_qs}});
    serveProgram("/zelk.gz", u"1.0.0.2"_qs, u"Zelk"_qs);

    open(updater);
    downloadAndInstall();

    EXPECT_FALSE(old.process.isAlive());   // left on the quit message
    EXPECT_EQ(version(u"Zelk"_qs), u"1.0.0.2");
    // The same wait for the new process: the pass may end before its window is up.
    ASSERT_TRUE(autotest::runUntil([] { return bool(orv::TopLevelWindows::findWindow(u"TfrmMain"_qs)); }));
    EXPECT_EQ(orv::TopLevelWindows::findWindow(u"TfrmMain"_qs)->process.executable(), sandbox.path(u"Zelk"_qs));
    EXPECT_EQ(errorBoxes(), QStringList());
}

// Two cases in which the file is replaced but no process is touched. The updater restarts what it
// stopped, so a program it left running is not opened twice, and a service that was already
// stopped remains so.
TEST_F(UpdaterTest, WebServerLeftAloneWhenItIsNotTheOneRunning)
{
    // "Zelk.exe" while the service is installed: neither the window nor the service stops.
    install(QStringLiteral("Zelk"), QStringLiteral("1.0.0.1"));
    install(QStringLiteral("serv_zelk"), QStringLiteral("1.0.0.1"));
    sandbox.defineWebServerService();
    ASSERT_TRUE(webServerService()->start());
    ASSERT_TRUE(orv::startDetachedProcess(sandbox.path(u"Zelk"_qs), {}, sandbox.folder()));
    ASSERT_TRUE(autotest::runUntil([] { return bool(orv::TopLevelWindows::findWindow(u"TfrmMain"_qs)); }));
    const auto window = *orv::TopLevelWindows::findWindow(u"TfrmMain"_qs);
    // Noted before the pass, to be compared with the service's executable afterwards.
    const QString service = serviceExecutable();
    serveList({{u"Servidor web"_qs, u"1.0.0.2"_qs, u"Zelk.exe"_qs, u"/zelk.gz"_qs}});
    serveProgram("/zelk.gz", u"1.0.0.2"_qs, u"Zelk"_qs);
    open(updater);
    downloadAndInstall();
    EXPECT_EQ(version(u"Zelk"_qs), u"1.0.0.2");
    EXPECT_TRUE(window.process.isAlive());
    EXPECT_EQ(serviceExecutable(), service);

    // "serv_zelk.exe" whose service is stopped: the stop fails, and it is not started after.
    ASSERT_TRUE(webServerService()->stop());
    // The stop is carried out in the background. Without this wait the updater could still meet a
    // running service, and the case would be another one.
    ASSERT_TRUE(autotest::runUntil([&] { return webServerService()->queryState() == orv::ServiceState::Stopped; }));
    serveList({{u"Serviço"_qs, u"1.0.0.2"_qs, u"serv_zelk.exe"_qs, u"/serv_zelk.gz"_qs}});
    serveProgram("/serv_zelk.gz", u"1.0.0.2"_qs, u"serv_zelk"_qs);
    // A new updater, because the first has finished its pass with the earlier list.
    const auto second = another(view);
    open(*second);
    downloadAndInstall(*second);
    EXPECT_EQ(version(u"serv_zelk"_qs), u"1.0.0.2");
    EXPECT_EQ(webServerService()->queryState(), orv::ServiceState::Stopped);
    EXPECT_EQ(errorBoxes(), QStringList());
}

TEST_F(UpdaterTest, ServiceThatDoesNotStopKeepsItsFile)
{
    install(QStringLiteral("serv_zelk"), QStringLiteral("1.0.0.1"));
    // The service's program ignores the stop control.
    auto scm = orv::ServiceControlManager::open();
    // An ignored signal stays ignored across exec, so sleep ignores TERM just as the shell does.
    // The exec also keeps the pid, so the one in the state file is that of sleep itself. The 30
    // seconds limit its life should the test end early.
    auto service = scm->createService(u"service_zelk"_qs, u"/bin/sh -c \"trap '' TERM; exec sleep 30\""_qs);
    ASSERT_TRUE(service);
    ASSERT_TRUE(service->start());
    serveList({{u"Servidor web"_qs, u"1.0.0.2"_qs, u"serv_zelk.exe"_qs, u"/serv_zelk.gz"_qs}});
    serveProgram("/serv_zelk.gz", u"1.0.0.2"_qs, u"serv_zelk"_qs);
    // The limit is in milliseconds and appears in the log in seconds: 1000 gives the "1 segundos"
    // expected below. It has to be set before the pass, which is where the stop is waited for.
    updater.setStopTimeout(1000);
    open(updater);
    downloadAndInstall();

    EXPECT_EQ(version(u"serv_zelk"_qs), u"1.0.0.1");
    // Two lines for one failed entry: the file that was not updated, then the reason.
    EXPECT_EQ(view.texts(), (QStringList{u"- [ERRO]<- Não foi possível atualizar "_qs + sandbox.path(u"serv_zelk"_qs) + u".",
                                         u"- [ERRO]<- serv_zelk não parou em 1 segundos; o arquivo não foi trocado."_qs}));
    EXPECT_EQ(errorBoxes(), QStringList{InstallFailed});
    // With the service still running the old file was left in place, and neither a download nor a
    // backup remains beside it.
    EXPECT_EQ(QDir(sandbox.folder()).entryList(QDir::Files), QStringList{u"serv_zelk"_qs});

    // The service is still running at this point. KILL cannot be ignored, unlike TERM, so it ends
    // here and not with its sleep.
    orv::IniFile ini(sandbox.stateFolder() + u"/services/service_zelk.ini");
    ::kill(static_cast<pid_t>(ini.readString(u"State", u"Pid", QString()).toLongLong()), SIGKILL);
}

// Two runs with a target on the command line. The first finds a newer version, installs it and
// starts the target; the second finds nothing newer and starts it without showing a window. Both
// end by closing.
TEST_F(UpdaterTest, SilentRunUpdatesItsTargetStartsItAndEnds)
{
    install(QStringLiteral("Zaza"), QStringLiteral("1.0.0.1"));
    install(QStringLiteral("serv_zelk"), QStringLiteral("1.0.0.1"));
    const QString started = sandbox.stateFolder() + u"/started.txt";
    // The updater passes its environment on to the program it starts, which reads from this
    // variable where to write its own path. It is set before Start and removed at the end, as it
    // belongs to the whole test process.
    qputenv("AUTO_STARTED_OUT", started.toLocal8Bit());
    serveList({{u"Protocolo"_qs, u"1.0.0.2"_qs, u"Zaza.exe"_qs, u"/zaza.gz"_qs},
               {u"Serviço"_qs, u"1.0.0.2"_qs, u"serv_zelk.exe"_qs, u"/serv_zelk.gz"_qs}});
    // Zaza's file is the one served here; the service's is left out, as a silent run must not ask
    // for a program that is not its target.
    serveProgram("/zaza.gz", u"1.0.0.2"_qs, u"Zaza"_qs);

    // "nada" names no file in the folder and is passed over; "Zaza" does and becomes the target.
    // No WindowShown is needed, as a silent run with a target begins by itself.
    updater.Start({u"nada"_qs, u"Zaza"_qs});
    EXPECT_TRUE(updater.silent());
    EXPECT_TRUE(updater.startsHidden());
    EXPECT_EQ(updater.targetExe(), u"Zaza");
    // Only the target is offered; the window shows and the download starts by itself.
    ASSERT_TRUE(autotest::runUntil([&] { return view.closed; }, 20000));
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.offered, QStringList{u"Zaza.exe"_qs});
    EXPECT_EQ(version(u"Zaza"_qs), u"1.0.0.2");
    EXPECT_FALSE(updater.securityTimerActive());
    // The file exists as soon as the program opens it, still empty. The newline is written last,
    // so waiting for it avoids reading half a path.
    ASSERT_TRUE(autotest::runUntil([&] { return autotest::readFile(started).endsWith('\n'); }));
    EXPECT_EQ(autotest::readFile(started).trimmed(), sandbox.path(u"Zaza"_qs).toLocal8Bit());

    // Nothing newer: the target is started at once.
    QFile::remove(started);
    // A view of its own: the fixture's one is already marked as closed and shown, and waiting on
    // it would end at once.
    RecordingView other;
    Updater again(sandbox.folder(), other);
    again.setServerAddress(server.address());
    again.Start({u"Zaza"_qs});
    ASSERT_TRUE(autotest::runUntil([&] { return other.closed; }));
    EXPECT_FALSE(other.shown);
    EXPECT_TRUE(autotest::runUntil([&] { return QFile::exists(started); }));
    qunsetenv("AUTO_STARTED_OUT");
}

// The safety timer from both sides: without a target it has nothing to start and leaves the window
// open; with one it starts the target even though the check failed.
TEST_F(UpdaterTest, SilentRunWithoutTargetAndTheSafetyTimer)
{
    install(QStringLiteral("Zaza"), QStringLiteral("1.0.0.1"));
    serveList({});
    // An argument that names no file: silent, but nothing is checked and the timer does nothing.
    updater.setSecurityInterval(50);
    updater.Start({u"inexistente"_qs});
    EXPECT_TRUE(updater.silent());
    EXPECT_FALSE(updater.startsHidden());
    updater.WindowShown();
    // The condition is never met, so this just lets events run for 300 ms, six times the timer's
    // 50. If the timer did anything, it would show below.
    autotest::runUntil([] { return false; }, 300);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(view.closed);

    // With a target and a failing server, the timer starts the target after all.
    server.setResponse("/autoupdate/autoupdate.xml", {500, "erro", {}, HttpResponse::Delivery::Whole});
    const QString started = sandbox.stateFolder() + u"/started.txt";
    qputenv("AUTO_STARTED_OUT", started.toLocal8Bit());
    RecordingView other;
    Updater timed(sandbox.folder(), other);
    timed.setServerAddress(server.address());
    // Long enough for the failed check to raise its box first: the box is counted after the
    // closing, and one is expected.
    timed.setSecurityInterval(500);
    timed.Start({u"Zaza"_qs});
    ASSERT_TRUE(autotest::runUntil([&] { return other.closed; }));
    EXPECT_EQ(errorBoxes().size(), 1);
    EXPECT_TRUE(autotest::runUntil([&] { return QFile::exists(started); }));
    qunsetenv("AUTO_STARTED_OUT");
}

// Clicks the button directly instead of using downloadAndInstall, which would wait for a pass that
// cannot end while the server stalls.
TEST_F(UpdaterTest, CancelStopsTheTransferAndInstallsNothing)
{
    install(QStringLiteral("Zaza"), QStringLiteral("1.0.0.1"));
    serveList({{u"Protocolo"_qs, u"1.0.0.2"_qs, u"Zaza"_qs, u"/zaza.gz"_qs}});
    serveProgram("/zaza.gz", u"1.0.0.2"_qs, u"Zaza"_qs, HttpResponse::Delivery::Stall);
    open(updater);
    updater.BtnUpdateClick();
    EXPECT_EQ(view.caption, u"Cancelar");
    // The server has the request and holds its answer.
    ASSERT_TRUE(autotest::runUntil([&] { return server.requests().size() == 2; }));
    // Two requests, the list and the program, have arrived; a little more time makes sure that the
    // cancel meets a transfer already under way.
    autotest::runUntil([] { return false; }, 200);
    // The same button as before: with the caption "Cancelar" the click ends the transfer and
    // closes the window.
    updater.BtnUpdateClick();
    EXPECT_TRUE(view.closed);
    // Gives a late reply or install time to do its harm before the folder is examined.
    autotest::runUntil([] { return false; }, 200);
    EXPECT_EQ(version(u"Zaza"_qs), u"1.0.0.1");
    EXPECT_EQ(view.logsOpened, 0);
    EXPECT_EQ(errorBoxes(), QStringList());
}

// The sandbox ends whatever runs from its folder: without a temporary folder of its own it
// would take the working folder for it and end what runs from there, so it refuses to run.
TEST(UpdaterSandbox, RefusesToRunWithoutATemporaryFolderOfItsOwn)
{
    // The temporary folder and the working folder are settings of the whole test process, so both
    // are noted here and put back before the checks.
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    const QString started = QDir::currentPath();
    const QTemporaryDir working;
    ASSERT_TRUE(autotest::copyProgram(QStringLiteral("/bin/sleep"), working.filePath(QStringLiteral("sleep"))));
    // A harmless program running from what will be the working folder. It ends by itself after 30
    // seconds if the test does not get to end it.
    const auto bystander = orv::startDetachedProcess(working.filePath(QStringLiteral("sleep")), {QStringLiteral("30")}, {});
    ASSERT_TRUE(bystander);
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    // A temporary folder cannot be made inside a file.
    QFile notAFolder(working.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    // Points the temporary folder at a plain file, so that creating a folder in it has to fail,
    // whatever rights the user has.
    qputenv("TMPDIR", QFile::encodeName(notAFolder.fileName()));
    bool refused = false;
    try {
        const autotest::Sandbox sandbox;
    } catch (const std::runtime_error &) {
        refused = true;
    }
    qputenv("TMPDIR", oldTemporary);
    QDir::setCurrent(started);
    EXPECT_TRUE(refused);
    // The refusal alone is not enough: the sandbox must also have left the running program in
    // peace while it failed.
    EXPECT_TRUE(bystander->isAlive()) << "the sandbox ended a program of the working folder";
    ::kill(pid_t(bystander->pid), SIGKILL);
}

TEST(UpdaterPercent, RoundsHalfToEvenAndNeverFailsWithoutALength)
{
    // Halves go to the even neighbour: 1 of 200 is 0.5 and gives 0, 3 of 200 is 1.5 and gives 2, 5
    // of 200 is 2.5 and gives 2. A total of 0 or -1, Qt's value for an unknown length, gives 0
    // without dividing. More than the total is held at 100.
    const struct { qint64 done, total; int percent; } cases[] = {
        {0, 200, 0}, {1, 200, 0}, {3, 200, 2}, {5, 200, 2}, {7, 200, 4}, {200, 200, 100},
        {1, 3, 33}, {2, 3, 67}, {10, 0, 0}, {10, -1, 0}, {300, 200, 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Updater::Percent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

// The pass ends but the run does not: the error box is shown, the window stays open and the target
// is not started yet. That is left to the timer, which must therefore still be active.
TEST_F(UpdaterTest, SilentRunWhoseInstallFailsWaitsForItsTimer)
{
    install(QStringLiteral("Zaza"), QStringLiteral("1.0.0.1"));
    serveList({{u"Protocolo"_qs, u"1.0.0.3"_qs, u"Zaza"_qs, u"/zaza.gz"_qs}});   // the file is 1.0.0.2
    serveProgram("/zaza.gz", u"1.0.0.2"_qs, u"Zaza"_qs);
    bool ended = false;
    QObject::connect(&updater, &Updater::passEnded, [&] { ended = true; });
    updater.Start({u"Zaza"_qs});
    ASSERT_TRUE(autotest::runUntil([&] { return ended; }));

    EXPECT_EQ(version(u"Zaza"_qs), u"1.0.0.1");
    EXPECT_EQ(errorBoxes(), QStringList{InstallFailed});
    EXPECT_TRUE(view.shown);
    EXPECT_FALSE(view.closed);
    EXPECT_TRUE(updater.securityTimerActive());   // it will start the target and end
}
