/*
 * Asks whether to back up the database before it is upgraded. CreateLayout builds the full
 * question with the box checked, and DoShow cuts it down for a hosted server. The caller sets
 * IsHostedServer between creation and showing, and reads SkipBackup afterwards.
 */
#include "CmLib/ui/session/ClsBackupAuth.h"

#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/session/DialogHeader.h"

namespace {

// The memo's lines; 1 and 2 are the first paragraph, all a hosted server's client reads.
const QStringList memoLines{
    QStringLiteral("Com o objetivo de obter o máximo proveito desta nova versão, será necessário atualizar sua \"Base de "),
    QStringLiteral("Dados\"."),
    QString(),
    QStringLiteral("Para prosseguirmos com esta atualização é de supra importância realizar um backup de sua \"Base de "),
    QStringLiteral("Dados\"."),
    QString(),
    QStringLiteral("Caso sua empresa mantém rotinas apropriadas para backup e tiver plena certeza que foram realizadas com "),
    QStringLiteral("êxito, você poderá seguir direto para a atualização da \"Base de Dados\" desautorizando o backup abaixo."),
};

} // namespace

void TClsBackupAuth::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Controle de Versão Banco de Dados"));
    SetBorderIcons({});
    // Wide enough for the longest line of the text, which keeps its own line breaks.
    SetClientSize(640, 297);
    orv::ui::addDialogHeader(*this, pnArea, QStringLiteral("Banco de Dados"), QStyle::SP_DriveHDIcon);
    lblAtencao = orv::ui::addAttentionLabel(*this, pnArea, QRect(12, 58, 120, 16));
    Memo1 = Add<TCmMemo>(pnArea, QStringLiteral("Memo1"), QRect(12, 78, 616, 140));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(memoLines.join(QLatin1Char('\n')));
    chbMakeBackup = Add<TCmCheckBox>(pnArea, QStringLiteral("chbMakeBackup"), QRect(12, 226, 616, 17));
    chbMakeBackup->setText(QStringLiteral("Sim, desejo realizar o backup da \"Base de Dados\"."));
    chbMakeBackup->SetChecked(true);
    btnOK->setText(QStringLiteral("&Continuar"));
    btnOK->SetDefault(true);
    // With no border icons either, the dialog offers no button for declining the upgrade; the
    // choice is only about the backup.
    btnCancel->hide();
    connect(btnOK, &QPushButton::clicked, this, &TClsBackupAuth::btnOKClick);
}

void TClsBackupAuth::DoShow()
{
    TClsCustomDialog::DoShow();
    // Tested here and not in CreateLayout, so that the flag can still be set on a dialog already
    // built.
    if (!IsHostedServer)
        return;
    // The first line ends in a space meant for the running text, which trimmed removes before the
    // line break.
    Memo1->setPlainText(memoLines[0].trimmed() + QLatin1Char('\n') + memoLines[1] + QStringLiteral("\n\n"));
    chbMakeBackup->SetChecked(false);
    // Unchecked and locked, the box makes SkipBackup return true for a hosted server, so the
    // caller needs no separate case for it.
    chbMakeBackup->setEnabled(false);
}

bool TClsBackupAuth::SkipBackup() const
{
    return !chbMakeBackup->isChecked();
}

void TClsBackupAuth::btnOKClick()
{
    SetModalResult(mrOk);
}
