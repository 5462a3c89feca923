#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

class TCmLabel;
class TCmSpockEdit;

// "Criar Banco de Dados": a new, empty database with the whole schema, on a server or (with
// no server named) as a local file.
class TClsCreateDataBase : public TClsCustomDialog
{
    Q_OBJECT

public:
    using TClsCustomDialog::TClsCustomDialog;

    TCmLabel *lblServerName = nullptr;
    TCmSpockEdit *edtServerName = nullptr;
    TCmLabel *lblFile = nullptr;
    TCmSpockEdit *edtFile = nullptr;

    // True once a database was created.
    bool Created() const { return m_created; }
    // The name the new database is reached by.
    QString DatabaseName() const;

    // Creates the database and runs every schema script on it; failures raise.
    bool CreateDatabase();

    void btnOKClick();
    void btnCancelClick();

protected:
    void CreateLayout() override;
    void DoShow() override;

private:
    bool m_created = false;
};
