#include "KeyboardPath.h"

#include "ClsForm.h"
#include "CmFocusController.h"
#include "ControlProps.h"
#include "HotKeys.h"
#include "VirtualKeys.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>

namespace orv::ui {

int dialogCodeOf(const QWidget *control)
{
    if (!control)
        return 0;
    const QVariant own = control->property("DialogCode");
    if (own.isValid())
        return own.toInt();
    if (qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QTextEdit *>(control))
        return WantArrows | WantAllKeys | WantChars;
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractItemView *>(control)
        || qobject_cast<const QComboBox *>(control))
        return WantArrows | WantChars;
    if (qobject_cast<const QAbstractSpinBox *>(control) || qobject_cast<const QAbstractSlider *>(control)
        || qobject_cast<const QTabBar *>(control))
        return WantArrows;
    return 0;
}

void KeyboardPath::install()
{
    static QPointer<KeyboardPath> path;
    if (path || !QCoreApplication::instance())
        return;
    path = new KeyboardPath(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(path);
}

bool KeyboardPath::eventFilter(QObject *receiver, QEvent *event)
{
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
        QPointer<TClsForm> alive(form);
        form->KeyDown(vk, shift);
        if (!alive || vk == 0)
            return true;
    }
    return false;
}

} // namespace orv::ui
