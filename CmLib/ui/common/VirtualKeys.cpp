/*
 * Translates between Qt keys and Windows key codes in both directions. One table serves the
 * special keys, while letters, digits and function keys are computed by their distance from the
 * first of their range. Both functions answer a zero key for anything else.
 */
#include "CmLib/ui/common/VirtualKeys.h"

#include <QtGui/QKeyEvent>

namespace orv::ui {

namespace {

struct KeyRow
{
    int qt;
    int vk;
    bool keypad;   // the row holds only for keypad keys
};

// Keys the keypad and the main keyboard share come twice; the keypad row is tested first.
constexpr KeyRow Keys[] = {
    {Qt::Key_Plus, VK_ADD, true},
    {Qt::Key_Minus, VK_SUBTRACT, true},
    {Qt::Key_Asterisk, VK_MULTIPLY, true},
    {Qt::Key_Slash, VK_DIVIDE, true},
    {Qt::Key_Comma, VK_DECIMAL, true},
    {Qt::Key_Period, VK_DECIMAL, true},
    {Qt::Key_Backspace, VK_BACK, false},
    {Qt::Key_Tab, VK_TAB, false},
    {Qt::Key_Backtab, VK_TAB, false},
    {Qt::Key_Return, VK_RETURN, false},
    {Qt::Key_Enter, VK_RETURN, false},
    {Qt::Key_Escape, VK_ESCAPE, false},
    {Qt::Key_Space, VK_SPACE, false},
    {Qt::Key_PageUp, VK_PRIOR, false},
    {Qt::Key_PageDown, VK_NEXT, false},
    {Qt::Key_End, VK_END, false},
    {Qt::Key_Home, VK_HOME, false},
    {Qt::Key_Left, VK_LEFT, false},
    {Qt::Key_Up, VK_UP, false},
    {Qt::Key_Right, VK_RIGHT, false},
    {Qt::Key_Down, VK_DOWN, false},
    {Qt::Key_Insert, VK_INSERT, false},
    {Qt::Key_Delete, VK_DELETE, false},
};

} // namespace

int virtualKey(const QKeyEvent *event)
{
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // Keypad digits have codes of their own: keypad 5 gives 96 + 5 = 101, while the 5 of the main
    // keyboard gives 53.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK_NUMPAD0 + (key - Qt::Key_0);
    for (const KeyRow &row : Keys) {
        // A keypad press may also match a general row, so the keypad's Enter gives VK_RETURN. The
        // main keyboard's plus skips the keypad row and ends as 0.
        if (row.qt == key && (keypad || !row.keypad))
            return row.vk;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    return 0;
}

QtKey qtKeyOf(int vk)
{
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return {Qt::Key_0 + (vk - VK_NUMPAD0), true};
    // Several Qt keys can share a code, and the first row wins: VK_TAB gives Key_Tab rather than
    // Key_Backtab, and VK_DECIMAL gives the keypad comma.
    for (const KeyRow &row : Keys)
        if (row.vk == vk)
            return {row.qt, row.keypad};
    if (vk >= 'A' && vk <= 'Z')
        return {Qt::Key_A + (vk - 'A'), false};
    if (vk >= '0' && vk <= '9')
        return {Qt::Key_0 + (vk - '0'), false};
    // The range is 112 to 135, F1 to F24.
    if (vk >= VK_F1 && vk < VK_F1 + 24)
        return {Qt::Key_F1 + (vk - VK_F1), false};
    return {};
}

} // namespace orv::ui
