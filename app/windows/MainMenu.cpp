/*
 * Adds the program's own menus, items and toolbar to the base's menu window and carries out their
 * commands. CreateLayout makes the items, and BindData then enables those whose child window class
 * is registered, so childWindowClasses() has to be filled before that. DoCreate attaches the
 * start-up job and hands it the shared TerminateRequested flag. The commands open child windows
 * through ShowChildForm or web pages through openPage, which keeps count of the pages under way in
 * m_pagesOpening.
 */
#include "app/windows/MainMenu.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/controls/CmMenu.h"
#include "CmLib/ui/controls/CmStatusBar.h"
#include "app/main/EntryProduct.h"
#include "app/main/MakerWebPages.h"
#include "app/startup/HandheldDeployment.h"
#include "app/startup/MainThreadBridge.h"
#include "app/startup/MainThreadRequests.h"
#include "app/startup/StartupLauncher.h"
#include "app/windows/AboutVoda.h"
#include "app/windows/ChildWindowClasses.h"
#include "app/windows/InfoUpdate.h"
#include "app/windows/Opcoes.h"
#include "app/windows/ZazaPictures.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

using namespace orv::ui;

namespace {

// The toolbar, as the layout has it: silver, flat buttons with their captions under 48 x 48
// pictures.
constexpr int toolBarHeight = 81;
const QColor toolBarColor(192, 192, 192);
constexpr QSize toolButtonSize(86, 68);

QString programFolder()
{
    return TOrvSystemSingleton::GetSystem()->GetExeFolder();
}

} // namespace

TfrmMainMenu::TfrmMainMenu(QWidget *owner) : TClsMenuForm(owner)
{
}

TfrmMainMenu::~TfrmMainMenu() = default;

QMenu *TfrmMainMenu::addMenu(const QString &name, const QString &caption)
{
    // Between the base's menus: after "Protocolo", before "Módulos".
    auto *menu = new QMenu(caption, mnuMain);
    menu->setObjectName(name);
    // Each new menu goes directly before "Módulos", so the menus stand in the order of the calls:
    // "Sincronização", then "Ferramentas".
    mnuMain->insertMenu(menuModules->menuAction(), menu);
    InsertComponent(menu);
    return menu;
}

QAction *TfrmMainMenu::addItem(QMenu *menu, QAction *before, const QString &name, const QString &caption,
                               void (TfrmMainMenu::*handler)())
{
    auto *item = new QAction(caption, menu);
    item->setObjectName(name);
    // With a null before, Qt appends the item at the menu's end; otherwise the item lands directly
    // in front of before, so repeated calls with the same anchor keep their order.
    menu->insertAction(before, item);
    connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    InsertComponent(item);
    return item;
}

void TfrmMainMenu::CreateLayout()
{
    TClsMenuForm::CreateLayout();
    SetCaption(QStringLiteral("Protocolo Zaza - Powered by OrvSolutions"));

    mniCad->setTitle(QStringLiteral("Protocolo"));
    DefinirEntrega1 = addItem(mniCad, mniAtivarEmpresa, QStringLiteral("DefinirEntrega1"),
                              QStringLiteral("Definir Entrega..."), &TfrmMainMenu::DefinirEntrega1Click);
    mniCad->insertSeparator(mniAtivarEmpresa);
    Sair1 = addItem(mniCad, mniAtivarEmpresa, QStringLiteral("Sair1"), QStringLiteral("&Sair"), &TfrmMainMenu::Sair1Click);
    // The item stays in the menu, only hidden, because the entries above use it as their insertion
    // point. What the user sees is "Definir Entrega...", a separator and "Sair".
    mniAtivarEmpresa->setVisible(false);

    Sincronizacao1 = addMenu(QStringLiteral("Sincronizacao1"), QStringLiteral("Sincronização"));
    EnviarInstalacao1 = addItem(Sincronizacao1, nullptr, QStringLiteral("EnviarInstalacao1"),
                                QStringLiteral("Enviar instalação para Zaza na próxima sincronização"),
                                &TfrmMainMenu::EnviarInstalacao1Click);
    Ferramentas1 = addMenu(QStringLiteral("Ferramentas1"), QStringLiteral("Ferramentas"));
    LocalizacaoPortador1 = addItem(Ferramentas1, nullptr, QStringLiteral("LocalizacaoPortador1"),
                                   QStringLiteral("Localização Portador..."), &TfrmMainMenu::LocalizacaoPortador1Click);
    Ferramentas1->addSeparator();
    Opcoes1 = addItem(Ferramentas1, nullptr, QStringLiteral("Opcoes1"), QStringLiteral("Opções..."),
                      &TfrmMainMenu::Opcoes1Click);

    // Everything in this menu is inserted before About1, which therefore stays last: three service
    // items, the home page and the update notes, each group closed by a separator.
    SuporteOnline1 = addItem(Ajuda1, About1, QStringLiteral("SuporteOnline1"), QStringLiteral("Suporte on-line..."),
                             &TfrmMainMenu::SuporteOnline1Click);
    EnvieSugestao1 = addItem(Ajuda1, About1, QStringLiteral("EnvieSugestao1"), QStringLiteral("Envie uma sugestão..."),
                             &TfrmMainMenu::EnvieSugestao1Click);
    ContratarServicos1 = addItem(Ajuda1, About1, QStringLiteral("ContratarServicos1"),
                                 QStringLiteral("Contratar serviços adicionais..."),
                                 &TfrmMainMenu::ContratarServicos1Click);
    Ajuda1->insertSeparator(About1);
    HomePage1 = addItem(Ajuda1, About1, QStringLiteral("HomePage1"), QStringLiteral("Home Page Orv Solutions..."),
                        &TfrmMainMenu::HomePage1Click);
    Ajuda1->insertSeparator(About1);
    InfoAtualizacoes1 = addItem(Ajuda1, About1, QStringLiteral("InfoAtualizacoes1"),
                                QStringLiteral("Informações sobre atualizações..."),
                                &TfrmMainMenu::InfoAtualizacoes1Click);
    Ajuda1->insertSeparator(About1);

    // The layout's client area (556 x 102) lies below the menu bar.
    const int menuBarHeight = mnuMain->sizeHint().height();
    SetClientSize(556, menuBarHeight + 102);
    mnuMain->setGeometry(0, 0, 556, menuBarHeight);
    createToolBar(menuBarHeight);
    // The 102 pixels below the menu bar are the toolbar's 81, a gap of 2 and the status bar's 19:
    // 83 + 19 = 102. Changing toolBarHeight means changing these numbers and the client size too.
    CmStatusBar1->setGeometry(0, menuBarHeight + 83, 556, 19);
}

