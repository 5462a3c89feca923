/*
 * Tests the small button that stands beside an edit and acts for it. Its shortcut moves the focus
 * to the edit, its click is passed on to the edit, and it takes over the edit's moves, enabled
 * state and font. The shortcuts live in a registry outside the button, so the tests also check
 * that an entry goes when the shortcut is cleared or the button is destroyed. The icon test needs
 * no window.
 */
#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/HotKeys.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <gtest/gtest.h>

#include <memory>

using orv::test::activate;
using orv::test::press;
using orv::test::settle;
using orv::ui::HotKeys;
using orv::ui::toQColor;

namespace {

// A selector edit with its button to the left, and another edit.
class SelectorWindow : public TClsForm
{
public:
    using TClsForm::TClsForm;
    TCmSpeedButton *button = nullptr;
    TCmSpockEdit *selector = nullptr;
    TCmSpockEdit *other = nullptr;

protected:
    void CreateLayout() override
    {
        SetClientSize(300, 100);
        button = Add<TCmSpeedButton>(this, QStringLiteral("btnSelector"), QRect(10, 10, 21, 21));
        button->setText(QStringLiteral("1"));
        selector = Add<TCmSpockEdit>(this, QStringLiteral("edtSelector"), QRect(33, 10, 80, 21));
        other = Add<TCmSpockEdit>(this, QStringLiteral("edtOther"), QRect(33, 50, 80, 21));
        // The edit has to exist before it can be linked, so the link and the shortcut come after
        // all three controls are made.
        button->SetFocusControl(selector);
        button->SetShortCut(scCtrl | '1');
    }
};

class CmSpeedButtonTest : public ::testing::Test
{
protected:
    void SetUp() override { window.reset(TClsForm::Create<SelectorWindow>(nullptr)); }

    std::unique_ptr<SelectorWindow> window;
};

} // namespace

TEST_F(CmSpeedButtonTest, CtrlWithTheKeypadDigitFocusesTheEditButTheMainKeyboardDigitDoesNot)
{
    ASSERT_TRUE(activate(window.get()));
    EXPECT_EQ(orv::ui::hintOf(window->button), QStringLiteral("Ctrl+1"));
    window->other->setFocus();
    // The same digit is pressed twice, first without and then with the keypad modifier. Events are
    // run after each press, so a focus change that comes late is seen too.
    press(Qt::Key_1, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(window->other->hasFocus());
    press(Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    settle();
    EXPECT_TRUE(window->selector->hasFocus());

    // A disabled edit stays where it is.
    window->other->setFocus();
    // The focus is moved away first. The shortcut must then leave it there, because a disabled
    // edit cannot take it.
    window->selector->setEnabled(false);
    press(Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    settle();
    EXPECT_TRUE(window->other->hasFocus());
}

TEST_F(CmSpeedButtonTest, ClearingTheShortCutEmptiesTheCaptionAndReleasesTheKey)
{
    // The shortcut was given as Ctrl with '1', which is 0x31, but it is registered under 0x61, the
    // keypad's 1. That is why the digit of the main keyboard does nothing.
    EXPECT_TRUE(HotKeys::IsRegistered(HotKeys::ModControl, 0x61));
    window->button->SetShortCut(0);
    EXPECT_EQ(window->button->text(), QString());
    EXPECT_FALSE(HotKeys::IsRegistered(HotKeys::ModControl, 0x61));

    // The key goes with the button, and with a change of edit.
    window->button->SetShortCut(scCtrl | scShift | 'K');
    EXPECT_TRUE(HotKeys::IsRegistered(HotKeys::ModControl | HotKeys::ModShift, 'K'));
    window->button->SetFocusControl(window->other);
    EXPECT_TRUE(HotKeys::IsRegistered(HotKeys::ModControl | HotKeys::ModShift, 'K'));
    window.reset();
    EXPECT_FALSE(HotKeys::IsRegistered(HotKeys::ModControl | HotKeys::ModShift, 'K'));
}

TEST_F(CmSpeedButtonTest, AClickOpensTheEditsListOrLookupAfterTheButtonsOwnHandlers)
{
    QStringList seen;
    QObject::connect(window->button, &QAbstractButton::clicked, [&] { seen << QStringLiteral("click"); });
    // Stands in the edit's event, so the list shows both that the click reached the edit and that
    // the button's own handler ran before it.
    window->selector->OnCtrlEnter = [&](QObject *) { seen << QStringLiteral("1526"); };
    window->button->click();
    settle();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("click"), QStringLiteral("1526")}));
}

TEST_F(CmSpeedButtonTest, TheButtonFollowsTheEditsMovesAndEnabledState)
{
    ASSERT_TRUE(activate(window.get()));
    // The edit moves from (33, 10) by 10 each way, and the button goes from (10, 10) to (20, 20).
    window->selector->move(43, 20);
    EXPECT_EQ(window->button->pos(), QPoint(20, 20));
    window->selector->setEnabled(false);
    EXPECT_FALSE(window->button->isEnabled());
    window->selector->setEnabled(true);
    EXPECT_TRUE(window->button->isEnabled());
    // Its font is the edit's face and size, bold and underlined.
    EXPECT_EQ(window->button->font().family(), window->selector->font().family());
    EXPECT_TRUE(window->button->font().bold());
    EXPECT_TRUE(window->button->font().underline());
}

TEST(CmSpeedButtonIconTest, EachColouredIconSetsItsFontColourAndATwoImageGlyph)
{
    const std::pair<TOrvIconColor, TColor> icons[] = {
        {bcRed, clRed}, {bcYellow, clYellow}, {bcBlue, clBlue}, {bcBlack, clBlack}, {bcGreen, clLime},
    };
    for (const auto &[icon, color] : icons) {
        // A new button for each icon, so no colour or glyph is left over from the one before.
        TCmSpeedButton button;
        button.SetCmIcon(icon);
        EXPECT_EQ(button.CmIcon(), icon);
        EXPECT_EQ(button.palette().color(QPalette::ButtonText), toQColor(color)) << int(icon);
        ASSERT_TRUE(button.HasGlyph());
        // QIcon may return a smaller pixmap than the one asked for, so an equal size shows that
        // the glyph really fills 15 by 21.
        EXPECT_EQ(button.icon().pixmap(QSize(15, 21)).size(), QSize(15, 21));
    }
    TCmSpeedButton custom;
    // The custom kind brings no picture of its own, so the button stays without a glyph.
    custom.SetCmIcon(bcCustom);
    EXPECT_FALSE(custom.HasGlyph());
}
