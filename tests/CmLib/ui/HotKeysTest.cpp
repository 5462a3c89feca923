/*
 * Checks the table of hot keys and the translation of Qt key events to Windows key codes. A key is
 * registered for one widget with an id and modifiers; a second widget asking for the same
 * combination is refused with a message. Dispatch then matches key and modifiers and sends a
 * WM_HOTKEY message, which the target widget records.
 */
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/common/CmMessages.h"
#include "CmLib/ui/common/HotKeys.h"
#include "CmLib/ui/common/VirtualKeys.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <gtest/gtest.h>

using namespace orv::ui;

namespace {

class Target : public QWidget
{
public:
    QList<std::pair<qintptr, qintptr>> received;

protected:
    bool event(QEvent *event) override
    {
        // Other events go on to QWidget, so the widget still behaves normally.
        if (WindowMessage::messageOf(event) == WM_HOTKEY) {
            const auto *m = static_cast<WindowMessage *>(event);
            received.append({m->wParam(), m->lParam()});
            return true;
        }
        return QWidget::event(event);
    }
};

} // namespace

TEST(HotKeysTest, ARegisteredKeyReachesItsTargetAndASecondRegistrationIsRefusedAloud)
{
    // Takes the place of the message box, so that the refusal can be read from a list and the test
    // does not stop at a dialog.
    auto scripted = std::make_shared<orv::ScriptedMessagePresenter>();
    auto previous = orv::MessagePresenter::install(scripted);
    Target target;
    Target other;
    // The keypad's 1, 0x60 + 1 = 97, serves both as the registration's id and as its key code.
    const int key = VK_NUMPAD0 + 1;
    ASSERT_TRUE(HotKeys::Register(&target, key, HotKeys::ModControl, key));
    EXPECT_FALSE(HotKeys::Register(&other, key, HotKeys::ModControl, key));
    ASSERT_EQ(scripted->requests().size(), 1);
    EXPECT_TRUE(scripted->requests()[0].text.contains(QStringLiteral("já está em uso")));

    // The same key without Ctrl is another combination and finds no target.
    EXPECT_FALSE(HotKeys::Dispatch(key, Qt::NoModifier));
    EXPECT_TRUE(HotKeys::Dispatch(key, Qt::ControlModifier));
    orv::test::settle();
    ASSERT_EQ(target.received.size(), 1);
    EXPECT_EQ(target.received[0].first, key);
    // As in Windows, the key is in the high word and the modifiers in the low one: 97 << 16 =
    // 6356992, with the Ctrl bit added.
    EXPECT_EQ(target.received[0].second, (qintptr(key) << 16) | HotKeys::ModControl);
    EXPECT_TRUE(other.received.isEmpty());

    // Registrations are shared by the process and the target is a local, so the key is given back
    // before it goes.
    HotKeys::Unregister(&target, key);
    EXPECT_FALSE(HotKeys::IsRegistered(HotKeys::ModControl, key));
    orv::MessagePresenter::install(previous);
}

TEST(HotKeysTest, KeypadKeysHaveTheirOwnCodes)
{
    QKeyEvent keypadPlus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    QKeyEvent keypadOne(QEvent::KeyPress, Qt::Key_1, Qt::KeypadModifier | Qt::ControlModifier);
    QKeyEvent one(QEvent::KeyPress, Qt::Key_1, Qt::ControlModifier);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(virtualKey(&keypadPlus), VK_ADD);
    // 0 means that the key has no code here; only the keypad's plus is VK_ADD.
    EXPECT_EQ(virtualKey(&plus), 0);
    EXPECT_EQ(virtualKey(&keypadOne), VK_NUMPAD0 + 1);
    // Digits of the main row use their ASCII value, 49 for '1', whatever modifiers are held.
    EXPECT_EQ(virtualKey(&one), '1');
    EXPECT_EQ(virtualKey(&enter), VK_RETURN);
}
