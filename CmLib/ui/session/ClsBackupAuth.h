#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

class TCmCheckBox;
class TCmLabel;
class TCmMemo;

// The backup question asked before a schema upgrade. A database on one of the maker's hosted
// servers is backed up by the maker: the dialog then says only why the upgrade is needed and
// offers no backup.
class TClsBackupAuth : public TClsCustomDialog
{
    Q_OBJECT

public:
    using TClsCustomDialog::TClsCustomDialog;

    TCmLabel *lblAtencao = nullptr;
    TCmMemo *Memo1 = nullptr;
    TCmCheckBox *chbMakeBackup = nullptr;

    // Set before showing.
    bool IsHostedServer = false;
    // The answer, once the dialog closed: true when the box was unchecked.
    bool SkipBackup() const;

    void btnOKClick();

protected:
    void CreateLayout() override;
    void DoShow() override;
};
