/*
 * Runs the main window as a user would, by triggering its menu items and its tool button, and
 * checks what can be seen from outside: menus, child windows, message boxes, pages asked for and
 * values recorded in the program folder's state. The tests take their window from the fixture's
 * showWindow, then read the messages and opened pages that the fixture's presenter and opener
 * collected. Child window classes go into the shared childWindowClasses() before the window that
 * needs them is made. Two tests put the real desktop opener in place of the recording one and let
 * a scripted xdg-open answer it, so they must process events while they wait.
 */
#include "CmLib/ui/forms/ClsCustomDialog.h"
#include "app/windows/AboutVoda.h"
#include "app/windows/ChildWindowClasses.h"
#include "app/windows/InfoUpdate.h"
#include "app/windows/MainMenu.h"
#include "app/windows/Opcoes.h"
#include "tests/app/common/StampedPrograms.h"
#include "tests/app/windows/WindowsFixture.h"
#include "tests/support/desktop-guard/StandInDesktop.h"

#include "CmLib/core/framework/ProgramLog.h"
#include "CmLib/ui/controls/CmMenu.h"
#include "CmLib/ui/controls/CmStatusBar.h"

#include <QtCore/QFile>
#include <QtGui/QScreen>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace {

// A child window standing for one the program's other parts bring.
class TfrmStandIn : public TClsCustomDialog
{
public:
    using TClsCustomDialog::TClsCustomDialog;
};

// The menu bar as the user sees it: each visible menu's title, then its visible items ("-" a
// separator).
QStringList menuBar(const TfrmMainMenu &window)
{
    // A window with a single menu of two items split by a separator gives one line, such as
    // "Protocolo: Definir Entrega... | - | &Sair". Texts keep their "&" shortcut marks.
    QStringList lines;
    for (QAction *menuAction : window.mnuMain->actions()) {
        // A hidden menu leaves no line at all, not an empty one, so the layout test notices if one
        // appears.
        if (!menuAction->isVisible())
            continue;
        QStringList items;
        for (QAction *item : menuAction->menu()->actions())
            if (item->isVisible())
                items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        lines << menuAction->text() + QStringLiteral(": ") + items.join(QStringLiteral(" | "));
    }
    return lines;
}

// Adds to the window fixture what the main window depends on besides it: the registered child
// window classes and the entry program's file.
class MainMenu : public WindowsTest
{
protected:
    // The registry is shared by the whole process. Emptied here, it cannot leave a class of one
    // test behind to enable a command in the next, where commands are expected to be disabled.
    ~MainMenu() override { childWindowClasses() = {}; }

    // QFile::copy does not overwrite, so a second version can be placed only after the first file
    // is removed. A failed copy ends this helper alone: the test that called it is marked failed
    // but goes on.
    void placeEntryProduct(const QString &version)
    {
        ASSERT_TRUE(QFile::copy(stampedProgram(version), state.file("Merindo")));
    }
};

