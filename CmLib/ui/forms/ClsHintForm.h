#pragma once

#include "CmLib/ui/forms/ClsForm.h"

class TCmBevel;
class TCmStatusBar;

// The plain window: a status bar at the bottom whose first panel shows today's date and whose
// second shows the hint of the focused control.
class TClsHintForm : public TClsForm
{
    Q_OBJECT

public:
    explicit TClsHintForm(QWidget *owner = nullptr);
    ~TClsHintForm() override;

    TCmBevel *bvlSepBottom = nullptr;
    TCmStatusBar *Info = nullptr;

protected:
    void CreateLayout() override;
    void DoShow() override;
};
