/*
 * Carries a program window through its life: staged construction, placement, modal loop, messages
 * and keys. Construct collects the layout's components and a snapshot of the tab order; the first
 * list later feeds the Loaded steps and hotkey forwarding, the second arrow navigation. Show and
 * hide events drive DoShow and DoHide, where the placement is restored and saved. ShowModal,
 * SetModalResult, closeEvent and hideEvent cooperate through m_modalResult and m_modalLoop, the
 * latter being set just while a modal loop runs.
 */
#include "CmLib/ui/forms/ClsForm.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/ui/common/CmFocusController.h"
#include "CmLib/ui/common/CmFonts.h"
#include "CmLib/ui/common/CmMessages.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/TabOrder.h"
#include "CmLib/ui/common/TitleBarHints.h"
#include "CmLib/ui/common/VirtualKeys.h"
#include "CmLib/ui/edits/CmPageArea.h"
#include "CmLib/ui/edits/CmSpockList.h"
#include "CmLib/ui/edits/CmSpockMemo.h"
#include "CmLib/ui/forms/ArrowNavigation.h"
#include "CmLib/ui/forms/KeyboardPath.h"
#include "CmLib/ui/forms/OrvAppIniFileStorage.h"
#include "CmLib/ui/forms/OrvFormStorage.h"
#include "CmLib/ui/forms/OrvXPTheme.h"
#include "platform/process/TerminationSignal.h"
#include "platform/rtl/Exception.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

using namespace orv::ui;

namespace {

std::function<void()> &sqlMonitorOpener()
{
    // A static inside the function is made on first use, so an opener can be installed from
    // another library whatever the order of static initialisation.
    static std::function<void()> opener;
    return opener;
}

// A memo of the platform's kind (a data-aware Spock memo is an edit, not one of these).
bool isMemo(const QWidget *control)
{
    return qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QTextEdit *>(control);
}

// Controls that use Up and Down themselves.
bool usesArrowKeys(const QWidget *control)
{
    // A Spock edit keeps the arrows while its list is open, and a Spock memo keeps them at any
    // time; a combo box lets them go once its list is closed.
    if (const auto *edit = qobject_cast<const TCmSpockCustom *>(control))
        return edit->SpockList()->DroppedDown() || qobject_cast<const TCmSpockMemo *>(control);
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->view() && combo->view()->isVisible();
    return isMemo(control) || qobject_cast<const QAbstractItemView *>(control);
}

// The text of a caption before its first " - ".
QString captionHead(const QString &caption)
{
    // "Clientes - A - B" gives "Clientes"; a caption without the separator comes back whole.
    const qsizetype dash = caption.indexOf(QLatin1String(" - "));
    return dash < 0 ? caption : caption.left(dash);
}

QString captionSuffix()
{
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current();
    return globals ? globals->CaptionSuffix : QString();
}

// The working date goes to every window whose Tag is not 1, in the screen's order.
void broadcastCaption()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<TClsForm *>(window) && tagOf(window) != 1)
            postMessage(window, WM_CMALTERCAPTION);
}

} // namespace

TClsForm::TClsForm(QWidget *owner) : QWidget(owner, Qt::Window)
{
    // The keyboard path and the caption broadcast serve the whole program, so the static's
    // initialiser installs them once, with the first window made.
    static const bool installed = [] {
        KeyboardPath::install();
        TCmSQLGlobals::SetCaptionBroadcast(broadcastCaption);
        return true;
    }();
    (void)installed;
    TCmFocusController::Instance();
    // Both levels are tested because a window can be made before the main one is registered;
    // MainForm then stays null.
    if (OrvMainFormRef && *OrvMainFormRef)
        MainForm = *OrvMainFormRef;
    CaptionPrefix = QStringLiteral("Cadastro de ");
    setWindowTitle(QStringLiteral("ClsForm"));
    setFont(defaultFont());
    SetColor(clBtnFace);
    // A closed window stays alive, so it can be shown again and its result read after the close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(312, 213);
    SetBorderIcons(m_borderIcons);
}

TClsForm::~TClsForm() = default;

