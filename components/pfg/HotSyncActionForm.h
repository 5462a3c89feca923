#pragma once

#include "CmLib/ui/forms/ClsForm.h"

#include <array>

class TCmButton;
class TCmCheckBox;
class TCmGroupBox;
class TCmImage;
class TCmRadioButton;
struct TpfgHotSyncActionOptions;

// The "Change HotSync Action" window: the four options in a group box, each with a picture,
// OK and Cancel, the set-as-default box, and the data-settings and about buttons at the
// bottom right.
class TpfgHotSyncActionForm : public TClsForm
{
    Q_OBJECT
public:
    explicit TpfgHotSyncActionForm(QWidget *owner = nullptr);
    ~TpfgHotSyncActionForm() override;

    TCmGroupBox *GBActions = nullptr;
    std::array<TCmRadioButton *, 4> Options{};   // RBSyncFiles, RBPCtoHH, RBHHtoPC, RBDoNothing
    std::array<TCmImage *, 4> Pictures{};
    TCmButton *BtnOk = nullptr;
    TCmButton *BtnCancel = nullptr;
    TCmButton *BtnHelp = nullptr;
    TCmCheckBox *CBSetAsDefault = nullptr;
    TCmButton *BtnData = nullptr;
    TCmButton *BtnAbout = nullptr;

    // Index outside 0..3 raises "Invalid index to ActionEnabled property".
    void SetActionEnabled(int index, bool enabled);
    int GetActionIndex() const;
    void SetActionIndex(int index);

    // Shows the options in the window, modally; on OK writes the choice back. The way the
    // host shows the dialog when it has a GUI application.
    static bool ShowModalFor(TpfgHotSyncActionOptions &options);

protected:
    void CreateLayout() override;
    void DoShow() override;

private:
    void placeLowerButtons();
};
