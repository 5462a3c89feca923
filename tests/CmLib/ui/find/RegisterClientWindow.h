#pragma once

#include "CmLib/ui/find/ActiveDataSetWindow.h"
#include "CmLib/ui/forms/ClsForm.h"

class TCmDataSet;

// A data-entry window as the find dialogs open it to register a record: it adds the client
// 100, "Zélia Nogueira Ltda", and closes, its dataset standing on the new record.
class RegisterClientWindow : public TClsForm, public orv::ui::ActiveDataSetWindow
{
    Q_OBJECT

public:
    static constexpr int NewId = 100;

    using TClsForm::TClsForm;

    TCmDataSet *cdsCliente = nullptr;

    orv::DataSet *ActiveDataSet() const override;

protected:
    void CreateLayout() override;
    void DoShow() override;
};
