#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

class TCmLabel;
class TCmSpockEdit;

// "Permissões de Usuários": tells a user that a routine is blocked and who the supervisor to
// ask is. Wired to the main module's permission callback.
class TClsCmUserNotPermission : public TClsCustomDialog
{
    Q_OBJECT

public:
    using TClsCustomDialog::TClsCustomDialog;

    TCmLabel *lblAtencao = nullptr;
    TCmLabel *lblTexto = nullptr;
    TCmLabel *lblRotina = nullptr;
    TCmSpockEdit *edtRotina = nullptr;
    TCmLabel *lblSupervisor = nullptr;
    TCmSpockEdit *edtSupervisor = nullptr;

    // Shows the dialog with the two texts, modally, and frees it.
    static void Execute(const QString &routine, const QString &supervisor);

protected:
    void CreateLayout() override;
};
