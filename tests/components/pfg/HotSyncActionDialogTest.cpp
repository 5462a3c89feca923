// The HotSync action dialog's rules, apart from its window: which option shows, captions,
// and what confirming or cancelling leaves.

#include "components/pfg/HotSyncActionDialog.h"
#include "components/pfg/HotSyncActionOptions.h"

#include "platform/rtl/Exception.h"

#include "tests/components/pfg/QtPrint.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the window with a presenter that records the form it is given and then plays the
// user: no answer means Cancel, an answer means OK with that choice. The presenter is shared by
// the whole class and captures this, so TearDown must remove it before the fixture goes.
class ActionDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        TpfgHotSyncActionOptions::InstallPresenter([this](TpfgHotSyncActionOptions &form) {
            // Copied before the answer is applied, so shown holds what the user would have seen on
            // opening.
            shown = form;
            if (!answer)
                return false;
            form.checked = answer->first;
            form.setAsDefault = answer->second;
            return true;
        });
    }
    void TearDown() override { TpfgHotSyncActionOptions::InstallPresenter({}); }

    TpfgHotSyncActionDialog dialog;
    TpfgHotSyncActionOptions shown;
    // The checked option's index, then the "Set as Default" state.
    std::optional<std::pair<int, bool>> answer;
};

} // namespace

TEST_F(ActionDialog, ADisabledOptionGivesWayToTheFirstEnabled)
{
    // Options 2 and 0 are both disabled, so the search from the start stops at 1. The dialog is
    // cancelled, and only what was shown is checked.
    dialog.ActionIndex = 2;
    dialog.ActionEnabled[2] = false;
    dialog.ActionEnabled[0] = false;
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(shown.checked, 1);
    EXPECT_EQ(shown.enabled, (std::array<bool, 4>{false, true, false, true}));
}

TEST_F(ActionDialog, CaptionsAndButtons)
{
    // With no conduit name the caption says "Untitled", and without click handlers the form gets
    // none for its two lower buttons.
    dialog.Execute();
    EXPECT_EQ(shown.groupCaption, QStringLiteral("HotSync Action for Untitled"));
    EXPECT_FALSE(shown.onData);
    EXPECT_FALSE(shown.onAbout);
    dialog.ConduitName = QStringLiteral("Protocolo");
    // A caption of blanks counts as none and gives way to the default "Data settings".
    dialog.BtnDataCaption = QStringLiteral("   ");
    dialog.OnBtnDataClick = [] {};
    dialog.BtnAboutCaption = QStringLiteral("Sobre");
    dialog.OnBtnAboutClick = [] {};
    dialog.Execute();
    EXPECT_EQ(shown.groupCaption, QStringLiteral("HotSync Action for Protocolo"));
    EXPECT_EQ(shown.dataCaption, QStringLiteral("Data settings"));
    EXPECT_EQ(shown.aboutCaption, QStringLiteral("Sobre"));
}

TEST_F(ActionDialog, ConfirmingTakesTheChoiceCancellingLeavesAll)
{
    dialog.ActionIndex = 1;
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.ActionIndex, 1);
    EXPECT_FALSE(dialog.SetAsDefault);
    answer = std::pair{3, true};
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.ActionIndex, 3);
    EXPECT_TRUE(dialog.SetAsDefault);
}

TEST(ActionForm, OptionIndexesOutsideTheFourAreRefused)
{
    TpfgHotSyncActionOptions form;
    EXPECT_EQ(form.GetActionIndex(), -1);   // none checked as laid out
    // The nearest values on either side of the valid range 0 to 3.
    for (int bad : {-1, 4}) {
        try {
            form.SetActionEnabled(bad, true);
            FAIL() << bad;
        } catch (const orv::Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Invalid index to ActionEnabled property"));
        }
        EXPECT_THROW(form.SetActionIndex(bad), orv::Exception);
    }
    form.enabled = {false, false, false, false};
    form.SetActionIndex(2);
    EXPECT_EQ(form.GetActionIndex(), -1);   // none enabled: nothing changes
}
