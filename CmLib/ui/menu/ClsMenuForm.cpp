/*
 * Runs a program's main window: a strip with menu and status bar that shows one child window at a
 * time. Construction builds the layout, sets up the session's values and opens the module channel;
 * DoShow then sizes the strip and fills the status bar and the modules menu from the current
 * session. ShowChildForm and CloseChildForm share m_current, the caller's variable, and
 * m_currentForm, a guarded pointer to the window in it, and the two must be set and dropped
 * together. Switching to a sibling program ends in close(), so closeEvent is the common way out.
 */
#include "CmLib/ui/menu/ClsMenuForm.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/DataAtual.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvMessage.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/controls/CmMenu.h"
#include "CmLib/ui/controls/CmStatusBar.h"
#include "CmLib/ui/menu/ClsAboutForm.h"
#include "CmLib/ui/menu/CmHistory.h"
#include "CmLib/ui/menu/ModuleChannel.h"
#include "CmLib/ui/menu/ModuleSwitch.h"
#include "CmLib/ui/menu/SiblingPrograms.h"
#include "CmLib/ui/report/PageImageScaling.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFile.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>

#include <algorithm>

using namespace orv::ui;

namespace {

constexpr int UserPanelWidth = 200;   // the layout's width of the user's panel

QString programFolder()
{
    return TOrvSystemSingleton::GetSystem()->GetExeFolder();
}

} // namespace

TClsMenuForm::TClsMenuForm(QWidget *owner) : TClsForm(owner)
{
    // The default until InitMenuForm sets it, so that "Sobre..." works without a session too.
    AboutFormClass = ClsFormClass<TClsAboutForm>();
}

// Children made with ChildOwnedByApplication have no parent widget, so Qt does not delete them
// with this window. One that was freed earlier reads as null through its QPointer, and deleting
// null does nothing.
TClsMenuForm::~TClsMenuForm()
{
    // The application's children end with the program, whose main window this is.
    for (const QPointer<TClsForm> &child : std::as_const(m_applicationChildren))
        delete child.data();
}

void TClsMenuForm::CreateLayout()
{
    SetCaption(QStringLiteral("ClsMenuForm"));
    SetBorderIcons({biSystemMenu, biMinimize});
    SetPosition(poDefault);
    imgMenuList = {style()->standardIcon(QStyle::SP_DirHomeIcon)};

    mnuMain = Add<TCmMenu>(this, QStringLiteral("mnuMain"));
    // Keeps the bar inside the window on platforms with a global menu bar, because the layout
    // below is measured from its height.
    mnuMain->setNativeMenuBar(false);
    const auto addMenu = [this](const QString &name, const QString &caption) {
        QMenu *menu = mnuMain->addMenu(caption);
        menu->setObjectName(name);
        InsertComponent(menu);
        return menu;
    };
    const auto addItem = [this](QMenu *menu, const QString &name, const QString &caption, auto handler) {
        QAction *item = menu->addAction(caption);
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, handler);
        InsertComponent(item);
        return item;
    };
    mniCad = addMenu(QStringLiteral("mniCad"), QStringLiteral("Cadastros"));
    mniAtivarEmpresa = addItem(mniCad, QStringLiteral("mniAtivarEmpresa"), QStringLiteral("Ativar Empresa"),
                               [this] { mniAtivarEmpresaClick(); });
    mniAtivarEmpresa->setIcon(imgMenuList.value(0));
    menuModules = addMenu(QStringLiteral("menuModules"), QStringLiteral("Módulos"));
    // Hidden until buildModulesMenu finds a program to offer.
    menuModules->menuAction()->setVisible(false);
    Ajuda1 = addMenu(QStringLiteral("Ajuda1"), QStringLiteral("Ajuda"));
    About1 = addItem(Ajuda1, QStringLiteral("About1"), QStringLiteral("Sobre..."), [this] { About1Click(); });

    // The menu bar stands above the layout's client area of 632 x 69.
    const int menuBarHeight = mnuMain->sizeHint().height();
    // With a menu bar 22 pixels high the client area is 91 high; the status bar starts at 72 and
    // its 19 pixels end exactly at 91.
    SetClientSize(632, menuBarHeight + 69);
    mnuMain->setGeometry(0, 0, 632, menuBarHeight);
    ControlAlign::setAlign(mnuMain, alTop);
    CmStatusBar1 = Add<TCmStatusBar>(this, QStringLiteral("CmStatusBar1"), QRect(0, menuBarHeight + 50, 632, 19));
    // The order is fixed by fillStatusBar, which writes the user to panel 0, the module to panel 1
    // and the database to panel 2.
    for (const int width : {UserPanelWidth, 200, 50})
        CmStatusBar1->AddPanel({QString(), width, taLeftJustify});
    ControlAlign::setAlign(CmStatusBar1, alBottom);
}

