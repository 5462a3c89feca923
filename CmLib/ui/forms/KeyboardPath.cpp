/*
 * Filters the application's events and offers the focused control's key press to several handlers
 * in turn. Returning true at a step ends the press there, while returning false lets Qt deliver it
 * normally. The steps share one local key code, and zero in it means there is nothing to handle.
 */
#include "CmLib/ui/forms/KeyboardPath.h"

#include "CmLib/ui/common/CmFocusController.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/DialogCode.h"
#include "CmLib/ui/common/HotKeys.h"
#include "CmLib/ui/common/VirtualKeys.h"
#include "CmLib/ui/forms/ClsForm.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

namespace orv::ui {

void KeyboardPath::install()
{
    // The application owns the filter and the QPointer turns null with it, so a later application
    // object gets a filter of its own.
    static QPointer<KeyboardPath> path;
    if (path || !QCoreApplication::instance())
        return;
    path = new KeyboardPath(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(path);
}

bool KeyboardPath::eventFilter(QObject *receiver, QEvent *event)
{
    // Qt passes an unaccepted key press on to parent widgets; the focus test keeps those repeats
    // from running the steps again.
    if (event->type() != QEvent::KeyPress || receiver != QApplication::focusWidget())
        return false;
    auto *focused = static_cast<QWidget *>(receiver);
    auto *form = qobject_cast<TClsForm *>(focused->window());
    if (!form)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    int vk = virtualKey(key);
    if (vk == 0)
        return false;
    const TShiftState shift = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QWidget *control = activeControlOf(focused);

    TCmFocusController::Instance()->ApplicationKeyDown(control, vk);
    if (HotKeys::Dispatch(vk, shift))
        return true;

    const int code = dialogCodeOf(control);
    bool dialogKey = false;
    if (vk == VK_RETURN || vk == VK_ESCAPE)
        dialogKey = !(code & WantAllKeys);
    else if (vk >= VK_LEFT && vk <= VK_DOWN)
        dialogKey = !(code & WantArrows);
    if (dialogKey && form->DialogKey(vk, shift))
        return true;

    if (form->KeyPreview) {
        // KeyDown may destroy the window and the focused control with it, and the press must then
        // go no further.
        QPointer<TClsForm> alive(form);
        form->KeyDown(vk, shift);
        if (!alive || vk == 0)
            return true;
    }
    return false;
}

} // namespace orv::ui