// Runs after the constructor, called by Create, because the virtual steps would not reach the
// derived class's overrides from inside a base constructor. If a step throws, Create deletes the
// window.
void TClsForm::Construct()
{
    m_loading = true;
    try {
        CreateLayout();
        BindData();
    } catch (...) {
        // The flag is cleared before the exception goes on, so that Loading() does not answer true
        // while the window is being destroyed.
        m_loading = false;
        throw;
    }
    m_loading = false;
    // The window's own step first, then each component's, in the order the layout made them.
    Loaded();
    // Components() answers a copy, so a Loaded step may insert components without upsetting this
    // loop; those newcomers are not visited.
    for (QObject *component : Components())
        if (auto *loadable = dynamic_cast<Loadable *>(component))
            loadable->Loaded();
    ControlAlign::realignAll(this);
    // The snapshot is taken before DoCreate, so controls made in an OnCreate handler are not in
    // it.
    m_tabOrderList.clear();
    for (QWidget *control : tabOrderList(this))
        m_tabOrderList.append(control);
    applyTabOrder(this);
    DoCreate();
    AfterConstruction();
}

void TClsForm::Loaded()
{
    // Without a data module the window still opens, with its components left unbound.
    if (TClsDBDataModule *module = TClsDBDataModule::Current())
        module->BindComponents(this, true);
}

void TClsForm::DoCreate()
{
    m_formStorage = new TOrvFormStorage(this);
    m_formStorage->SetActive(false);
    m_formStorage->SetAppStorage(TOrvAppIniFileStorage::Program());
    // The handler runs last, when the store exists and can be switched on.
    if (OnCreate)
        OnCreate(this);
}

void TClsForm::AfterConstruction()
{
    // Both flags are set after OnCreate has run, so a value given there is overwritten; a
    // descendant that wants another value sets it after this step.
    ArrowNavigation = true;
    ComeFromWeb = true;
    TOrvXPThemeSingleton::GetInstance()->ApplyTheme(this);
}

QList<QObject *> TClsForm::Components() const
{
    // The entries are weak pointers: a component destroyed meanwhile reads as null and is left
    // out, the others keeping their layout order.
    QList<QObject *> list;
    for (const QPointer<QObject> &component : m_components)
        if (component)
            list.append(component);
    return list;
}

void TClsForm::InsertComponent(QObject *component)
{
    // A second insertion is ignored, which keeps a component's Loaded step from running twice.
    if (!m_components.contains(component))
        m_components.append(component);
}

