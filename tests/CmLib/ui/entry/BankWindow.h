#pragma once

#include "CmLib/ui/entry/ClsSpockDBForm.h"

class TCmButton;
class TCmDataSet;
class TCmDataSource;
class TCmDBGrid;
class TCmLabel;
class TCmSpockEdit;
class TOrvIBTransaction;

// A data-entry window as the program's windows will be written on the base: the banks
// (BANCO, key BANCO, ID from its generator) with their accounts (CONTA_CORRENTE, which
// refers to the bank) as the detail, on the window's own transaction.
class TfrmBancos : public TClsSpockDBForm
{
    Q_OBJECT

public:
    using TClsSpockDBForm::TClsSpockDBForm;

    TOrvIBTransaction *trBancos = nullptr;
    TCmDataSet *cdsBanco = nullptr;
    TCmDataSource *dsBanco = nullptr;
    TCmDataSet *cdsConta = nullptr;
    TCmDataSource *dsConta = nullptr;
    TCmButton *bbtNovo = nullptr;
    TCmButton *bbtGravar = nullptr;
    TCmButton *bbtCancelar = nullptr;
    TCmButton *bbtExcluir = nullptr;
    TCmButton *bbtContas = nullptr;
    TCmLabel *lblBanco = nullptr;
    TCmSpockEdit *edtBanco = nullptr;
    TCmLabel *lblNome = nullptr;
    TCmSpockEdit *edtNome = nullptr;
    TCmLabel *lblContas = nullptr;
    TCmDBGrid *grdContas = nullptr;

protected:
    void CreateLayout() override;
    void BindData() override;
};