void TfrmMainMenu::createToolBar(int top)
{
    // The two lists run in parallel: the same index holds the same button's picture in its two
    // states, and ToolButton1 uses index 0 of both.
    ImageListApagado = {ZazaPictures::DefinirEntrega(false)};
    ImageListAceso = {ZazaPictures::DefinirEntrega(true)};

    ToolBar1 = Add<QToolBar>(this, QStringLiteral("ToolBar1"), QRect(0, top, 556, toolBarHeight));
    ControlAlign::setAlign(ToolBar1, alTop);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(48, 48));
    QPalette palette = ToolBar1->palette();
    palette.setColor(QPalette::Window, toolBarColor);
    palette.setColor(QPalette::Button, toolBarColor);
    ToolBar1->setPalette(palette);
    // Has Qt fill the background with the palette's Window colour set above.
    ToolBar1->setAutoFillBackground(true);

    ToolButton1 = new QToolButton(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setText(QStringLiteral("Definir Entrega..."));
    QIcon picture;
    picture.addPixmap(ImageListApagado.value(0), QIcon::Normal);
    picture.addPixmap(ImageListAceso.value(0), QIcon::Active);   // under the pointer
    ToolButton1->setIcon(picture);
    ToolButton1->setIconSize(QSize(48, 48));
    ToolButton1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Besides drawing the button flat, auto-raise is what lets Qt's styles choose the icon's
    // Active picture under the pointer; without it ImageListAceso would not show.
    ToolButton1->setAutoRaise(true);
    ToolButton1->setFixedSize(toolButtonSize);
    ToolBar1->addWidget(ToolButton1);
    ToolBar1->addSeparator();
    InsertComponent(ToolButton1);
}

void TfrmMainMenu::BindData()
{
    // The button runs the menu item's click.
    connect(ToolButton1, &QToolButton::clicked, this, [this] { DefinirEntrega1->trigger(); });
    // The classes are read once, here. One registered later would leave its command disabled.
    const ChildWindowClasses &classes = childWindowClasses();
    DefinirEntrega1->setEnabled(bool(classes.DefinirLog));
    // The button was not made from the action and does not follow its state, so it has to be
    // disabled separately. Otherwise it would look usable while trigger() on the disabled action
    // does nothing.
    ToolButton1->setEnabled(bool(classes.DefinirLog));
    LocalizacaoPortador1->setEnabled(bool(classes.LocalizacaoPortador));
}

void TfrmMainMenu::DoCreate()
{
    TClsMenuForm::DoCreate();
    StartupLauncher::AttachTo(this, StartupLauncher::ProgramSettings(TerminateRequested));
}

void TfrmMainMenu::InitMenuForm()
{
    TClsMenuForm::InitMenuForm();
    // Set after the base's own initialisation, so that the program's about box is the class that
    // stands.
    AboutFormClass = ClsFormClass<TfrmAboutVoda>();
}

