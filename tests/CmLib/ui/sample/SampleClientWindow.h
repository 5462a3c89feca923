#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

class TCmCheckBox;
class TCmDataSet;
class TCmDataSource;
class TCmLabel;
class TCmSpockEdit;
class TCmSpockMemo;

// A client record in a dialog, written as the program's windows are: the layout in one
// function, the data in another, the datasets bound to the main connection by the base.
class TfrmSampleClient : public TClsCustomDialog
{
    Q_OBJECT

public:
    using TClsCustomDialog::TClsCustomDialog;

    TCmDataSet *cdsCliente = nullptr;
    TCmDataSource *dsCliente = nullptr;
    TCmLabel *lblCodigo = nullptr;
    TCmSpockEdit *edtCodigo = nullptr;
    TCmLabel *lblNome = nullptr;
    TCmSpockEdit *edtNome = nullptr;
    TCmLabel *lblFantasia = nullptr;
    TCmSpockEdit *edtFantasia = nullptr;
    TCmLabel *lblCnpj = nullptr;
    TCmSpockEdit *edtCnpj = nullptr;
    TCmLabel *lblCidade = nullptr;
    TCmSpockEdit *edtCidade = nullptr;
    TCmLabel *lblUF = nullptr;
    TCmSpockEdit *edtUF = nullptr;
    TCmLabel *lblCep = nullptr;
    TCmSpockEdit *edtCep = nullptr;
    TCmCheckBox *chkNotaFiscal = nullptr;
    TCmLabel *lblObservacoes = nullptr;
    TCmSpockMemo *memObservacoes = nullptr;

protected:
    void CreateLayout() override;
    void BindData() override;

private:
    TCmSpockEdit *addField(TCmLabel *&label, const QString &name, const QString &caption, int left, int top, int width);
};
