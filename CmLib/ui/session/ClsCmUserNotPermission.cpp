/*
 * Tells the user that a routine is blocked and whom to ask for access. Execute creates the dialog,
 * fills the two read-only fields and shows it modally; it returns no answer, since there is
 * nothing to decide.
 */
#include "CmLib/ui/session/ClsCmUserNotPermission.h"

#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "CmLib/ui/session/DialogHeader.h"

#include <QtWidgets/QLineEdit>

#include <memory>

void TClsCmUserNotPermission::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Permissões de Usuários"));
    SetClientSize(498, 241);
    orv::ui::addDialogHeader(*this, pnArea, QStringLiteral("Controle Permissão de Usuários"),
                             QStyle::SP_MessageBoxWarning);
    lblAtencao = orv::ui::addAttentionLabel(*this, pnArea, QRect(12, 58, 120, 16));
    lblTexto = Add<TCmLabel>(pnArea, QStringLiteral("lblTexto"), QRect(12, 78, 474, 30));
    lblTexto->setWordWrap(true);
    lblTexto->SetCaption(QStringLiteral(
        "Você não possui permissão para utilizar  esta rotina. Solicite a permissão ao seu supervisor:"));
    // Builds a caption with its field 15 pixels below and stores the label in the member passed by
    // reference. With top 112 the field covers 127 to 148, which leaves 4 pixels before the next
    // pair at 152.
    const auto field = [this](TCmLabel *&label, const QString &name, const QString &caption, int top) {
        label = Add<TCmLabel>(pnArea, QStringLiteral("lbl") + name, QRect(12, top, 200, 13));
        label->SetCaption(caption);
        auto *edit = Add<TCmSpockEdit>(pnArea, QStringLiteral("edt") + name, QRect(12, top + 15, 474, 21));
        edit->SetReadOnly(true);
        edit->setEnabled(false);
        // Drawn flat, as text rather than as something to type into.
        if (auto *line = qobject_cast<QLineEdit *>(edit->Surface()->widget()))
            line->setFrame(false);
        label->SetFocusControl(edit);
        return edit;
    };
    edtRotina = field(lblRotina, QStringLiteral("Rotina"), QStringLiteral("Rotina bloqueada"), 112);
    edtSupervisor = field(lblSupervisor, QStringLiteral("Supervisor"), QStringLiteral("Seu supervisor"), 152);
    // The button carries the modal result itself, so no click handler is connected here.
    btnOK->SetModalResult(mrOk);
    btnOK->SetDefault(true);
    btnCancel->hide();
}

void TClsCmUserNotPermission::Execute(const QString &routine, const QString &supervisor)
{
    // Created without an owner, so the unique_ptr alone frees it, also when showing it throws. The
    // fields are filled before ShowModal because that call returns only once the dialog is closed.
    std::unique_ptr<TClsCmUserNotPermission> dialog(TClsForm::Create<TClsCmUserNotPermission>(nullptr));
    dialog->edtRotina->SetText(routine);
    dialog->edtSupervisor->SetText(supervisor);
    dialog->ShowModal();
}
