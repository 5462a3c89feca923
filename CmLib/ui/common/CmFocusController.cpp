/*
 * Follows the application's focus signal and asks the status bar registered for the focused window
 * to show the control's hint. Arrow keys on push buttons take a separate path, called from
 * outside, which works whether or not focus tracking is active. The signal connection itself
 * serves as the on/off state.
 */
#include "CmLib/ui/common/CmFocusController.h"

#include "CmLib/ui/common/CmMessages.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/HintBar.h"
#include "CmLib/ui/common/VirtualKeys.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

TCmFocusController::TCmFocusController(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("CmFocusController"));
}

TCmFocusController *TCmFocusController::Instance()
{
    static QPointer<TCmFocusController> instance;
    // The application owns the controller and deletes it; the QPointer then turns null, and a
    // later call makes a new one.
    if (!instance)
        instance = new TCmFocusController(QCoreApplication::instance());
    return instance;
}

void TCmFocusController::Activate(bool on)
{
    if (on && !m_focusChanged) {
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        if (app)
            m_focusChanged = connect(app, &QApplication::focusChanged, this,
                                     [this](QWidget *, QWidget *now) { activeControlChanged(now); });
    } else if (!on && m_focusChanged) {
        disconnect(m_focusChanged);
        // Emptied as well as disconnected, since Active and the next Activate test this handle.
        m_focusChanged = {};
    }
}

void TCmFocusController::RegisterStatusBar(orv::ui::HintBar *bar)
{
    if (!m_statusBars.contains(bar))
        m_statusBars.append(bar);
}

void TCmFocusController::UnregisterStatusBar(orv::ui::HintBar *bar)
{
    // The list holds plain pointers that StatusBarOf follows, so a bar must be unregistered before
    // it is destroyed.
    m_statusBars.removeAll(bar);
}

orv::ui::HintBar *TCmFocusController::StatusBarOf(const QWidget *window) const
{
    for (orv::ui::HintBar *bar : m_statusBars)
        if (bar->HintWindow() == window)
            return bar;
    return nullptr;
}

void TCmFocusController::ApplicationKeyDown(QWidget *activeControl, int key)
{
    using namespace orv::ui;
    // The range test relies on the four arrow codes being consecutive, from left to down.
    if (key < VK_LEFT || key > VK_DOWN || !qobject_cast<QPushButton *>(activeControl))
        return;
    // Posted rather than sent, so the window gets it after the current key handling has returned.
    postMessage(activeControl->window(), WM_CMARROWKEY, key, 0);
}

void TCmFocusController::activeControlChanged(QWidget *focusWidget)
{
    QWidget *control = orv::ui::activeControlOf(focusWidget);
    if (!control)
        return;
    if (orv::ui::HintBar *bar = StatusBarOf(control->window()))
        bar->ShowHintOf(control);
}
