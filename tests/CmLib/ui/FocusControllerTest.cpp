/*
 * Checks two services a window gives its focused control: arrow keys pressed on a button are
 * reported to the window, and the control's long hint appears in the status bar. The test window
 * records the reported keys in a list and carries a button, an edit with a two-part hint and an
 * edit without one. Hints are followed by a controller shared by the whole process, so the hint
 * test switches it on first and off at the end. The windows must be active before focus and key
 * presses count.
 */
#include "CmLib/ui/common/CmFocusController.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmStatusBar.h"
#include "CmLib/ui/forms/ClsHintForm.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using orv::test::activate;
using orv::test::press;
using orv::test::settle;

namespace {

class ArrowWindow : public TClsHintForm
{
public:
    using TClsHintForm::TClsHintForm;
    TCmButton *button = nullptr;
    QLineEdit *edit = nullptr;
    QLineEdit *silent = nullptr;
    QList<int> arrows;

protected:
    void CreateLayout() override
    {
        TClsHintForm::CreateLayout();
        edit = Add<QLineEdit>(this, QStringLiteral("edit"), QRect(8, 8, 100, 21));
        // The text after the bar is the long hint, the one the status bar shows; a hint without a
        // bar, as on the button below, is shown whole.
        orv::ui::setHint(edit, QStringLiteral("Nome|Nome do cliente"));
        silent = Add<QLineEdit>(this, QStringLiteral("silent"), QRect(8, 40, 100, 21));
        button = Add<TCmButton>(this, QStringLiteral("button"), QRect(8, 80, 86, 24));
        orv::ui::setHint(button, QStringLiteral("Gravar"));
    }
    void DoArrowKey(int key) override { arrows << key; }
};

} // namespace

TEST(FocusControllerTest, AnArrowOnAButtonIsReportedToItsWindow)
{
    std::unique_ptr<ArrowWindow> window(TClsForm::Create<ArrowWindow>(nullptr));
    ASSERT_TRUE(activate(window.get()));
    window->button->setFocus();
    press(Qt::Key_Left);
    settle();
    // The window gets the Windows virtual key code, 37 for the left arrow, and not Qt::Key_Left.
    EXPECT_EQ(window->arrows, QList<int>{37});
    window->edit->setFocus();
    press(Qt::Key_Left);
    settle();
    // Still one entry: in an edit the arrow belongs to the text cursor and is not reported.
    EXPECT_EQ(window->arrows, QList<int>{37});
}

TEST(FocusControllerTest, TheStatusBarShowsTheLongHintOfTheFocusedControl)
{
    TCmFocusController::Instance()->Activate(true);
    std::unique_ptr<ArrowWindow> window(TClsForm::Create<ArrowWindow>(nullptr));
    ASSERT_TRUE(activate(window.get()));
    window->edit->setFocus();
    EXPECT_EQ(window->Info->Panel(1).Text, QStringLiteral("Nome do cliente"));
    window->button->setFocus();
    EXPECT_EQ(window->Info->Panel(1).Text, QStringLiteral("Gravar"));
    window->silent->setFocus();
    EXPECT_EQ(window->Info->Panel(1).Text, QString());   // no hint empties the panel

    // A bar whose hint panel is off, or past its panels, is left alone.
    window->Info->SetHintPanelIndex(-1);
    // This edit has a hint and the panel is empty from the step before, so a panel that stays
    // empty proves that nothing was written.
    window->edit->setFocus();
    EXPECT_EQ(window->Info->Panel(1).Text, QString());
    window->Info->SetHintPanelIndex(5);
    window->button->setFocus();
    EXPECT_EQ(window->Info->Panel(1).Text, QString());
    TCmFocusController::Instance()->Activate(false);
}
