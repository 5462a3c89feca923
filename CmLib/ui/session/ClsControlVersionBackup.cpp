/*
 * Lays out the backup's progress box, a bold waiting label over a read-only memo, to which AddLine
 * appends each line handed to it.
 */
#include "CmLib/ui/session/ClsControlVersionBackup.h"

#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"

void TClsControlVersionBackup::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Controle de Versão Banco de Dados"));
    SetBorderIcons({});
    lblAguarde = Add<TCmLabel>(pnArea, QStringLiteral("lblAguarde"), QRect(12, 10, 474, 16));
    QFont bold = lblAguarde->font();
    bold.setBold(true);
    lblAguarde->setFont(bold);
    lblAguarde->SetCaption(QStringLiteral("Aguarde enquanto o backup é realizado..."));
    Memo = Add<TCmMemo>(pnArea, QStringLiteral("Memo"), QRect(12, 32, 474, 170));
    Memo->setReadOnly(true);
    // With the border icons gone too, the box shows the user no button to end the wait with.
    btnOK->hide();
    btnCancel->hide();
}

void TClsControlVersionBackup::AddLine(const QString &line)
{
    Memo->appendPlainText(line);
}
