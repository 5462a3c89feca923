/*
 * Keeps one list of key combinations for the whole program and posts a message to the widget that
 * registered the pressed one. Register refuses a combination already taken, so Dispatch can stop
 * at the first match. Targets are held by QPointer, so a destroyed widget stops matching without
 * being unregistered.
 */
#include "CmLib/ui/common/HotKeys.h"

#include "CmLib/core/framework/OrvMessage.h"
#include "CmLib/ui/common/CmMessages.h"
#include "CmLib/ui/common/VirtualKeys.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QKeySequence>
#include <QtWidgets/QWidget>

namespace orv::ui {

namespace {

struct Registration
{
    QPointer<QWidget> target;
    int id;
    int modifiers;
    int key;
};

QList<Registration> &registry()
{
    static QList<Registration> list;
    return list;
}

int modifiersOf(TShiftState shift)
{
    return (shift & Qt::AltModifier ? HotKeys::ModAlt : 0) | (shift & Qt::ControlModifier ? HotKeys::ModControl : 0)
           | (shift & Qt::ShiftModifier ? HotKeys::ModShift : 0);
}

void dropDeadTargets()
{
    registry().removeIf([](const Registration &r) { return r.target.isNull(); });
}

} // namespace

bool HotKeys::Register(QWidget *target, int id, int modifiers, int key)
{
    // Lookups already pass over dead targets; this keeps their entries from piling up in the list.
    dropDeadTargets();
    if (IsRegistered(modifiers, key)) {
        OrvMessage(QStringLiteral("A tecla de atalho %1 já está em uso por outra janela.").arg(KeyText(modifiers, key)),
                   TOrvDlgType::dtWarning, {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
        return false;
    }
    registry().append({target, id, modifiers, key});
    return true;
}

void HotKeys::Unregister(QWidget *target, int id)
{
    // Register does not compare identifiers, so one target may hold several keys under the same
    // one; all of them go here.
    registry().removeIf([&](const Registration &r) { return r.target == target && r.id == id; });
}

bool HotKeys::IsRegistered(int modifiers, int key)
{
    return std::any_of(registry().cbegin(), registry().cend(), [&](const Registration &r) {
        return r.target && r.modifiers == modifiers && r.key == key;
    });
}

bool HotKeys::Dispatch(int key, TShiftState shift)
{
    // virtualKey answers 0 for a key it does not know, which must not match an entry.
    if (key == 0)
        return false;
    const int modifiers = modifiersOf(shift);
    for (const Registration &r : std::as_const(registry())) {
        if (r.target && r.modifiers == modifiers && r.key == key) {
            // Ctrl+F5 arrives with 116 in the high word and 2 in the low word.
            postMessage(r.target, WM_HOTKEY, r.id, (qintptr(key) << 16) | modifiers);
            return true;
        }
    }
    return false;
}

QString HotKeys::KeyText(int modifiers, int key)
{
    // Goes back to Qt's key code, because QKeySequence builds its text from Qt keys and not from
    // Windows codes.
    const QtKey qt = qtKeyOf(key);
    int combination = qt.key;
    if (modifiers & ModControl)
        combination |= Qt::ControlModifier;
    if (modifiers & ModShift)
        combination |= Qt::ShiftModifier;
    if (modifiers & ModAlt)
        combination |= Qt::AltModifier;
    if (qt.keypad)
        combination |= Qt::KeypadModifier;
    return QKeySequence(combination).toString(QKeySequence::NativeText);
}

} // namespace orv::ui
