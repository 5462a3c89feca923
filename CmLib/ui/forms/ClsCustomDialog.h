#pragma once

#include "CmLib/ui/forms/ClsHintForm.h"

class TCmButton;
class TCmPanel;

// The OK/Cancel dialog on which the program's dialogs are built: a client panel, and at the
// bottom the OK and Cancel buttons above the status bar. The buttons carry no modal result
// and no handler: each dialog wires them itself.
class TClsCustomDialog : public TClsHintForm
{
    Q_OBJECT

public:
    explicit TClsCustomDialog(QWidget *owner = nullptr);
    ~TClsCustomDialog() override;

    TCmPanel *pnArea = nullptr;
    TCmPanel *pnlBottom = nullptr;
    TCmPanel *pnlButtons = nullptr;
    TCmButton *btnOK = nullptr;
    TCmButton *btnCancel = nullptr;

protected:
    void CreateLayout() override;
};
