#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

class TCmLabel;
class TCmMemo;

// The progress of the backup before an upgrade: the service's lines as they come.
class TClsControlVersionBackup : public TClsCustomDialog
{
    Q_OBJECT

public:
    using TClsCustomDialog::TClsCustomDialog;

    TCmLabel *lblAguarde = nullptr;
    TCmMemo *Memo = nullptr;

    void AddLine(const QString &line);

protected:
    void CreateLayout() override;
};
