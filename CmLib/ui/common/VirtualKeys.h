#pragma once

class QKeyEvent;

namespace orv::ui {

// The Windows key codes the window rules test (a key event's code as the rules count it).
constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;
constexpr int VK_NEXT = 34;
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;
constexpr int VK_NUMPAD0 = 96;
constexpr int VK_MULTIPLY = 106;
constexpr int VK_ADD = 107;
constexpr int VK_SUBTRACT = 109;
constexpr int VK_DECIMAL = 110;
constexpr int VK_DIVIDE = 111;
constexpr int VK_F1 = 112;

// The Windows code of a key press: letters and digits by their upper-case character, the
// keypad's keys by their own codes (Qt marks them with the keypad modifier); 0 for a key the
// rules never name.
int virtualKey(const QKeyEvent *event);

// The key press that a Windows key code and shift state stand for (the reverse, for the keys
// the rules name): a Qt key and its keypad flag.
struct QtKey
{
    int key = 0;
    bool keypad = false;
};
QtKey qtKeyOf(int virtualKey);

} // namespace orv::ui