TEST_F(MainMenu, MenusToolbarAndCaptionOfTheLayout)
{
    const auto window = showWindow<TfrmMainMenu>();
    // Only the part before the first " - " is compared, so whatever follows it in the caption is
    // free to change.
    EXPECT_EQ(window->Caption().section(" - ", 0, 0), "Protocolo Zaza");
    // "Módulos" stays hidden: the folder holds no sibling program.
    EXPECT_EQ(menuBar(*window),
              (QStringList{"Protocolo: Definir Entrega... | - | &Sair",
                           "Sincronização: Enviar instalação para Zaza na próxima sincronização",
                           "Ferramentas: Localização Portador... | - | Opções...",
                           "Ajuda: Suporte on-line... | Envie uma sugestão... | Contratar serviços adicionais... | - | "
                           "Home Page Orv Solutions... | - | Informações sobre atualizações... | - | Sobre..."}));
    EXPECT_FALSE(window->mniAtivarEmpresa->isVisible());

    // One button with its caption under its picture, then a separator.
    const QList<QAction *> tools = window->ToolBar1->actions();
    ASSERT_EQ(tools.size(), 2);
    // The action stands for a widget put in the toolbar, and this ties the first place to the very
    // button the other tests click.
    EXPECT_EQ(window->ToolBar1->widgetForAction(tools[0]), window->ToolButton1);
    EXPECT_TRUE(tools[1]->isSeparator());
    EXPECT_EQ(window->ToolButton1->text(), "Definir Entrega...");
    EXPECT_EQ(window->ToolButton1->size(), QSize(86, 68));
    EXPECT_EQ(window->ToolBar1->height(), 81);
    // The toolbar begins on the row where the menu bar ends, with no gap and no overlap.
    EXPECT_EQ(window->ToolBar1->y(), window->mnuMain->height());
    ASSERT_EQ(window->ImageListApagado.size(), 1);
    ASSERT_EQ(window->ImageListAceso.size(), 1);
    EXPECT_EQ(window->ImageListApagado[0].size(), QSize(48, 48));
    // The same button has two pictures, and they are compared by their pixels: equal ones would
    // make the lit state invisible.
    EXPECT_NE(window->ImageListApagado[0].toImage(), window->ImageListAceso[0].toImage());

    // Across the top of the screen, 150 high once shown; the status strip at the bottom.
    EXPECT_EQ(window->frameGeometry().height(), TfrmMainMenu::ShownHeight);
    EXPECT_EQ(window->frameGeometry().width(), window->screen()->geometry().width());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. A strip 20 high at y
    // = 130 in a window 150 high ends at row 149, which is the height less one.
    EXPECT_EQ(window->CmStatusBar1->geometry().bottom(), window->height() - 1);
    EXPECT_TRUE(window->CmStatusBar1->Panel(0).Text.startsWith("Usuário: "));
}

TEST_F(MainMenu, DefinirEntregaOpensTheWorkspaceOnlyBesideACompatibleEntryProgram)
{
    // Registered before the window is made, as the command stays disabled in a window that finds
    // no class for it.
    childWindowClasses().DefinirLog = ClsFormClass<TfrmStandIn>();
    const auto window = showWindow<TfrmMainMenu>();
    ASSERT_TRUE(window->DefinirEntrega1->isEnabled());

    // Missing, then too old: refused with the same message.
    window->ToolButton1->click();
    // The button was clicked with no file in the folder; now the file is there with a version too
    // low. The second try goes through the menu item, so both ways to the command are seen to make
    // the check.
    placeEntryProduct("1.0.0.9");
    window->DefinirEntrega1->trigger();
    const QString refusal = "Erro: A versão do módulo Dudevovod Ezad não é compatível com esse sistema.\n"
                            "Atualize o módulo Dudevovod Ezad e tente novamente.";
    // shown() joins caption and text, which is why the expected text begins with "Erro: ".
    EXPECT_EQ(shown(), (QStringList{refusal, refusal}));
    EXPECT_EQ(messages->requests().value(0).icon, orv::MessageIcon::Error);
    EXPECT_EQ(window->frmDefinirLog, nullptr);

    // A newer version by its four numbers (its digits without dots, 1010, are fewer than 10010).
    QFile::remove(state.file("Merindo"));
    placeEntryProduct("1.0.1.0");
    window->ToolButton1->click();
    ASSERT_NE(window->frmDefinirLog, nullptr);
    EXPECT_TRUE(window->frmDefinirLog->isVisible());
    EXPECT_EQ(window->CurrentChild(), window->frmDefinirLog);
    // Still the two refusals from before: opening the workspace adds no message.
    EXPECT_EQ(shown().size(), 2);
}