QObject *TClsForm::FindComponent(const QString &name) const
{
    for (const QPointer<QObject> &component : m_components)
        if (component && component->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}

QList<QWidget *> TClsForm::TabOrderList() const
{
    QList<QWidget *> list;
    for (const QPointer<QWidget> &control : m_tabOrderList)
        if (control)
            list.append(control);
    return list;
}

void TClsForm::SetColor(TColor color)
{
    m_color = color;
    setControlColor(this, color);
    setAutoFillBackground(true);
}

void TClsForm::SetClientSize(int width, int height)
{
    // A fixed window has equal minimum and maximum sizes, which would clamp the resize: one fixed
    // at 312 by 213 would ignore a request for 498 by 257. The limits are lifted first and, once
    // the window has been shown, applied again around the new size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, height);
    if (m_shownOnce)
        applyBorderStyle();
}

void TClsForm::SetBorderStyle(TFormBorderStyle style)
{
    m_borderStyle = style;
    setTitleBarHints(this, m_borderStyle, m_borderIcons);
    // Before the first show the size is still open to the layout and the restored placement;
    // showEvent sets the limits afterwards.
    if (m_shownOnce)
        applyBorderStyle();
}

// A single, dialog or tool-window border keeps the window's size.
void TClsForm::applyBorderStyle()
{
    if (m_borderStyle == bsSizeable || m_borderStyle == bsSizeToolWin) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

void TClsForm::SetBorderIcons(TBorderIcons icons)
{
    m_borderIcons = icons;
    setTitleBarHints(this, m_borderStyle, m_borderIcons);
}

TModalResult TClsForm::ShowModal()
{
    if (isVisible() || m_modalLoop)
        throw orv::Exception(QStringLiteral("Cannot make a visible window modal"));
    // Changing a window flag hides the widget and modality takes effect on showing, so both come
    // before show().
    setWindowFlag(Qt::Dialog, true);
    setWindowModality(Qt::ApplicationModal);
    // Clears the answer of an earlier run before OnShow can give a new one. A result set during
    // show() is just stored, as m_modalLoop is still null, and the loop below then does not start.
    m_modalResult = mrNone;
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    m_modalLoop = &loop;
    // exec can return without an answer, so the conditions are tested again and the loop restarts
    // while the window is still waiting.
    while (m_modalResult == mrNone && isVisible() && !QCoreApplication::closingDown()
           && !orv::TerminationSignal::Requested())
        loop.exec(QEventLoop::DialogExec);
    // The loop is a local object, so the pointer must go before it does; clearing it here also
    // keeps the hide below from calling quit on it.
    m_modalLoop = nullptr;
    // A window hidden without a result counts as cancelled.
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;
    hide();
    setWindowModality(Qt::NonModal);
    // The system asked the program to end while this window was up, and the window turned the
    // quit down by closing as Cancel: ask again once the caller is back in a loop.
    if (orv::TerminationSignal::Requested())
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return m_modalResult;
}

void TClsForm::SetModalResult(TModalResult result)
{
    // Stored before CloseQuery, so that its handler can read which answer is being given; a
    // refusal puts mrNone back. Setting mrNone merely clears the answer.
    m_modalResult = result;
    if (!m_modalLoop || result == mrNone)
        return;
    // A window that refuses to close keeps running its loop.
    if (!CloseQuery()) {
        m_modalResult = mrNone;
        return;
    }
    m_modalLoop->quit();
}

bool TClsForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TClsForm::closeEvent(QCloseEvent *event)
{
    if (m_modalLoop) {
        // The title bar's close ends the modal loop as Cancel.
        event->ignore();
        // CloseQuery is asked inside this call, hence once per attempt. The event was ignored
        // because ShowModal does the hiding itself.
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TClsForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored, and
    // must not run the show steps again.
    if (event->spontaneous())
        return;
    // Later shows leave the window where it was. Placing comes before DoShow so that a saved
    // placement wins over the default one.
    if (!m_shownOnce)
        placeOnScreen();
    DoShow();
    // Follows DoShow, so a fixed border freezes the size that the handler or the saved placement
    // left, not the layout's.
    applyBorderStyle();
    m_shownOnce = true;
}

void TClsForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    DoHide();
    // Hiding the window from any code ends its modal loop; with no result set, ShowModal turns
    // that into mrCancel.
    if (m_modalLoop)
        m_modalLoop->quit();
}

void TClsForm::placeOnScreen()
{
    QWidget *reference = nullptr;
    if (m_position == poMainFormCenter)
        reference = MainForm;
    else if (m_position == poOwnerFormCenter)
        reference = parentWidget() ? parentWidget()->window() : nullptr;
    else if (m_position != poScreenCenter)
        return;
    // When the main window or the owner is missing, the screen's available area serves instead.
    const QRect area = reference ? reference->geometry() : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isEmpty())
        return;
    CentreAt(area.center());
}

void TClsForm::CentreAt(const QPoint &centre)
{
    // QRect's centre and moveCenter round alike, so centring twice moves nothing.
    QRect frame = frameGeometry();
    frame.moveCenter(centre);
    move(frame.topLeft());
}

void TClsForm::DoShow()
{
    if (OnShow)
        OnShow(this);
    if (!m_formStorage)
        return;
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current();
    const QString user = globals ? globals->Usuario : QString();
    // User "ADMIN" and caption "Cadastro de Clientes - X" give "ADMIN-Cadastro de Clientes".
    // Dropping the suffix keeps the path the same when the suffix changes, and running after
    // OnShow lets a caption set there count.
    m_formStorage->SetAppStoragePath(user + QStringLiteral("-") + captionHead(Caption()));
    if (m_formStorage->Active())
        m_formStorage->RestoreFormPlacement();
}

void TClsForm::DoHide()
{
    if (OnHide)
        OnHide(this);
    // Saves under the path set by the last DoShow, even if the caption has changed since.
    if (m_formStorage && m_formStorage->Active())
        m_formStorage->SaveFormPlacement();
}

void TClsForm::DoAtivaEmpresa()
{
    if (OnAtivaEmpresa)
        OnAtivaEmpresa(this);
}

void TClsForm::SetCaptions(const QString &singular, const QString &plural, TOrvGender gender)
{
    CaptionSing = singular;
    CaptionPlur = plural;
    GenderCad = gender;
    SetCaption(CaptionPrefix + plural + captionSuffix());
}

void TClsForm::alterCaption()
{
    // The old suffix is cut before the current one is added, so repeated broadcasts do not pile
    // up. This relies on the suffix starting with " - " and on the title itself not containing it.
    SetCaption(captionHead(Caption()) + captionSuffix());
    if (OnAlterCaption)
        OnAlterCaption(this);
}

bool TClsForm::event(QEvent *event)
{
    switch (WindowMessage::messageOf(event)) {
    case WM_CMALTERCAPTION:
        event->accept();
        alterCaption();
        return true;
    case WM_CMACTIVATECOMPANY:
        event->accept();
        DoAtivaEmpresa();
        return true;
    case WM_CMARROWKEY:
        event->accept();
        DoArrowKey(int(static_cast<WindowMessage *>(event)->wParam() & 0xFFFF));
        return true;
    case WM_HOTKEY: {
        event->accept();
        const auto *message = static_cast<WindowMessage *>(event);
        // Components that are not widgets, such as datasets, get no hotkey message.
        for (QObject *component : Components())
            if (component->isWidgetType())
                postMessage(component, WM_HOTKEY, message->wParam(), message->lParam());
        return true;
    }
    case CM_DIALOGKEY: {
        const auto *message = static_cast<WindowMessage *>(event);
        // The accepted flag carries DialogKey's answer back to the sender; returning true just
        // says that the message was processed.
        event->setAccepted(DialogKey(int(message->wParam()), TShiftState(int(message->lParam()))));
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

QWidget *TClsForm::ActiveControl() const
{
    QWidget *focused = focusWidget();
    // focusWidget() remembers the last focused child even while the window is inactive, so real
    // focus is checked as well.
    if (!focused || !focused->hasFocus())
        return nullptr;
    return activeControlOf(focused);
}

void TClsForm::SelectNext(QWidget *current, bool forward, bool checkTabStop)
{
    const QList<QWidget *> list = tabOrderList(this);
    const qsizetype n = list.size();
    if (n == 0)
        return;
    qsizetype at = list.indexOf(current);
    // A control outside the list starts the walk so that the first step lands on index 0 going
    // forward, or on the last index going back.
    if (at < 0)
        at = forward ? n - 1 : 0;
    for (qsizetype step = 1; step < n + 1; ++step) {
        // Adding n - step walks backwards without a negative index: with n = 5 and at = 1, steps 1
        // and 2 give 0 and 4.
        QWidget *candidate = list[(at + (forward ? step : n - step)) % n];
        if (candidate == current)
            break;
        if (!canFocus(candidate) || (checkTabStop && !tabStopOf(candidate)))
            continue;
        candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

bool TClsForm::DialogKey(int key, TShiftState shift)
{
    // The window's buttons first (default and cancel buttons), as the controls come.
    for (QWidget *control : findChildren<QWidget *>()) {
        if (qobject_cast<QAbstractButton *>(control) && sendMessage(control, CM_DIALOGKEY, key, int(shift)))
            return true;
    }
    if (shift & Qt::AltModifier)
        return false;
    // Arrows on a control that does not take them move the focus among its neighbours.
    if (key >= VK_LEFT && key <= VK_DOWN) {
        QWidget *active = ActiveControl();
        if (!active || !active->parentWidget())
            return false;
        const bool forward = key == VK_RIGHT || key == VK_DOWN;
        QList<QWidget *> siblings;
        // The tab order list is nested, so controls deeper than the active one's own parent are
        // filtered out.
        for (QWidget *control : tabOrderList(active->parentWidget()))
            if (controlParent(control) == active->parentWidget())
                siblings.append(control);
        const qsizetype n = siblings.size();
        const qsizetype at = siblings.indexOf(active);
        for (qsizetype step = 1; at >= 0 && step < n; ++step) {
            QWidget *candidate = siblings[(at + (forward ? step : n - step)) % n];
            if (canFocus(candidate)) {
                candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                break;
            }
        }
        // The arrow counts as taken even when no sibling could receive the focus.
        return true;
    }
    return false;
}

void TClsForm::KeyDown(int &key, TShiftState shift)
{
    QWidget *active = ActiveControl();
    const bool ctrl = shift & Qt::ControlModifier;
    bool handled = false;
    if (key == VK_RETURN && ctrl) {
        // Plain Enter is a line break in a memo, so Ctrl+Enter is the way out of it, backwards
        // with Shift.
        if (isMemo(active)) {
            SelectNext(active, !(shift & Qt::ShiftModifier), true);
            handled = true;
        } else if (auto *combo = qobject_cast<QComboBox *>(active)) {
            if (combo->view() && combo->view()->isVisible())
                combo->hidePopup();
            else
                combo->showPopup();
            handled = true;
        }
    } else if (key == VK_RETURN) {
        handled = enterKey(active, shift);
    } else if ((key == VK_UP || key == VK_DOWN) && active) {
        handled = arrowKey(active, key);
    } else if (ctrl && ActivePageArea) {
        // Turning a page leaves the key as it is, so it still goes on to the focused control.
        if (key == VK_ADD)
            ActivePageArea->SelectNextPage(true);
        else if (key == VK_SUBTRACT)
            ActivePageArea->SelectNextPage(false);
    }
    const TShiftState all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    // Tested apart from the chain above; all three modifiers must be down, and nothing happens
    // until an opener is installed.
    if (key == 'M' && (shift & all) == all && sqlMonitorOpener())
        sqlMonitorOpener()();
    if (handled)
        key = 0;
}

bool TClsForm::enterKey(QWidget *active, TShiftState shift)
{
    // A data-entry memo takes Enter as a line break.
    if (qobject_cast<TCmSpockMemo *>(active))
        return false;
    const bool backwards = shift & Qt::ShiftModifier;
    // Comes before the plain memo test, so Enter in a memo that is the page's last control turns
    // the page.
    if (pageAreaEnter(active, backwards))
        return true;
    if (!active || isMemo(active))
        return false;
    SelectNext(active, !backwards, true);
    return true;
}

bool TClsForm::pageAreaEnter(QWidget *active, bool backwards)
{
    TCmPageArea *area = ActivePageArea;
    if (!area || !area->AutoChangePages() || !active)
        return false;
    // With pages 0 to 2, Enter on the last control of page 1 opens page 2 and asks for its first
    // control only after the turn. On page 2 the test fails and enterKey moves on with SelectNext.
    if (!backwards && active == area->LastControl() && area->ActivePageIndex() < area->LastVisiblePageIndex()) {
        area->SelectNextPage(true);
        if (QWidget *first = area->FirstControl(); canFocus(first))
            first->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (backwards && active == area->FirstControl() && area->PageCount() > 0 && area->ActivePageIndex() > 0) {
        area->SelectNextPage(false);
        if (QWidget *last = area->LastControl(); canFocus(last))
            last->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool TClsForm::arrowKey(QWidget *active, int key)
{
    if (!ArrowNavigation || usesArrowKeys(active))
        return false;
    QList<QWidget *> candidates;
    QList<QPoint> origins;
    for (QWidget *control : TabOrderList()) {
        if (control == active || !canFocus(control) || !tabStopOf(control) || qobject_cast<QAbstractButton *>(control)
            || control->window() != active->window())
            continue;
        // The two lists grow together, so the index that arrowTarget answers for a point also
        // finds its control.
        candidates.append(control);
        origins.append(control->mapToGlobal(QPoint(0, 0)));
    }
    // Screen coordinates make controls on different parents comparable; the frame's height limits
    // how far away a row may be.
    const int target = arrowTarget(active->mapToGlobal(QPoint(0, 0)), origins, key == VK_DOWN, frameGeometry().height());
    if (target < 0)
        return false;
    candidates[target]->setFocus(Qt::OtherFocusReason);
    return true;
}

void TClsForm::SetSQLMonitorOpener(std::function<void()> opener)
{
    // An empty function turns the shortcut off, since KeyDown tests the opener before calling it.
    sqlMonitorOpener() = std::move(opener);
}
