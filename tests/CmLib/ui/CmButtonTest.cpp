/*
 * Checks what makes a TCmButton click, how its drawing switches exclude one another, and when a
 * click passes its modal result to the window. ButtonWindow counts clicks through Qt's clicked
 * signal, so a test can tell a real click from a key that moved the focus. Key tests need the
 * window active first; the drawing test sends its own mouse events and reads a pixel.
 */
#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <QtGui/QEnterEvent>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using orv::test::activate;
using orv::test::press;

namespace {

class ButtonWindow : public TClsForm
{
public:
    using TClsForm::TClsForm;
    QLineEdit *edit = nullptr;
    TCmButton *save = nullptr;
    TCmButton *close = nullptr;
    int saves = 0;
    int closes = 0;

protected:
    void CreateLayout() override
    {
        edit = Add<QLineEdit>(this, QStringLiteral("edit"), QRect(8, 8, 100, 21));
        save = Add<TCmButton>(this, QStringLiteral("save"), QRect(8, 40, 86, 24));
        close = Add<TCmButton>(this, QStringLiteral("close"), QRect(100, 40, 86, 24));
        // As the cancel button, close answers Escape even when the focus is in the edit.
        close->SetCancel(true);
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
        QObject::connect(close, &QPushButton::clicked, [this] { ++closes; });
    }
};

// Sends the enter or leave event straight to the button, so the result does not depend on where
// the real pointer is.
void hover(TCmButton *button, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(button, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
    }
}

} // namespace

TEST(CmButtonTest, EnterClicksTheFocusedButtonUnlessOnlyCtrlEnterMay)
{
    std::unique_ptr<ButtonWindow> window(TClsForm::Create<ButtonWindow>(nullptr));
    ASSERT_TRUE(activate(window.get()));
    window->save->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(window->saves, 1);
    press(Qt::Key_Return, Qt::ShiftModifier);   // Shift+Enter never clicks
    EXPECT_EQ(window->saves, 1);

    // Shift+Enter may have moved the focus, so it is put back before the next key.
    window->save->setFocus();
    window->save->SetCtrlEnterToClick(true);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(window->saves, 1);
    EXPECT_EQ(window->close, QApplication::focusWidget());   // the window moved on instead
    window->save->setFocus();
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(window->saves, 2);
}

TEST(CmButtonTest, TheDefaultButtonTakesEnterFromAnEditAndTheCancelButtonEscape)
{
    std::unique_ptr<ButtonWindow> window(TClsForm::Create<ButtonWindow>(nullptr));
    window->save->SetDefault(true);
    ASSERT_TRUE(activate(window.get()));
    window->edit->setFocus();
    // Enter in the edit clicks the default button, where it would otherwise move the focus on.
    press(Qt::Key_Return);
    EXPECT_EQ(window->saves, 1);
    press(Qt::Key_Escape);
    EXPECT_EQ(window->closes, 1);
}

TEST(CmButtonTest, TheLookSwitchesTurnEachOtherOff)
{
    TCmButton button;
    EXPECT_EQ(button.width(), 100);
    button.SetFlat(true);
    button.SetXPEffect(true);
    // Turning on the default drawing clears both other looks, and turning Flat on again clears the
    // default drawing. Flat and XPEffect may be on together, as the next test needs.
    button.SetDefaultDraw(true);
    EXPECT_FALSE(button.Flat());
    EXPECT_FALSE(button.XPEffect());
    button.SetFlat(true);
    EXPECT_FALSE(button.DefaultDraw());
}

TEST(CmButtonTest, AFlatXPButtonShowsTheNavyFrameOnlyWhileTheMouseIsOver)
{
    ButtonWindow window;
    // The window is the parent and deletes the button.
    TCmButton *button = new TCmButton(&window);
    button->setGeometry(8, 8, 86, 24);
    button->SetFlat(true);
    button->SetXPEffect(true);
    window.show();
    // The rounded frame's top edge runs 2 pixels in from the top, past its corners.
    const QPoint edge(40, 2);
    // Grabs the button afresh on each call, so the colour is that of its present state.
    auto frameColor = [&] { return button->grab().toImage().pixelColor(edge); };
    EXPECT_EQ(frameColor(), QColor(0x80, 0x80, 0x80));
    hover(button, true);
    EXPECT_TRUE(button->MouseInside());
    EXPECT_EQ(frameColor(), orv::ui::toQColor(clNavy));
    hover(button, false);
    EXPECT_EQ(frameColor(), QColor(0x80, 0x80, 0x80));

    button->setEnabled(false);
    hover(button, true);   // a disabled flat button ignores the mouse
    EXPECT_FALSE(button->MouseInside());
}

TEST(CmButtonTest, AClickGivesTheWindowItsModalResultBeforeTheHandlersRun)
{
    std::unique_ptr<ButtonWindow> window(TClsForm::Create<ButtonWindow>(nullptr));
    window->save->SetModalResult(mrOk);
    // Starts at a value other than mrOk, so a handler that never runs fails the test too.
    TModalResult seenInHandler = -1;
    QObject::connect(window->save, &QPushButton::clicked, [&] { seenInHandler = window->ModalResult(); });
    window->save->click();
    EXPECT_EQ(seenInHandler, mrOk);
}