void TfrmMainMenu::DoShow()
{
    TClsMenuForm::DoShow();
    // The base placed the strip across the screen; the toolbar needs more height than its own.
    const int frameHeight = frameGeometry().height() - height();
    // ShownHeight counts the window's frame but SetClientSize does not, so title bar and borders
    // are taken off first: with a frame of 39 pixels the client area gets 150 - 39 = 111. The
    // frame is measured after the base's showing because a window that has not been shown may not
    // have one yet.
    SetClientSize(width(), ShownHeight - frameHeight);
}

void TfrmMainMenu::DefinirEntrega1Click()
{
    // Tested at each click, and only for this command: when the entry product does not fit, the
    // user gets the message and the window is not opened.
    if (!EntryProduct::IsEntryProductCompatible(programFolder())) {
        orv::MessageRequest message;
        message.text = EntryProduct::IncompatibleMessage();
        message.caption = QStringLiteral("Erro");
        message.icon = orv::MessageIcon::Error;
        orv::showMessage(message);
        return;
    }
    // BindData keeps the action disabled when DefinirLog is empty, so a click arrives here with a
    // class to create from. Code calling this handler directly would have to test that itself.
    ShowChildForm(ChildFormVariable(frmDefinirLog), childWindowClasses().DefinirLog, 0);
}

void TfrmMainMenu::Sair1Click()
{
    // Going through close() keeps the window's normal close handling in play, which ending the
    // application directly would pass by.
    close();
}

void TfrmMainMenu::EnviarInstalacao1Click()
{
    // On the main thread the requests run at once.
    orv::MainThreadBridge bridge(QCoreApplication::instance());
    const MainThreadRequests requests(bridge);
    // bridge and requests are locals that end with this handler, so the deployment must be
    // finished with them when this call returns.
    HandheldDeployment(programFolder(), requests).QueueHandheldInstall();
}

void TfrmMainMenu::LocalizacaoPortador1Click()
{
    ShowChildForm(ChildFormVariable(frmLocalizacaoPortador), childWindowClasses().LocalizacaoPortador, 0);
}

void TfrmMainMenu::Opcoes1Click()
{
    ShowChildForm(frmOpcoes);
}

void TfrmMainMenu::InfoAtualizacoes1Click()
{
    ShowChildForm(frmInfoUpdate);
}

QString TfrmMainMenu::OpeningPageLine()
{
    return QStringLiteral("Abrindo a página no navegador. Aguarde...");
}

void TfrmMainMenu::openPage(QAction *item, const std::function<void(std::function<void()> settled)> &open)
{
    // Disabled until the page settles, so that the same command cannot be started twice; other
    // page commands stay usable and may overlap with it.
    item->setEnabled(false);
    // Only the first page under way sets the cursor and the status line, and only the last to
    // settle clears them. With two pages open the count goes 1, 2, then 1 (still busy), then 0. It
    // is raised before open() runs, so an answer given at once still balances.
    if (m_pagesOpening++ == 0) {
        setCursor(Qt::BusyCursor);
        CmStatusBar1->ShowStatusLine(OpeningPageLine());
    }
    // open has to call settled exactly once. Without the call the item stays disabled and the
    // cursor busy; a second call would take the count below zero and upset the tests for 0. The
    // QPointer turns null when the window is destroyed, so a late answer touches neither the
    // window nor the item, which belongs to one of its menus.
    open([window = QPointer<TfrmMainMenu>(this), item] {
        if (!window)
            return;
        item->setEnabled(true);
        if (--window->m_pagesOpening == 0) {
            window->unsetCursor();
            window->CmStatusBar1->ShowStatusLine(QString());
        }
    });
}

void TfrmMainMenu::SuporteOnline1Click()
{
    openPage(SuporteOnline1, MakerWebPages::OpenSupport);
}

void TfrmMainMenu::EnvieSugestao1Click()
{
    // Without a current data module the click does nothing, and no busy state is set. openPage
    // calls the lambda before it returns, so the captured pointer is used within this click.
    if (TClsDBDataModule *module = TClsDBDataModule::Current())
        openPage(EnvieSugestao1, [module](auto settled) { MakerWebPages::OpenSuggestion(*module, std::move(settled)); });
}

void TfrmMainMenu::ContratarServicos1Click()
{
    // The same guard as for the suggestion page: this page also takes the data module by
    // reference, so there must be one.
    if (TClsDBDataModule *module = TClsDBDataModule::Current())
        openPage(ContratarServicos1, [module](auto settled) { MakerWebPages::OpenExtraServices(*module, std::move(settled)); });
}

void TfrmMainMenu::HomePage1Click()
{
    // Needs no data module, so it works even where the two commands above do nothing.
    openPage(HomePage1, MakerWebPages::OpenHomePage);
}
