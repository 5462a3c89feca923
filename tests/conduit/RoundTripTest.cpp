// The conduit as it runs for real: libOrvVoda.so registered by regsvr32, loaded by the
// hotsync program, the courier working on the handheld with the handheld tool, and the
// database held open meanwhile by the test, as the desktop program holds it.

#include "tests/conduit/ConduitSandbox.h"

#include "platform/process/ProcessIdentity.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "platform/zaza-desktop/scripting/ScriptedAnswers.h"
#include "tests/support/desktop-guard/StandInDesktop.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QSettings>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <csignal>

using orv::test::ConduitSandbox;
using orv::test::ProgramRun;

namespace {

const QString kConduit = QStringLiteral("Protocolo Zaza - Orv Solutions (vk37)");

QStringList lines(const QString &text) { return text.split(u'\n', Qt::SkipEmptyParts); }

QStringList fileLines(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? lines(QString::fromUtf8(file.readAll())) : QStringList();
}

class RoundTrip : public testing::Test
{
protected:
    void SetUp() override
    {
        sandbox.database();   // open, as the desktop program keeps it
        const ProgramRun registration = sandbox.run(QStringLiteral("regsvr32"), {QStringLiteral("/s"), sandbox.library()});
        ASSERT_EQ(registration.exitCode, 0) << registration.out.toStdString();
    }

    ProgramRun hotsync(const QStringList &arguments) { return sandbox.run(QStringLiteral("hotsync"), arguments); }
    ProgramRun handheld(const QStringList &arguments) { return sandbox.run(QStringLiteral("handheld"), arguments); }
    void answer(const QString &window, const QString &text)
    {
        qputenv("ZAZA_DESKTOP_ANSWERS", QFile::encodeName(sandbox.answersFile()));
        orv::zaza::ScriptedAnswers::add(window, text);
    }

    ConduitSandbox sandbox;
};

} // namespace

TEST_F(RoundTrip, LoadSignAndTakeBack)
{
    ASSERT_EQ(handheld({"create", "Carlos", "PORTADOR", "vk37"}).exitCode, 0);
    ASSERT_EQ(handheld({"add", "Carlos", "PORTADOR", "3", "", ""}).exitCode, 0);
    const ProgramRun load = hotsync({"sync", "Carlos"});
    EXPECT_EQ(load.exitCode, 0) << load.out.toStdString();
    EXPECT_TRUE(lines(load.out).contains(kConduit + QStringLiteral(": 0")));
    EXPECT_TRUE(lines(load.out).contains(QStringLiteral("  Protocolo: 2 Enviado para Zaza.")));   // the progress shown
    const QStringList loaded = lines(handheld({"list", "Carlos", "PROTOCOLO"}).out);
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_TRUE(loaded[0].startsWith(QStringLiteral("1\t2\t")));
    EXPECT_TRUE(loaded[1].startsWith(QStringLiteral("2\t3\t")));

    // The courier signs protocol 2 and leaves 3; meanwhile the office gives him protocol 8.
    ASSERT_EQ(handheld({"sign", "Carlos", "PROTOCOLO", "2", "12/03/2024", "10:11:12"}).exitCode, 0);
    sandbox.execute({QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = 3 where ID = 8")});
    const ProgramRun back = hotsync({"sync", "Carlos"});
    EXPECT_EQ(back.exitCode, 0) << back.out.toStdString();

    EXPECT_EQ(sandbox.rows(QStringLiteral("select ID, STATUS, VODA_DATA_ASSINATURA, ARQUIVADOPOR from PROTOCOLODIGI "
                                          "where ANEXO_PROTODIGI is not null")),
              (QList<QVariantList>{{2, 2, QDate(2024, 3, 12), 3}}));
    EXPECT_EQ(sandbox.value(QStringLiteral("select A.FILENAME || '.' || A.EXTENSION from ANEXO_PROTODIGI A "
                                           "join PROTOCOLODIGI P on P.ANEXO_PROTODIGI = A.ID where P.ID = 2")),
              QStringLiteral("2_autentico.bmp"));
    EXPECT_EQ(sandbox.rows(QStringLiteral("select PROTOCOLODIGIID, ACAO from PROTOCOLODIGI_VODA where ID > 2 "
                                          "order by ID")),
              (QList<QVariantList>{{2, 1}, {3, 1}, {3, 3}, {3, 1}, {8, 1}}));
    QStringList ids;
    for (const QString &line : lines(handheld({"list", "Carlos", "PROTOCOLO"}).out))
        ids << line.section(u'\t', 1, 1);
    EXPECT_EQ(ids, (QStringList{"3", "8"}));
    const QString folder = sandbox.workFolders().last();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/2_autentico.bmp")));
    EXPECT_EQ(fileLines(sandbox.shellFile()), QStringList{QStringLiteral("open\t") + folder + QStringLiteral("/retorno.bmp\t")});
}

TEST_F(RoundTrip, SeveralHotSyncsInOneProcess)
{
    sandbox.putCourier(QStringLiteral("3"));
    // The first one fails as the courier's protocols go out (the second record written);
    // the others must not suffer.
    orv::zaza::FaultInjection::plant(QStringLiteral("SyncWriteRec"), QStringLiteral("16404 2"));
    answer(QStringLiteral("message"), QStringLiteral("ok"));
    const ProgramRun run = hotsync({"sync", "Carlos", "--times", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_EQ(lines(run.out).filter(kConduit + QStringLiteral(": 0")).size(), 3);

    const QStringList folders = sandbox.workFolders();
    ASSERT_EQ(folders.size(), 3);   // never shared, however fast they follow each other
    const QStringList first = ConduitSandbox::logOf(folders[0]);
    const QStringList third = ConduitSandbox::logOf(folders[2]);
    EXPECT_EQ(third.mid(0, first.size()), first);
    EXPECT_TRUE(first.last().startsWith(QStringLiteral("Erro durante sincronização. Mensagem original: Error 16404 :")));
    EXPECT_EQ(third.last(), QStringLiteral(" "));
    EXPECT_EQ(sandbox.records(QStringLiteral("PROTOCOLO")).size(), 2);
    // The failure's message box was shown once, with its caption.
    const QStringList asked = fileLines(orv::zaza::ScriptedAnswers::requestsFile());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("message\tATENÇÃO - ERRO NA SINCRONIZAÇÃO: Uma falha ocorreu")));
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("\tok")));
}

