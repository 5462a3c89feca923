/*
 * Shows a small modal window with one value edit and waits in a local event loop until it is
 * closed with a result. The constructor builds the controls and places the window; Exec shows it
 * and blocks; Close stores the result and ends the loop. Key presses reach the label through the
 * event filter before the edit handles them, so the label decides what a key does.
 */
#include "CmLib/ui/edits/LabelLocateWindow.h"

#include "CmLib/ui/common/CmFonts.h"
#include "CmLib/ui/common/TitleBarHints.h"
#include "CmLib/ui/common/VirtualKeys.h"
#include "CmLib/ui/controls/CmStatusBar.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockDate.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockFloat.h"
#include "CmLib/ui/edits/SpockSurface.h"

#include <QtCore/QEventLoop>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>

namespace orv::ui {

namespace {

// The layout's 342 × 93 window with a dialog border: its client area.
constexpr QSize ClientSize(336, 64);

// qobject_cast also matches derived classes, so a subclass of the float edit gets a plain float
// edit. The kinds tested here and in TakesKindOf have to stay the same.
TCmSpockCustom *valueEditOf(const TCmSpockCustom *control, QWidget *parent)
{
    if (qobject_cast<const TCmSpockFloat *>(control))
        return new TCmSpockFloat(parent);
    if (qobject_cast<const TCmSpockDate *>(control))
        return new TCmSpockDate(parent);
    if (qobject_cast<const TCmSpockEdit *>(control))
        return new TCmSpockEdit(parent);
    return nullptr;
}

} // namespace

bool LabelLocateWindow::TakesKindOf(const TCmSpockCustom *control)
{
    return qobject_cast<const TCmSpockFloat *>(control) || qobject_cast<const TCmSpockDate *>(control)
           || qobject_cast<const TCmSpockEdit *>(control);
}

// The control must pass TakesKindOf first: for another kind valueEditOf gives null, and the value
// edit is used right away.
LabelLocateWindow::LabelLocateWindow(TCmLabel *label, TCmSpockCustom *control)
    : QWidget(label, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_label(label)
{
    setTitleBarHints(this, bsDialog, {biSystemMenu});
    setFont(defaultFont());
    setWindowTitle(QStringLiteral("Procurar por <") + label->Caption() + u'>');
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(ClientSize);
    auto *prompt = new QLabel(QStringLiteral("Informe o valor que você procura"), this);
    prompt->move(4, 4);
    m_value = valueEditOf(control, this);
    m_value->setObjectName(QStringLiteral("edtLocateValue"));
    m_value->setGeometry(4, 20, 325, 21);
    m_value->SetText(QString());
    auto *status = new TCmStatusBar(this);
    status->SetSizeGrip(false);
    status->AddPanel({QStringLiteral("<ENTER> - Procurar"), 110});
    status->AddPanel({QStringLiteral("<ESC> - Sair")});
    status->setGeometry(0, ClientSize.height() - 19, ClientSize.width(), 19);
    // The window sees the keys before its edit.
    m_value->Surface()->widget()->installEventFilter(this);
    placeUnder(control);
    // Loading() answers true until this point, so the window counts as loading while its controls
    // are created and set up.
    m_building = false;
}

QList<QObject *> LabelLocateWindow::Components() const
{
    QList<QObject *> controls;
    // children() lists direct children only, so the inner parts of the edit or status bar are not
    // included.
    for (QObject *child : children())
        if (child->isWidgetType())
            controls << child;
    return controls;
}

LabelLocateWindow::~LabelLocateWindow() = default;

// Just under the edit, kept on the screen.
void LabelLocateWindow::placeUnder(const QWidget *control)
{
    const QPoint origin = control->mapToGlobal(QPoint(0, 0));
    const QRect screen = (control->screen() ? control->screen() : QGuiApplication::primaryScreen())->geometry();
    // The window overlaps the edit's last pixel row. On a screen 1080 high, an edit at 1040 with
    // height 21 gives top 1060; 1060 + 64 passes 1080, so top becomes 1016.
    int top = origin.y() + control->height() - 1;
    if (top + height() > screen.height())
        top = screen.height() - height();
    int left = origin.x() - 3;
    if (left + width() > screen.width())
        left = screen.width() - width();
    move(left, top);
}

TModalResult LabelLocateWindow::Exec()
{
    // Reset on each run, so a result from an earlier Exec cannot be returned again.
    m_result = mrNone;
    show();
    activateWindow();
    m_value->setFocus(Qt::ActiveWindowFocusReason);
    QEventLoop loop;
    // The loop lives on this stack frame; the pointer is set only while it runs, so that Close can
    // end it, and is cleared afterwards.
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
    return m_result;
}

void LabelLocateWindow::Close(TModalResult result)
{
    // Stored before the loop ends, because Exec returns it as soon as the loop is left. The window
    // is only hidden, not deleted.
    m_result = result;
    hide();
    if (m_loop)
        m_loop->quit();
}

bool LabelLocateWindow::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = virtualKey(static_cast<QKeyEvent *>(event));
    // Returning true stops the key here; on false it goes on to the edit.
    return m_label->LocateKeyDown(key);
}

void LabelLocateWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps Qt from closing the window itself; Close hides it and ends Exec
    // with mrCancel.
    event->ignore();
    Close(mrCancel);
}

} // namespace orv::ui
