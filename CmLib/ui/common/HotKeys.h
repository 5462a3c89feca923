#pragma once

#include "CmLib/ui/common/CmTypes.h"

#include <QtCore/QString>

class QWidget;

namespace orv::ui {

// The program's hot keys, one registry for all its windows (Qt has no system-wide ones): a
// registered key pressed in any window of the program reaches its target as message 786
// (wParam: the identifier; lParam: the modifiers in the low word, MOD_ALT 1, MOD_CONTROL 2,
// MOD_SHIFT 4, and the key code in the high word) instead of the focused control.
class HotKeys
{
public:
    static constexpr int ModAlt = 1;
    static constexpr int ModControl = 2;
    static constexpr int ModShift = 4;

    // A key already registered is refused: the user is told, and the answer is false.
    static bool Register(QWidget *target, int id, int modifiers, int key);
    static void Unregister(QWidget *target, int id);
    static bool IsRegistered(int modifiers, int key);

    // Delivers a key press that is a registered hot key; false when it is none.
    static bool Dispatch(int key, TShiftState shift);

    // The text of a key combination as the user reads it ("Ctrl+1").
    static QString KeyText(int modifiers, int key);
};

} // namespace orv::ui