TEST_F(RoundTrip, TheOperatorChoosesTheCourier)
{
    sandbox.putCourier(QStringLiteral("3"), QStringLiteral("S"));
    answer(QStringLiteral("SelPortador"), QStringLiteral("5"));   // the fifth line: Marcos Teixeira
    EXPECT_EQ(hotsync({"sync", "Carlos"}).exitCode, 0);
    EXPECT_EQ(sandbox.records(QStringLiteral("PORTADOR")), (QList<QStringList>{{"5", "Marcos Teixeira", ""}}));
    EXPECT_EQ(fileLines(orv::zaza::ScriptedAnswers::requestsFile()),
              QStringList{QStringLiteral("SelPortador\tAdministrador Sistema | Renata Carvalho | Carlos Nascimento | "
                                         "Josiane Ribeiro | Marcos Teixeira\t5")});
}

TEST_F(RoundTrip, AWindowWithoutAnAnswerFailsInsteadOfWaiting)
{
    QFile::remove(sandbox.desktop() + QStringLiteral("Skrivo"));
    qputenv("ZAZA_DESKTOP_ANSWERS", QFile::encodeName(sandbox.answersFile()));
    const ProgramRun run = hotsync({"sync", "Carlos"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(lines(run.out).contains(kConduit + QStringLiteral(": -1")));
    const QStringList asked = fileLines(orv::zaza::ScriptedAnswers::requestsFile());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Não existe a ferramenta Skrivo para capturar assinaturas")));
    EXPECT_TRUE(asked[0].endsWith(u'\t'));   // no answer
    EXPECT_EQ(sandbox.lastLog().last(), QStringLiteral("Erro durante sincronização. Mensagem original: "
                                                       "Não existe a ferramenta Skrivo para capturar assinaturas"));
}

// Nobody at the desktop: the HotSync Manager draws offscreen and no answer file is given.
// A message takes its default button and goes to the HotSync log and the error output; a
// dialog is logged and counts as cancelled. Neither waits.
TEST_F(RoundTrip, WithNobodyToAnswerWindowsAreLoggedAndTheHotSyncGoesOn)
{
    QFile::remove(sandbox.desktop() + QStringLiteral("Skrivo"));
    const QStringList nobody{QStringLiteral("ZAZA_DESKTOP_ANSWERS="), QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    const ProgramRun run = sandbox.run(QStringLiteral("hotsync"), {"sync", "Carlos"}, nobody);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(lines(run.out).contains(kConduit + QStringLiteral(": 0")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("ATENÇÃO - ERRO NA SINCRONIZAÇÃO: Uma falha ocorreu durante a sincronização:\n"
                                                "Não existe a ferramenta Skrivo para capturar assinaturas\n")))
        << run.err.toStdString();

    const ProgramRun configure = sandbox.run(QStringLiteral("hotsync"), {"configure", "Carlos", "2"}, nobody);
    EXPECT_EQ(configure.exitCode, 0) << configure.err.toStdString();
    EXPECT_EQ(lines(configure.out).size(), 1);

    const QStringList log = fileLines(sandbox.home() + QStringLiteral("/Carlos/HotSync.log"));
    EXPECT_TRUE(log.contains(QStringLiteral("-1\tATENÇÃO - ERRO NA SINCRONIZAÇÃO")));
    EXPECT_TRUE(log.contains(QStringLiteral("-1\tNão existe a ferramenta Skrivo para capturar assinaturas")));
    EXPECT_EQ(log.filter(QStringLiteral("Sem janela para mostrar: HotSync Action for")).size(), 1);
}

// The summary handed to the desktop's viewer: a HotSync waits a while for the desktop to
// start one or give up, never for the viewer to close, and never cuts the desktop short. What
// came of it is said once, in Portuguese with the picture's path, where the dispatcher reads
// the sync (the HotSync's display, its log and the sync's log.txt): nothing when a viewer
// started, why not when the desktop gave up, and that the picture was handed over when the
// desktop had not answered by the end of the wait (a loaded machine took 6 to 10 s). What
// xdg-open said stays off the HotSync's error output.
TEST_F(RoundTrip, TheSummaryIsShownOrWhyNotIsSaidWithTheSync)
{
    enum class Said { Nothing, NotShown, HandedOver };
    const struct
    {
        const char *what;
        QByteArray desktop;   // xdg-open's stand-in; it writes "answered" as it ends
        Said said;
    } cases[] = {
        {"no viewer",
         "for b in www-browser links2 elinks links lynx w3m; do echo \"$0: 882: $b: not found\" >&2; done\n"
         "echo \"xdg-open: no method available for opening '$1'\" >&2\n"
         "echo \"$1\" > \"${0%/*}/answered\"; exit 3",
         Said::NotShown},
        // xdg-open lives as long as the viewer it started (a minute); the viewer notes its pid.
        {"a viewer that stays open", "/bin/sleep 60 & echo $! > \"${0%/*}/viewer\"\nwait\necho \"$1\" > \"${0%/*}/answered\"",
         Said::HandedOver},
        {"a viewer started at once", "echo \"$1\" > \"${0%/*}/answered\"", Said::Nothing},
        {"a viewer started after 5 s", "/bin/sleep 5\necho \"$1\" > \"${0%/*}/answered\"", Said::HandedOver},
        {"no viewer, found after 5 s",
         "/bin/sleep 5\necho \"xdg-open: no method available for opening '$1'\" >&2\n"
         "echo \"$1\" > \"${0%/*}/answered\"; exit 3",
         Said::HandedOver},
    };
    int protocol = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const orv::test::StandInDesktop desktop(c.desktop);
        ++protocol;
        sandbox.putCourier(QStringLiteral("3"));
        sandbox.putProtocols({orv::test::protocolRecord(protocol)});
        sandbox.sign(1);
        QElapsedTimer clock;
        clock.start();
        const ProgramRun run = sandbox.run(QStringLiteral("hotsync"), {"sync", "Carlos"},
                                           {QStringLiteral("ZAZA_DESKTOP_SHELL="), "PATH=" + QFile::decodeName(desktop.pathFirst())});
        const qint64 took = clock.elapsed();
        const QByteArray viewerPid = desktop.read(QStringLiteral("viewer"));
        if (!viewerPid.isEmpty()) {
            const auto viewer = orv::ProcessIdentity::of(viewerPid.toLongLong());
            EXPECT_TRUE(viewer) << "the viewer ended with the HotSync";
            if (viewer)
                ::kill(pid_t(viewer->pid), SIGKILL);
        }
        // The desktop goes on to its own end, the HotSync over or not.
        EXPECT_TRUE(desktop.endsWithin(20000)) << "xdg-open's stand-in did not end within 20 s";
        const QString summary = sandbox.workFolders().last() + QStringLiteral("/retorno.bmp");
        EXPECT_EQ(desktop.read(QStringLiteral("answered")), summary.toLocal8Bit()) << "xdg-open was cut short";

        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(lines(run.out).contains(kConduit + QStringLiteral(": 0"))) << run.out.toStdString();
        EXPECT_TRUE(sandbox.archived(protocol));
        EXPECT_FALSE(run.err.contains(QStringLiteral("xdg-open"))) << run.err.toStdString();
        // Well short of the viewer's minute, however slow the machine makes the sync itself.
        EXPECT_LT(took, 30000) << "the HotSync waited for the viewer";

        QStringList said;
        if (c.said == Said::NotShown)
            said << QStringLiteral("Não foi possível exibir o resumo das assinaturas %1: "
                                   "Não há programa instalado para abrir esse tipo de arquivo ou endereço.")
                        .arg(summary);
        if (c.said == Said::HandedOver)
            said << QStringLiteral("O resumo das assinaturas foi entregue à área de trabalho para ser exibido "
                                   "(sem resposta até agora); o arquivo está em %1")
                        .arg(summary);
        EXPECT_EQ(lines(run.out).filter(QStringLiteral("resumo das assinaturas")),
                  said.isEmpty() ? QStringList() : QStringList{QStringLiteral("  ") + said[0]});
        EXPECT_EQ(sandbox.lastLog().filter(QStringLiteral("resumo das assinaturas")), said);
        QStringList hotSyncLog;   // "activity<TAB>text" lines, of this sync's picture
        for (const QString &line : fileLines(sandbox.home() + QStringLiteral("/Carlos/HotSync.log")).filter(summary))
            hotSyncLog << line.section(u'\t', 1);
        EXPECT_EQ(hotSyncLog, said);
    }
}

TEST_F(RoundTrip, ConfigurationThroughBothEntryPoints)
{
    answer(QStringLiteral("HotSyncAction"), QStringLiteral("ok 1 default"));
    ProgramRun run = hotsync({"configure", "Carlos", "2"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(lines(run.out), QStringList{kConduit + QStringLiteral(": 0 ação 3 preferência 1")});
    EXPECT_EQ(fileLines(orv::zaza::ScriptedAnswers::requestsFile()),
              QStringList{QStringLiteral("HotSyncAction\tHotSync Action for Protocolo Zaza - Orv Solutions 0 1 2* 3\tok 1 default")});

    answer(QStringLiteral("HotSyncAction"), QStringLiteral("cancel"));
    run = hotsync({"configure", "Carlos", "6", "--old"});
    EXPECT_EQ(lines(run.out), QStringList{kConduit + QStringLiteral(": 0 ação 6 preferência 2")});
    answer(QStringLiteral("HotSyncAction"), QStringLiteral("ok 0"));
    run = hotsync({"configure", "Carlos", "6", "--old"});
    EXPECT_EQ(lines(run.out), QStringList{kConduit + QStringLiteral(": 0 ação 0 preferência 2")});
}

TEST_F(RoundTrip, UnregistrationTakesTheConduitAndItsFolders)
{
    QDir().mkpath(sandbox.home() + QStringLiteral("/Carlos/Default"));
    const ProgramRun run = sandbox.run(QStringLiteral("regsvr32"), {QStringLiteral("/u"), QStringLiteral("/s"), sandbox.library()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(QDir(sandbox.home() + QStringLiteral("/Carlos/Default")).exists());
    EXPECT_TRUE(QDir(sandbox.home() + QStringLiteral("/Carlos/Handheld")).exists());
    EXPECT_FALSE(QSettings(sandbox.home() + QStringLiteral("/conduits.ini"), QSettings::IniFormat)
                     .childGroups().contains(QStringLiteral("vk37")));
    // Nothing left to unregister: regsvr32 reports the library's failure.
    EXPECT_EQ(sandbox.run(QStringLiteral("regsvr32"), {QStringLiteral("/u"), QStringLiteral("/s"), sandbox.library()}).exitCode, 5);
}
