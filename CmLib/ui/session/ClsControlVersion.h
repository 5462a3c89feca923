#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

class QAction;
class TCmIBSQL;
class TCmListView;
class TCmMemo;
class TCmPanel;
class TCmPopupMenu;
class TOrvIBTransaction;
namespace orv {
class IBDatabase;
}

// "Controle de Versão Banco de Dados": the upgrade of the schema. When the showing starts,
// the database is backed up (unless the user declined); "&Atualizar" lets the upgrade go on
// only when nobody else is attached and the backup was made, else it lists the other
// connections, which the user may end from the list's pop-up menu.
class TClsControlVersion : public TClsCustomDialog
{
    Q_OBJECT

public:
    explicit TClsControlVersion(QWidget *owner = nullptr);
    ~TClsControlVersion() override;

    TCmMemo *memMensagem = nullptr;
    TCmPanel *pnlComputador = nullptr;
    TCmListView *CmListView = nullptr;
    TCmPopupMenu *PopupMenu = nullptr;
    QAction *mniEncerrarConexao = nullptr;
    TCmIBSQL *IBSQL = nullptr;
    TOrvIBTransaction *OrvTransaction = nullptr;

    // Set by the caller before showing: the schema module's connection and the backup answer.
    orv::IBDatabase *Database = nullptr;
    bool SkipBackup = false;
    // The backup made at showing; empty when none was made or it failed.
    QString BackupFileName;
    // True only when "&Atualizar" passed the checks.
    bool Proceed = false;
    // While the backup runs the buttons are off and the dialog does not close.
    bool BackupRunning() const { return m_backupRunning; }

    QString MakeBackup();
    bool CheckAttachments();
    void LoadAttachments();
    void KillAttachment(int row);
    void ShowAttachmentList();
    void HideAttachmentList();
    // A computer's name found for the address of a row of the list.
    void HostNameResolved(const QString &hostName, int row);

    void btnOKClick();
    void btnCancelClick();
    void mniEncerrarConexaoClick();

protected:
    void CreateLayout() override;
    void DoShow() override;
    void DoHide() override;
    bool CloseQuery() override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void runBackup();
    void restartTransaction();
    void lookUpComputerName(const QString &address, int row);

    bool m_backupRunning = false;
    // Counts the fillings of the list: a name found for an earlier one is dropped.
    int m_listFilling = 0;
};