void TClsMenuForm::AfterConstruction()
{
    TClsForm::AfterConstruction();
    InitMenuForm();
    // Siblings find this program through its module (what Windows does with the window title).
    if (OrvModuleID > 0)
        m_channel = new ModuleChannel(OrvModuleID, this);
}

// Without session globals nothing is changed, and without a user the working date is set but the
// scaling stays as it was. The about box's class is set again here, so an override that chooses
// its own must do so after calling this one.
void TClsMenuForm::InitMenuForm()
{
    TCmSQLGlobals *globals = TCmSQLGlobals::Current();
    if (!globals)
        return;
    AboutFormClass = ClsFormClass<TClsAboutForm>();
    globals->DataAtual()->SetData(orv::today());
    if (globals->Usuario.isEmpty())
        return;
    const orv::IniFile connection(programFolder() + QStringLiteral("connection.ini"));
    // The entry is looked up by user name, and only the exact text SIM switches the scaling on;
    // another value switches it off.
    const QString scaling = connection.readString(u"AJUSTE_ESCALA", globals->Usuario, QString());
    orv::report::setPageImageScaling(scaling == u"SIM");
}

void TClsMenuForm::DoShow()
{
    TClsForm::DoShow();
    placeAcrossTheScreen();
    fillStatusBar();
    buildModulesMenu();
}

// The frame's size is the difference between the outer and inner sizes. On a 1920 pixel wide
// screen, with a frame taking 2 by 30 pixels and MenuHeight 100, the client area becomes 1918 by
// 70. Without a screen the layout's size stays.
void TClsMenuForm::placeAcrossTheScreen()
{
    const QScreen *display = screen();
    if (!display)
        return;
    // Width and MenuHeight are the window's outer size, its frame included.
    const QRect area = display->geometry();
    const QSize frame = frameGeometry().size() - size();
    SetClientSize(area.width() - frame.width(), MenuHeight - frame.height());
    move(area.topLeft());
}

void TClsMenuForm::fillStatusBar()
{
    QString user, firstName, lastName, module;
    if (const TCmSQLGlobals *globals = TCmSQLGlobals::Current()) {
        user = globals->Usuario;
        firstName = globals->FirstName;
        lastName = globals->LastName;
        module = globals->Modulo;
    }
    // The three names go in through one arg call, which replaces all places in a single pass, so a
    // percent sign and digit inside a name is not taken for a place.
    const QString userText = QStringLiteral("Usuário: %1 (%2 %3)").arg(user, firstName, lastName);
    CmStatusBar1->SetPanelText(0, userText);
    // A long name widens the user's panel instead of being cut.
    CmStatusBar1->SetPanelWidth(0, std::max(UserPanelWidth, CmStatusBar1->PanelWidthFor(userText)));
    CmStatusBar1->SetPanelText(1, QStringLiteral("Módulo: ") + module);
    const TClsDBDataModule *database = TClsDBDataModule::Current();
    CmStatusBar1->SetPanelText(2, database && database->dbMain ? database->dbMain->databaseName() : QString());
}

// The menu is emptied first, so showing the window again rebuilds the list instead of doubling it.
// Without a session the list of user modules passed on is empty.
void TClsMenuForm::buildModulesMenu()
{
    menuModules->clear();
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current();
    const QStringList userModules = globals ? globals->UserModules : QStringList();
    const QString ownFileName = TOrvSystemSingleton::GetSystem()->GetExeFileName();
    for (const SiblingProgram &program : siblingPrograms(userModules, programFolder(), ownFileName)) {
        QAction *item = menuModules->addAction(program.DisplayName);
        item->setData(program.ModuleId);
        // The id is captured by value, because the loop's program is gone by the time the item is
        // clicked.
        connect(item, &QAction::triggered, this, [this, id = program.ModuleId] { ModuleClick(id); });
    }
    menuModules->menuAction()->setVisible(!menuModules->actions().isEmpty());
}

