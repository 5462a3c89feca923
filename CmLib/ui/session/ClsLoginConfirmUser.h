#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

class TCmLabel;
class TCmSpockEdit;

// "Cadastrar Senha Usuário": a user without a password chooses one (at least 3 characters,
// typed twice).
class TClsLoginConfirmUser : public TClsCustomDialog
{
    Q_OBJECT

public:
    using TClsCustomDialog::TClsCustomDialog;

    TCmLabel *lblUsuario = nullptr;
    TCmSpockEdit *edtUsuario = nullptr;
    TCmLabel *lblPassword = nullptr;
    TCmSpockEdit *edtPassword = nullptr;
    TCmLabel *lblConfirm = nullptr;
    TCmSpockEdit *edtConfirm = nullptr;

    // True once OK accepted the password.
    bool Confirmed() const { return m_confirmed; }

    void btnOKClick();

protected:
    void CreateLayout() override;

private:
    bool m_confirmed = false;
};
