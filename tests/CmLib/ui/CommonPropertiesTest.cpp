/*
 * Tests the object that controls such as TCmPanel carry to take part in shared behaviour, and the
 * event listeners hung on it. Listeners are called in the order they were added; false lets an
 * event go on to the next one, true ends it there. The last test follows Escape from a focused
 * control to the cancel button of a dialog.
 */
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/forms/ClsCustomDialog.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using orv::test::activate;
using orv::test::press;

TEST(CommonPropertiesTest, AControlMadeInCodeIsSwitchedByItsArea)
{
    TCmPanel panel;
    EXPECT_EQ(panel.CommonProperties()->OwnerCommands(), TOrvOwnerCommands{ocDoControl});
    EXPECT_EQ(GetCommonProperties(&panel), panel.CommonProperties());
    QLineEdit plain;
    EXPECT_EQ(GetCommonProperties(&plain), nullptr);
}

TEST(CommonPropertiesTest, ListenersSeeEventsInTheOrderTheyWereAdded)
{
    TCmPanel panel;
    TCommonProperties *properties = panel.CommonProperties();
    QStringList seen;
    // The returned registration is the handle for removal. The type is tested because other events
    // may pass through too, and seen must hold one entry per listener.
    auto *first = AddMessageListener(properties, [&](QEvent *e) {
        if (e->type() == QEvent::EnabledChange)
            seen << QStringLiteral("first");
        return false;
    });
    auto *second = AddMessageListener(properties, [&](QEvent *e) {
        if (e->type() == QEvent::EnabledChange)
            seen << QStringLiteral("second");
        return false;
    });
    panel.setEnabled(false);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));

    RemoveMessageListener(properties, first);
    EXPECT_TRUE(properties->HasListeners());
    RemoveMessageListener(properties, second);
    EXPECT_FALSE(properties->HasListeners());   // the list goes with the last one
    RemoveMessageListener(properties, second);  // nothing there: nothing happens
}

TEST(CommonPropertiesTest, AListenerThatTakesAnEventStopsItAndMayRemoveItself)
{
    TCmPanel panel;
    TCommonProperties *properties = panel.CommonProperties();
    TCommonProperties::TListenerRegistration *self = nullptr;
    int later = 0;
    // self is captured by reference because the call assigns it only on return, after the lambda
    // has been made.
    self = properties->AddMessageListener([&](QEvent *e) {
        if (e->type() != QEvent::User)
            return false;
        // The listener leaves while it is being called, so the list must bear a removal during its
        // own walk. The true below keeps later at 0; the second event finds this listener gone and
        // brings later to 1.
        properties->RemoveMessageListener(self);
        return true;
    });
    properties->AddMessageListener([&](QEvent *e) {
        later += e->type() == QEvent::User;
        return false;
    });
    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&panel, &first);
    EXPECT_EQ(later, 0);
    QEvent second(QEvent::User);
    QCoreApplication::sendEvent(&panel, &second);
    EXPECT_EQ(later, 1);
}

namespace {

class MemoDialog : public TClsCustomDialog
{
public:
    using TClsCustomDialog::TClsCustomDialog;
    TCmMemo *memo = nullptr;
    QLineEdit *edit = nullptr;

protected:
    void CreateLayout() override
    {
        // The base layout comes first, as the lines below need pnArea and btnCancel.
        TClsCustomDialog::CreateLayout();
        memo = Add<TCmMemo>(pnArea, QStringLiteral("memo"), QRect(8, 8, 200, 80));
        edit = Add<QLineEdit>(pnArea, QStringLiteral("edit"), QRect(8, 100, 200, 21));
        // Makes this button the one that Escape clicks.
        btnCancel->SetCancel(true);
    }
};

} // namespace

TEST(CommonPropertiesTest, EscapeInAMemoReachesTheDialogsCancelButton)
{
    std::unique_ptr<MemoDialog> dialog(TClsForm::Create<MemoDialog>(nullptr));
    int cancelled = 0;
    QObject::connect(dialog->btnCancel, &QPushButton::clicked, [&] { ++cancelled; });
    ASSERT_TRUE(activate(dialog.get()));
    dialog->memo->setFocus();
    press(Qt::Key_Escape);
    // Exactly one click: Escape must not be acted on both from the memo and by the window.
    EXPECT_EQ(cancelled, 1);
    // A single-line edit does not take Escape: it goes to the window as a dialog key, once.
    dialog->edit->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(cancelled, 2);
}
