#pragma once

#include "CmLib/ui/forms/ClsForm.h"

class TCmButton;
class TCmDataSet;

// Another window of the program, whose dataset works on the main connection and
// transaction: it runs selects, and edits a client's name as a data-entry window does (the
// change posted, described in the user log and committed).
class ClientForm : public TClsForm
{
    Q_OBJECT

public:
    using TClsForm::TClsForm;

    TCmDataSet *cdsCliente = nullptr;
    TCmButton *btnAbrir = nullptr;

    void run(const QString &select);
    void rename(int id, const QString &name);

protected:
    void CreateLayout() override;
};