TEST_F(MainMenu, CommandsOfWindowsTheProgramDoesNotHaveAreDisabled)
{
    // No child class is registered at this point, so the window has nothing to open for these
    // commands.
    const auto window = showWindow<TfrmMainMenu>();
    EXPECT_FALSE(window->DefinirEntrega1->isEnabled());
    EXPECT_FALSE(window->ToolButton1->isEnabled());
    EXPECT_FALSE(window->LocalizacaoPortador1->isEnabled());

    // The first window is already up when this class is registered, so the check is made on a
    // second window, made and shown afterwards.
    childWindowClasses().LocalizacaoPortador = ClsFormClass<TfrmStandIn>();
    const auto second = showWindow<TfrmMainMenu>();
    ASSERT_TRUE(second->LocalizacaoPortador1->isEnabled());
    second->LocalizacaoPortador1->trigger();
    EXPECT_NE(second->frmLocalizacaoPortador, nullptr);
}

TEST_F(MainMenu, ChildWindowsOneAtATimeAndTheProgramsAboutBox)
{
    const auto window = showWindow<TfrmMainMenu>();
    window->Opcoes1->trigger();
    ASSERT_NE(window->frmOpcoes, nullptr);
    EXPECT_TRUE(window->frmOpcoes->isVisible());

    // Another child takes the options' place: they are closed and freed.
    const QPointer<TfrmOpcoes> options = window->frmOpcoes;
    window->InfoAtualizacoes1->trigger();
    // Delivers pending deleteLater() calls, which wait for an event loop that the test does not
    // run. Without this, a form freed that way would still exist and the QPointer would not yet be
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(options.isNull());
    EXPECT_EQ(window->frmOpcoes, nullptr);
    ASSERT_NE(window->frmInfoUpdate, nullptr);
    EXPECT_TRUE(window->frmInfoUpdate->isVisible());

    // The form is given the main window but owned by this pointer. Being declared later, it is
    // freed first, while the window still exists.
    const std::unique_ptr<TClsForm> about(window->AboutFormClass(window.get()));
    EXPECT_NE(dynamic_cast<TfrmAboutVoda *>(about.get()), nullptr);
}

TEST_F(MainMenu, HelpCommandsOpenTheMakersPagesWithTheCompanysData)
{
    const auto window = showWindow<TfrmMainMenu>();
    for (QAction *item : {window->SuporteOnline1, window->EnvieSugestao1, window->ContratarServicos1, window->HomePage1})
        item->trigger();
    QStringList pages;
    for (const orv::ShellRequest &request : opener->requests)
        pages << request.file;
    // The company's values are percent-encoded one by one before they join the address: a space
    // becomes %20, "@" becomes %40 and "/" becomes %2F, so 08.417.526/0001-83 is sent as
    // 08.417.526%2F0001-83. The "&" and "=" between the fields stay as they are.
    EXPECT_EQ(pages, (QStringList{"https://www.orvsolucoes.example/suporte.php",
                                  "https://www.orvsolucoes.example/sugestao.php?empresa=Contabilidade%20Horizonte%20Ltda"
                                  "&email=contato%40horizontecontabil.com.br&telefone=3272-4400"
                                  "&documento=08.417.526%2F0001-83",
                                  "https://sistemas.orvsolucoes.example/contratar.php?cnpj=08.417.526%2F0001-83",
                                  "https://www.orvsolucoes.example/"}));
    // The desktop answered at once: nothing shows a page under way.
    for (QAction *item : {window->SuporteOnline1, window->EnvieSugestao1, window->ContratarServicos1, window->HomePage1})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    EXPECT_EQ(window->CmStatusBar1->StatusLine(), QString());
}

