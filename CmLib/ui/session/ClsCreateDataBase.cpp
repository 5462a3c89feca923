/*
 * Asks for a server and a file and creates a Firebird database from them. The OK button leads
 * through the empty-file check to CreateDatabase, which passes the name put together by
 * DatabaseName to the schema creation. Created turns true only after that has returned, so a
 * caller can tell success from a dialog that was just closed.
 */
#include "CmLib/ui/session/ClsCreateDataBase.h"

#include "CmLib/core/framework/WaitCursor.h"
#include "CmLib/core/session/DatabaseCreation.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/dialogs/ShowMessage.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"

void TClsCreateDataBase::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Criar Banco de Dados"));
    SetClientSize(400, 131);
    lblServerName = Add<TCmLabel>(pnArea, QStringLiteral("lblServerName"), QRect(12, 8, 200, 13));
    lblServerName->SetCaption(QStringLiteral("Nome Servidor"));
    edtServerName = Add<TCmSpockEdit>(pnArea, QStringLiteral("edtServerName"), QRect(12, 23, 200, 21));
    lblServerName->SetFocusControl(edtServerName);
    lblFile = Add<TCmLabel>(pnArea, QStringLiteral("lblFile"), QRect(12, 48, 376, 13));
    lblFile->SetCaption(QStringLiteral("Arquivo Base de Dados Firebird ( *.gdb )"));
    edtFile = Add<TCmSpockEdit>(pnArea, QStringLiteral("edtFile"), QRect(12, 63, 376, 21));
    lblFile->SetFocusControl(edtFile);
    btnOK->setText(QStringLiteral("&Criar"));
    btnOK->SetDefault(true);
    btnCancel->setText(QStringLiteral("&Fechar"));
    btnCancel->SetCancel(true);
    connect(btnOK, &QPushButton::clicked, this, &TClsCreateDataBase::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TClsCreateDataBase::btnCancelClick);
}

void TClsCreateDataBase::DoShow()
{
    TClsCustomDialog::DoShow();
    edtServerName->SetFocus();
}

// Worked out from the two edits at each call, so it follows later typing and needs the layout to
// exist.
QString TClsCreateDataBase::DatabaseName() const
{
    return orv::databaseNameOf(edtServerName->Text(), edtFile->Text());
}

void TClsCreateDataBase::btnOKClick()
{
    // Without a server name the database is a local file, which the local server opens.
    if (edtFile->Text().isEmpty()) {
        orv::ui::ShowMessage(QStringLiteral("Digite o nome do arquivo (*.gdb)"));
        return;
    }
    // A failure raises out of this call, so the success message, the flag and the closing below
    // are all skipped and Created stays false.
    CreateDatabase();
    orv::ui::ShowMessage(QStringLiteral("Banco de Dados criado com sucesso."));
    m_created = true;
    SetModalResult(mrOk);
}

void TClsCreateDataBase::btnCancelClick()
{
    SetModalResult(mrCancel);
}

bool TClsCreateDataBase::CreateDatabase()
{
    // Lives until the method is left, by return or by exception, so the wait is over before the
    // success message shows.
    const orv::WaitCursor wait;
    orv::createDatabaseWithSchema(DatabaseName());
    return true;
}
