#pragma once

#include "CmLib/ui/entry/ClsNavChildDBForm.h"

class TCmDataSet;
class TCmDataSource;
class TCmLabel;
class TCmSpockEdit;

// The accounts of the bank its owner (TfrmBancos) stands on, one at a time.
class TfrmContas : public TClsNavChildDBForm
{
    Q_OBJECT

public:
    using TClsNavChildDBForm::TClsNavChildDBForm;

    TCmDataSet *cdsConta = nullptr;
    TCmDataSource *dsConta = nullptr;
    TCmLabel *lblAgencia = nullptr;
    TCmSpockEdit *edtAgencia = nullptr;
    TCmLabel *lblConta = nullptr;
    TCmSpockEdit *edtConta = nullptr;
    TCmLabel *lblGerente = nullptr;
    TCmSpockEdit *edtGerente = nullptr;

protected:
    void CreateLayout() override;
    void BindData() override;
    // The user comes to the window to type an item: the area is active, a new item waits.
    void DoAfterOpen() override;
};
