// The "Change HotSync Action" window: its layout, the lower buttons' places, and the choice
// it hands back.

#include "components/pfg/HotSyncActionDialog.h"
#include "components/pfg/HotSyncActionForm.h"
#include "components/pfg/HotSyncActionOptions.h"

#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmGroupBox.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/controls/CmRadioButton.h"
#include "platform/rtl/Exception.h"
#include "tests/support/Screenshot.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include "tests/components/pfg/QtPrint.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The form has no parent, so the returned pointer owns it. Events are processed before returning
// so that the showing and layout are done when a test reads positions.
std::unique_ptr<TpfgHotSyncActionForm> shownForm()
{
    std::unique_ptr<TpfgHotSyncActionForm> form(TClsForm::Create<TpfgHotSyncActionForm>(nullptr));
    form->show();
    QApplication::processEvents();
    return form;
}

// The window a modal dialog is showing.
TpfgHotSyncActionForm *shownActionForm()
{
    // Top-level widgets include hidden ones, so a form that exists but is not on screen is passed
    // over. The result is null when no such window is open.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TpfgHotSyncActionForm *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

TEST(ActionWindow, LaidOutAsDescribed)
{
    const auto form = shownForm();
    EXPECT_EQ(form->Caption(), QStringLiteral("Change HotSync Action"));
    EXPECT_EQ(form->size(), QSize(409, 229));
    EXPECT_EQ(form->GBActions->geometry(), QRect(12, 12, 288, 205));
    // No conduit name has been given yet, so the title stops after "for ".
    EXPECT_EQ(form->GBActions->title(), QStringLiteral("HotSync Action for "));
    const char *captions[] = {"&Synchronise the files", "&Desktop overwrites handheld", "H&andheld overwites Desktop", "Do &nothing"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form->Options[i]->text(), QString::fromLatin1(captions[i]));
        EXPECT_LT(form->Pictures[i]->geometry().right(), form->Options[i]->x());   // the picture on its left
    }
    EXPECT_EQ(form->BtnOk->text(), QStringLiteral("OK"));
    EXPECT_TRUE(form->BtnOk->Default());
    EXPECT_TRUE(form->BtnCancel->Cancel());
    EXPECT_TRUE(form->BtnHelp->isHidden());
    EXPECT_EQ(form->CBSetAsDefault->text(), QStringLiteral("Set &as Default"));
    // Against the group box's bottom: About last, Data settings 6 pixels above it.
    EXPECT_EQ(form->BtnAbout->geometry().bottom(), form->GBActions->geometry().bottom());
    // QRect's bottom() is the last row inside the rectangle, y + height - 1, so the extra 1 is
    // taken off to count only the rows between: a bottom of 100 and a next y of 107 leave 6.
    EXPECT_EQ(form->BtnAbout->y() - form->BtnData->geometry().bottom() - 1, 6);
    EXPECT_GT(form->BtnOk->x(), form->GBActions->geometry().right());

    // Only one of them: that one against the bottom.
    form->hide();
    // Changed while the form is hidden; the places are then checked after a new show.
    form->BtnAbout->setVisible(false);
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->BtnData->geometry().bottom(), form->GBActions->geometry().bottom());
}

TEST(ActionWindow, OptionsFollowTheRules)
{
    const auto form = shownForm();
    EXPECT_EQ(form->GetActionIndex(), -1);
    // Disabling option 2 first makes the request for it below fall back to option 0, while option
    // 3, still enabled, is taken as asked.
    form->SetActionEnabled(2, false);
    EXPECT_FALSE(form->Options[2]->isEnabled());
    form->SetActionIndex(2);
    EXPECT_EQ(form->GetActionIndex(), 0);   // the first enabled one
    form->SetActionIndex(3);
    EXPECT_EQ(form->GetActionIndex(), 3);
    EXPECT_THROW(form->SetActionEnabled(4, true), orv::Exception);
}

TEST(ActionWindow, TheDialogShownInItsWindow)
{
    // The presenter is shared by the class, so it is removed again at the end of the test.
    TpfgHotSyncActionOptions::InstallPresenter(TpfgHotSyncActionForm::ShowModalFor);
    TpfgHotSyncActionDialog dialog;
    dialog.ConduitName = QStringLiteral("Protocolo Zaza - Orv Solutions");
    dialog.ActionIndex = 1;
    bool dataClicked = false;
    dialog.OnBtnDataClick = [&] { dataClicked = true; };
    // Execute does not return until the window closes, so the clicks must be queued beforehand.
    // The zero timer fires inside the modal event loop, once the window is up.
    QTimer::singleShot(0, [&] {
        TpfgHotSyncActionForm *form = shownActionForm();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->GBActions->title(), QStringLiteral("HotSync Action for Protocolo Zaza - Orv Solutions"));
        EXPECT_TRUE(form->Options[1]->isChecked());
        orv::test::saveScreenshot(form, QStringLiteral("hotsync-action"));
        // The data button runs its handler without closing the window, so the choices below still
        // act on the same form; only OK ends it.
        form->BtnData->click();
        form->Options[2]->setChecked(true);
        form->CBSetAsDefault->setChecked(true);
        form->BtnOk->click();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(dataClicked);
    EXPECT_EQ(dialog.ActionIndex, 2);
    EXPECT_TRUE(dialog.SetAsDefault);

    // The second run opens with the choice of the first, option 2, and Cancel must leave it in
    // place.
    QTimer::singleShot(0, [] {
        TpfgHotSyncActionForm *form = shownActionForm();
        ASSERT_TRUE(form);
        form->BtnCancel->click();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.ActionIndex, 2);
    TpfgHotSyncActionOptions::InstallPresenter({});
}