void TClsMenuForm::ModuleClick(int moduleId)
{
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current();
    // Only a sibling that was brought forward or started closes this window. That goes through
    // closeEvent, so a refused close keeps this program running beside the other.
    switch (switchToModule(moduleId, programFolder(), globals ? globals->Usuario : QString())) {
    case ModuleSwitchResult::Missing:
        return;
    case ModuleSwitchResult::NotStarted:
        // This program stays: the user has no other.
        OrvMessage(QStringLiteral("Não foi possível iniciar o módulo %1.").arg(OrvModules[moduleId].DisplayName),
                   TOrvDlgType::dtError, {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
        return;
    case ModuleSwitchResult::BroughtForward:
    case ModuleSwitchResult::Started:
        close();
        return;
    }
}

void TClsMenuForm::About1Click()
{
    if (!AboutFormClass)
        return;
    // The menu window is the owner for placing and modality, but the unique_ptr frees the box as
    // soon as ShowModal returns.
    const std::unique_ptr<TClsForm> about(AboutFormClass(this));
    about->ShowModal();
}

void TClsMenuForm::closeEvent(QCloseEvent *event)
{
    // The base class decides first whether the window may close; after a refusal the child window
    // and the program are left alone.
    TClsForm::closeEvent(event);
    if (!event->isAccepted())
        return;
    FormClose();
    // Closing the main window ends the program, whatever other window still shows.
    if (OrvMainFormRef && *OrvMainFormRef == this)
        QCoreApplication::quit();
}

void TClsMenuForm::FormClose()
{
    CloseChildForm();
}

// Null also when the child was freed elsewhere while m_current is still set, since the QPointer
// clears itself.
TClsForm *TClsMenuForm::CurrentChild() const
{
    return m_current ? m_currentForm.data() : nullptr;
}

// Asking with the variable already current keeps its window, while another variable closes the
// current child first. If that child refuses, m_current is still set afterwards and the new
// request is dropped without making a window. Otherwise the window in the variable is used again,
// or one is made and stored there, before it is shown.
void TClsMenuForm::ShowChildForm(const ChildFormVariable &variable, const TClsFormClass &formClass, int flags)
{
    if (!m_current || !(*m_current == variable))
        CloseChildForm();
    if (m_current) {
        // The same child again, or the one before refused to close: it shows, nothing else.
        if (m_currentForm) {
            if (!m_currentForm->isVisible())
                m_currentForm->show();
            return;
        }
        // Freed behind the menu window's back: its variable no longer holds a window.
        m_current->Clear();
        m_current.reset();
    }
    // The variable can hold a window although none is current: an application's child that was
    // closed earlier stays in it.
    TClsForm *child = variable.Get();
    if (!child) {
        const bool byApplication = flags & ChildOwnedByApplication;
        child = formClass(byApplication ? nullptr : this);
        variable.Set(child);
        if (byApplication)
            m_applicationChildren.append(child);
    }
    // Recorded before showing, because ShowModal returns only when the child is done, and
    // CurrentChild must answer with it meanwhile.
    m_current = variable;
    m_currentForm = child;
    child->ComeFromWeb = false;
    if (flags & ChildShownModally) {
        // Qt applies a change of modality only when a window is shown anew, so a visible child is
        // hidden first.
        if (child->isVisible())
            child->close();
        child->ShowModal();
    } else if (child->isVisible()) {
        child->raise();
        child->activateWindow();
    } else {
        child->show();
    }
}

// Ends the current child in one of three ways. A child with a history is closed and released
// through it, a child of this window is closed and deleted, and an application's child is only
// closed. For the last two a refused close leaves everything as it was, which is how ShowChildForm
// learns of the refusal.
void TClsMenuForm::CloseChildForm()
{
    if (!m_current)
        return;
    // A copy of its own, because forget empties m_currentForm while the child is still needed for
    // deleteLater.
    const QPointer<TClsForm> child = m_currentForm;
    // The caller's variable is emptied through m_current, so Clear must come before reset.
    const auto forget = [this] {
        m_current->Clear();
        m_current.reset();
        m_currentForm = nullptr;
    };
    if (!child) {
        forget();
        return;
    }
    if (TCmHistory *history = TCmHistory::HistoryOf(child)) {
        if (child->isVisible())
            child->close();
        history->ReleaseForm();
        forget();
        return;
    }
    // The parent tells who owns the child: windows made without ChildOwnedByApplication were given
    // this one.
    if (child->parentWidget() == this) {
        if (child->isVisible())
            child->close();
        if (child->isVisible())
            return;   // it refused to close: still the current child
        forget();
        // Later: the request may come from one of the child's own handlers.
        child->deleteLater();
        return;
    }
    // The application's child stays in its variable and is shown again next time.
    if (child->isVisible())
        child->close();
    if (!child->isVisible()) {
        m_current.reset();
        m_currentForm = nullptr;
    }
}