// Opening a page takes a while (xdg-open gave up only after 20 s on a loaded machine): each
// help command shows that it is under way, its item disabled, the busy cursor over the window
// and a line in the status bar, and clicks meanwhile start nothing: five quick clicks, one
// xdg-open and one message.
TEST_F(MainMenu, AHelpPageIsOpenedOnceAtATimeAndShowsItIsUnderWay)
{
    // xdg-open notes the address, then gives up once the test lets it go.
    const orv::test::StandInDesktop desktop("echo \"$1\" >> \"${0%/*}/asked\"\n"
                                                + QByteArray(orv::test::StandInDesktop::UntilLetGo)
                                                + "\necho \"xdg-open: no method available for opening '$1'\" >&2; exit 3",
                                            orv::test::StandInDesktop::Path::FirstHere);
    // Takes the place of the fixture's recording opener, so real processes are started. The
    // fixture's destructor puts back the opener that was there before the test.
    orv::ShellOpener::install(std::make_shared<orv::DesktopShellOpener>());
    const orv::ProgramLog oldLog = orv::installProgramLog([](const QString &) {});
    const auto window = showWindow<TfrmMainMenu>();
    const QList<QAction *> items{window->SuporteOnline1, window->EnvieSugestao1, window->ContratarServicos1,
                                 window->HomePage1};
    // In the same order as the items above, one page for each.
    const QStringList pages{"https://www.orvsolucoes.example/suporte.php",
                            "https://www.orvsolucoes.example/sugestao.php?empresa=Contabilidade%20Horizonte%20Ltda"
                            "&email=contato%40horizontecontabil.com.br&telefone=3272-4400&documento=08.417.526%2F0001-83",
                            "https://sistemas.orvsolucoes.example/contratar.php?cnpj=08.417.526%2F0001-83",
                            "https://www.orvsolucoes.example/"};

    // A disabled QAction ignores trigger(), so once the first click has disabled the item the
    // other four do nothing. Events are processed after each click so that a second start, if
    // there were one, could really happen.
    for (QAction *item : items)
        for (int click = 0; click < 5; ++click) {
            item->trigger();
            QCoreApplication::processEvents();
        }
    for (QAction *item : items)
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);
    EXPECT_EQ(window->CmStatusBar1->StatusLine(), TfrmMainMenu::OpeningPageLine());
    QElapsedTimer waited;
    waited.start();
    while (desktop.read("asked").split('\n').size() < pages.size() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);

    // Each xdg-open started gives up with a message.
    desktop.letGo();
    QStringList asked;
    waited.restart();
    // The number of messages to wait for is the number of starts noted, read again at each pass,
    // and not a fixed four. A page started twice would raise it to five, and its extra message
    // would be waited for and then show up in the comparison.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        asked = QString::fromUtf8(desktop.read("asked")).split('\n');
    } while (shown().size() < asked.size() && waited.elapsed() < 20000);
    orv::installProgramLog(oldLog);

    // The four processes run side by side and may note their addresses in any order, so both lists
    // are sorted. The comparison still finds a page that is missing or repeated.
    asked.sort();
    QStringList once = pages;
    once.sort();
    EXPECT_EQ(asked, once) << "xdg-open started once for each page";
    // Built from the sorted pages and comparable with the sorted messages: the home page's address
    // begins the other addresses of its host, and the line break after it sorts before any letter,
    // so it stays ahead of them in both lists.
    QStringList refusals;
    for (const QString &page : once)
        refusals << "Orv Solutions: Não foi possível abrir o endereço\n" + page
                        + "\nNão há programa instalado para abrir esse tipo de arquivo ou endereço.";
    QStringList messages = shown();   // in the order the desktop answered
    messages.sort();
    EXPECT_EQ(messages, refusals) << "one message for each page, within 20 s of the desktop's answer";
    for (QAction *item : items)
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window->CmStatusBar1->StatusLine(), QString());
}

TEST_F(MainMenu, AHelpPageTheDesktopCannotOpenIsNamedInAMessage)
{
    // The first text is the reason the user reads. The second is the technical detail, and the
    // expected messages show that it does not get into the box.
    opener->failure = {QStringLiteral("Não há programa instalado para abrir esse tipo de arquivo ou endereço."),
                       QStringLiteral("xdg-open: no method available")};
    const auto window = showWindow<TfrmMainMenu>();
    const QList<QAction *> items{window->SuporteOnline1, window->EnvieSugestao1, window->ContratarServicos1,
                                 window->HomePage1};
    for (QAction *item : items)
        item->trigger();
    // The expected messages are built from the recorded requests, so their number is checked
    // first: with no requests at all, two empty lists would compare equal.
    ASSERT_EQ(opener->requests.size(), items.size());
    QStringList expected;
    for (const orv::ShellRequest &request : opener->requests)
        expected << "Orv Solutions: Não foi possível abrir o endereço\n" + request.file
                        + "\nNão há programa instalado para abrir esse tipo de arquivo ou endereço.";
    EXPECT_EQ(shown(), expected);
}

