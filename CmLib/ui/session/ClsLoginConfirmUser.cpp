/*
 * Has a user choose a first password and hands it back through edtPassword, which the caller reads
 * after the dialog has closed. OK closes it only once both checks pass, with Confirmed then true;
 * Cancel closes it directly and leaves Confirmed false.
 */
#include "CmLib/ui/session/ClsLoginConfirmUser.h"

#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/dialogs/ShowMessage.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"

namespace {

constexpr int passwordLength = 10;
constexpr int shortestPassword = 3;

} // namespace

void TClsLoginConfirmUser::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Cadastrar Senha Usuário"));
    SetBorderIcons({});
    SetClientSize(280, 171);
    // Adds a label and, 15 pixels lower, its edit. Top 50 puts the edit at 65, so it ends at 86
    // and clears the next label at 90.
    const auto field = [this](TCmLabel *&label, const QString &name, const QString &caption, int top) {
        label = Add<TCmLabel>(pnArea, QStringLiteral("lbl") + name, QRect(16, top, 150, 13));
        label->SetCaption(caption);
        auto *edit = Add<TCmSpockEdit>(pnArea, QStringLiteral("edt") + name, QRect(16, top + 15, 150, 21));
        label->SetFocusControl(edit);
        return edit;
    };
    edtUsuario = field(lblUsuario, QStringLiteral("Usuario"), QStringLiteral("Usuário"), 10);
    edtUsuario->SetReadOnly(true);
    edtPassword = field(lblPassword, QStringLiteral("Password"), QStringLiteral("Senha"), 50);
    edtConfirm = field(lblConfirm, QStringLiteral("Confirm"), QStringLiteral("Confirmar Senha"), 90);
    for (TCmSpockEdit *edit : {edtPassword, edtConfirm}) {
        edit->SetPasswordChar(QLatin1Char('*'));
        edit->SetMaxLength(passwordLength);
    }
    btnOK->SetDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TClsLoginConfirmUser::btnOKClick);
    btnCancel->SetCancel(true);
    btnCancel->SetModalResult(mrCancel);
}

void TClsLoginConfirmUser::btnOKClick()
{
    // Checked first, as two empty fields would pass the comparison below; "ab" is refused, "abc"
    // goes on.
    if (edtPassword->Text().size() < shortestPassword) {
        orv::ui::ShowMessage(QStringLiteral("A senha deve ter no mínimo 3 caracteres."));
        return;
    }
    if (edtPassword->Text() != edtConfirm->Text()) {
        orv::ui::ShowMessage(QStringLiteral("A senha de confirmação está incorreta."));
        return;
    }
    m_confirmed = true;
    SetModalResult(mrOk);
}