// The desktop of a loaded machine took 6 to 10 s (here 5) to give up on the home page: the
// program hears it however long it takes, says so in a message, and keeps xdg-open's own
// words for its log.
TEST_F(MainMenu, TheHomePageTheDesktopGivesUpOnLateIsNamedInAMessage)
{
    const orv::test::StandInDesktop desktop("/bin/sleep 5\n"
                                            "echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                                            "exit 3",
                                            orv::test::StandInDesktop::Path::FirstHere);
    orv::ShellOpener::install(std::make_shared<orv::DesktopShellOpener>());
    QStringList logged;
    // The handler keeps a reference to the local list, so it has to be replaced before the test
    // returns.
    const orv::ProgramLog oldLog = orv::installProgramLog([&](const QString &text) { logged << text; });
    const auto window = showWindow<TfrmMainMenu>();

    window->HomePage1->trigger();
    QElapsedTimer waited;
    waited.start();
    while (messages->requests().isEmpty() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // The message may come before the process is fully gone, so its end is awaited here. The
    // result is kept and checked only after the old log is back.
    const bool ended = desktop.endsWithin(20000);
    orv::installProgramLog(oldLog);

    EXPECT_TRUE(ended) << "xdg-open's stand-in did not end within 20 s";
    EXPECT_EQ(shown(), QStringList{"Orv Solutions: Não foi possível abrir o endereço\nhttps://www.orvsolucoes.example/\n"
                                   "Não há programa instalado para abrir esse tipo de arquivo ou endereço."})
        << "no message within 20 s";
    // The log line has the address and xdg-open's own error text, while the message box above
    // gives the reason in the program's words.
    EXPECT_EQ(logged, QStringList{"Endereço https://www.orvsolucoes.example/ não aberto: xdg-open: no method available "
                                  "for opening 'https://www.orvsolucoes.example/'"});
}

TEST_F(MainMenu, SendingTheInstallationSaysWhatIsMissing)
{
    const auto window = showWindow<TfrmMainMenu>();
    // The test's program folder has neither file, so the one message names both of them and the
    // folder where they were looked for.
    window->EnviarInstalacao1->trigger();
    EXPECT_EQ(shown(), QStringList{"Instalação: Não foi possível enviar a instalação: os arquivos Tolvex e "
                                   "libinstaide.so não foram encontrados na pasta do programa (" + state.folder() + ")."});
}

TEST_F(MainMenu, TheFirstShowingStartsTheStartupJobAndRecordsTheProgramFolder)
{
    const auto window = showWindow<TfrmMainMenu>();
    EXPECT_EQ(state.serversValue("DIVA_RAR_UVOR"), state.folder());

    // Hidden and shown again (as on a restore), it starts nothing more.
    while (!TThreadAutoUpdate::WaitForRunningJob(20))
        QCoreApplication::processEvents();
    // The loop above has waited for the first job to end, so nothing from the first showing can
    // still write this value. If it changes from "elsewhere", the second showing did it.
    state.setServersValue("DIVA_RAR_UVOR", "elsewhere");
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(state.serversValue("DIVA_RAR_UVOR"), "elsewhere");
    EXPECT_FALSE(*window->TerminateRequested);
}

TEST_F(MainMenu, SairClosesTheWindow)
{
    const auto window = showWindow<TfrmMainMenu>();
    // The window is only closed: the test still owns it and can ask whether it is visible.
    window->Sair1->trigger();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
