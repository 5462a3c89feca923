/*
 * Holds a database upgrade back until nobody else is connected and a backup was made or waived.
 * Unless SkipBackup is set, showing the dialog starts the backup, and the buttons stay locked
 * until it ends. The OK button then runs CheckAttachments: if it passes, Proceed is set and the
 * dialog closes, otherwise the other attachments are listed and the popup menu can end one.
 * Listing and ending share IBSQL and OrvTransaction, each starting with a fresh transaction.
 * Database must be set before the dialog is used.
 */
#include "CmLib/ui/session/ClsControlVersion.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/WaitCursor.h"
#include "CmLib/core/session/DatabaseBackup.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmPopupMenu.h"
#include "CmLib/ui/dialogs/ShowMessage.h"
#include "CmLib/ui/grid/CmListView.h"
#include "CmLib/ui/session/ClsControlVersionBackup.h"
#include "platform/rtl/Exception.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtNetwork/QHostInfo>
#include <QtWidgets/QHeaderView>

#include <memory>

using namespace orv::ui;

namespace {

constexpr int keepsOwnConnection = 32;
// The order must match the header labels set in CreateLayout, since rows are filled and read by
// these indexes.
enum Column { NomeComputador, IP, NomeAplicativo, AttachmentId };

const QStringList messageLines{
    QStringLiteral("Para continuar a executar o programa é necessário atualizar a "),
    QStringLiteral("base de dados, certifique-se que não tenha nenhum usuário "),
    QStringLiteral("utilizando o sistema ou conectado a base dados. Para atualizar "),
    QStringLiteral("clique no botão \"Atualizar\"."),
};


} // namespace

TClsControlVersion::TClsControlVersion(QWidget *owner) : TClsCustomDialog(owner)
{
    // FormCreate hides pnlComputador, so this event must come after CreateLayout has built it.
    OnCreate = [this](QObject *) { FormCreate(); };
}

TClsControlVersion::~TClsControlVersion() = default;

void TClsControlVersion::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Controle de Versão Banco de Dados"));
    SetBorderIcons({});
    SetClientSize(520, 327);
    memMensagem = Add<TCmMemo>(pnArea, QStringLiteral("memMensagem"), QRect(1, 1, 518, 82));
    memMensagem->setReadOnly(true);
    memMensagem->setPlainText(messageLines.join(QLatin1Char('\n')));
    ControlAlign::setAlign(memMensagem, alClient);
    pnlComputador = Add<TCmPanel>(pnArea, QStringLiteral("pnlComputador"), QRect(1, 83, 518, 200));
    pnlComputador->SetBevelOuter(bvNone);
    pnlComputador->SetBorderWidth(4);
    ControlAlign::setAlign(pnlComputador, alBottom);
    CmListView = Add<TCmListView>(pnlComputador, QStringLiteral("CmListView"), QRect(4, 4, 510, 192));
    ControlAlign::setAlign(CmListView, alClient);
    CmListView->setColumnCount(4);
    CmListView->setHeaderLabels({QStringLiteral("Nome Computador"), QStringLiteral("IP"), QStringLiteral("Nome Aplicativo"), QString()});
    CmListView->setColumnWidth(NomeComputador, 150);
    CmListView->setColumnWidth(IP, 100);
    CmListView->setColumnWidth(NomeAplicativo, 250);
    // The attachment id travels with the row without a column of its own.
    CmListView->setColumnWidth(AttachmentId, 0);
    CmListView->setColumnHidden(AttachmentId, true);
    CmListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PopupMenu = new TCmPopupMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    mniEncerrarConexao = PopupMenu->addAction(QStringLiteral("Encerrar conexão deste usuário..."));
    CmListView->SetPopupMenu(PopupMenu);
    IBSQL = AddComponent<TCmIBSQL>(QStringLiteral("IBSQL"));
    OrvTransaction = AddComponent<TOrvIBTransaction>(QStringLiteral("OrvTransaction"));
    // Reads see what others have committed, take the last committed version of a row that is being
    // changed, and fail at once on a lock instead of waiting for it.
    OrvTransaction->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    // Both work on the connection the caller hands over, never on the main one.
    setTag(IBSQL, keepsOwnConnection);
    setTag(OrvTransaction, keepsOwnConnection);
    btnOK->setText(QStringLiteral("&Atualizar"));
    btnOK->SetDefault(true);
    btnCancel->setText(QStringLiteral("&Fechar"));
    btnCancel->SetCancel(true);
    connect(btnOK, &QPushButton::clicked, this, &TClsControlVersion::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TClsControlVersion::btnCancelClick);
    connect(mniEncerrarConexao, &QAction::triggered, this, &TClsControlVersion::mniEncerrarConexaoClick);
}

void TClsControlVersion::FormCreate()
{
    // The layout is built at its full height of 327; taking off the panel's 200 leaves the dialog
    // at 127 until attachments have to be listed.
    HideAttachmentList();
}

void TClsControlVersion::DoShow()
{
    TClsCustomDialog::DoShow();
    FormShow();
}

void TClsControlVersion::DoHide()
{
    FormClose();
    TClsCustomDialog::DoHide();
}

void TClsControlVersion::FormShow()
{
    if (SkipBackup)
        return;
    // The backup's own attachment would count as another user: it starts once the dialog
    // shows, and nothing can be pressed until it ends.
    m_backupRunning = true;
    btnOK->setEnabled(false);
    btnCancel->setEnabled(false);
    // A zero timer fires when control is back in the event loop, after the show handling that is
    // running now.
    QTimer::singleShot(0, this, &TClsControlVersion::runBackup);
}

void TClsControlVersion::runBackup()
{
    // MakeBackup reports a failed run as an empty name instead of throwing, so the lines below are
    // reached and the dialog can be closed again.
    BackupFileName = MakeBackup();
    m_backupRunning = false;
    btnOK->setEnabled(true);
    btnCancel->setEnabled(true);
}

bool TClsControlVersion::CloseQuery()
{
    // Disabled buttons don't stop other ways of closing a window, so the request itself is refused
    // while the backup runs.
    return !m_backupRunning && TClsCustomDialog::CloseQuery();
}

void TClsControlVersion::FormClose()
{
    // The queries commit when they succeed. This ends a transaction that an exception left open.
    if (OrvTransaction->active())
        OrvTransaction->commit();
}

QString TClsControlVersion::MakeBackup()
{
    // The main connection's name comes first; Database supplies it when there is no data module.
    const QString databaseName = TClsDBDataModule::Current() ? TClsDBDataModule::Current()->dbMain->databaseName()
                                                             : Database->databaseName();
    const orv::WaitCursor wait;
    std::unique_ptr<TClsControlVersionBackup> progress(TClsForm::Create<TClsControlVersionBackup>(this));
    progress->show();
    try {
        // Run returns the backup's file name when it is done and reports its lines on the way,
        // which go straight to the progress window.
        return orv::DatabaseBackup(databaseName).Run([&progress](const QString &line) { progress->AddLine(line); });
    } catch (const std::exception &error) {
        // Takes the progress window away before the message opens.
        progress.reset();
        orv::ui::ShowMessage(QStringLiteral("Não foi possível realizar o backup da Base de Dados:\r\n") + orv::errorText(error));
        // The empty name is what CheckAttachments later recognizes as a backup that wasn't made.
        return {};
    }
}

bool TClsControlVersion::CheckAttachments()
{
    // The count includes this program's own connection, so 1 means nobody else is there. With 3
    // names the message speaks of 2 users.
    const int attached = int(Database->userNames().size());
    if (attached > 1) {
        orv::ui::ShowMessage(QStringLiteral("Processo não pode continuar pois existem usuários conectados a Base de Dados.\r\n"
                                            "Existe(m) %1 usuário(s) conectados.")
                                 .arg(attached - 1));
        return false;
    }
    // Waiving the backup and failing to make one both leave the name empty; only SkipBackup tells
    // them apart.
    if (BackupFileName.isEmpty() && !SkipBackup) {
        orv::ui::ShowMessage(QStringLiteral("Backup não efetuado. Não será possível efetuar a atualização do banco de dados."));
        return false;
    }
    return true;
}

// Firebird keeps the contents of its MON$ tables fixed within a transaction once they are read.
// Ending the old transaction and starting another is what makes a new query see who is connected
// now.
void TClsControlVersion::restartTransaction()
{
    if (OrvTransaction->active())
        OrvTransaction->commit();
    OrvTransaction->setDefaultDatabase(Database);
    OrvTransaction->startTransaction();
    IBSQL->setDatabase(Database);
    IBSQL->setTransaction(OrvTransaction);
}

void TClsControlVersion::LoadAttachments()
{
    // Marks lookups started for the previous list as outdated, because their row numbers would now
    // point at other attachments.
    ++m_listFilling;
    CmListView->clear();
    QCoreApplication::processEvents();
    restartTransaction();
    // Only the users' attachments: a server also lists its own workers.
    IBSQL->setSql(QStringLiteral("select * from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection "
                                 "and MON$SYSTEM_FLAG = 0"));
    // Each row is added before its name is known, and gets one at once from the server or later
    // from a lookup.
    for (IBSQL->execQuery(); !IBSQL->eof(); IBSQL->next()) {
        auto *row = new QTreeWidgetItem(CmListView);
        const QString address = IBSQL->value(QStringLiteral("MON$REMOTE_ADDRESS")).toString().trimmed();
        row->setText(IP, address);
        row->setText(NomeAplicativo, IBSQL->value(QStringLiteral("MON$REMOTE_PROCESS")).toString().trimmed());
        row->setText(AttachmentId, IBSQL->value(QStringLiteral("MON$ATTACHMENT_ID")).toString());
        // The computer's own name when it sent one, else the name its address has.
        const QString host = IBSQL->value(QStringLiteral("MON$REMOTE_HOST")).toString().trimmed();
        const int index = CmListView->indexOfTopLevelItem(row);
        if (!host.isEmpty())
            HostNameResolved(host, index);
        else
            lookUpComputerName(address, index);
    }
    IBSQL->close();
    OrvTransaction->commit();
    // Nobody else is left, so the dialog shrinks back. Both callers come here with the list
    // showing, which HideAttachmentList relies on.
    if (CmListView->topLevelItemCount() == 0)
        HideAttachmentList();
}

void TClsControlVersion::lookUpComputerName(const QString &address, int row)
{
    // "127.0.0.1/56200": the address and the client's port.
    const QString ip = address.section(QLatin1Char('/'), 0, 0);
    // A row without an address has nothing to look up and keeps an empty name.
    if (ip.isEmpty())
        return;
    const int filling = m_listFilling;
    // Passing this as context drops the answer if the dialog is gone. The row travels as a number,
    // not as an item pointer, since clearing the list deletes the items. An answer begun in
    // filling 1 and arriving in filling 2 is ignored, as is one that only repeats the address,
    // which is what Qt returns when no name is found.
    QHostInfo::lookupHost(ip, this, [this, ip, row, filling](const QHostInfo &info) {
        if (filling != m_listFilling || info.error() != QHostInfo::NoError || info.hostName() == ip)
            return;
        HostNameResolved(info.hostName(), row);
    });
}

void TClsControlVersion::HostNameResolved(const QString &hostName, int row)
{
    // topLevelItem gives null for a row that doesn't exist.
    QTreeWidgetItem *item = CmListView->topLevelItem(row);
    if (item && !hostName.trimmed().isEmpty())
        item->setText(NomeComputador, hostName.trimmed());
}

void TClsControlVersion::KillAttachment(int row)
{
    const QTreeWidgetItem *item = CmListView->topLevelItem(row);
    // A missing row or a text that isn't a number becomes 0 and stops here, before any statement
    // runs.
    const int id = item ? item->text(AttachmentId).toInt() : 0;
    if (id <= 0)
        return;
    restartTransaction();
    // In Firebird, deleting a row of MON$ATTACHMENTS closes that connection. Despite its name, the
    // parameter holds the id of the chosen row, not this dialog's own connection.
    IBSQL->setSql(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :CURRENT_CONNECTION"));
    IBSQL->setParam(QStringLiteral("CURRENT_CONNECTION"), id);
    IBSQL->execQuery();
    IBSQL->close();
    OrvTransaction->commit();
    QCoreApplication::processEvents();
}

void TClsControlVersion::ShowAttachmentList()
{
    SetClientSize(width(), height() + pnlComputador->height());
    pnlComputador->show();
}

// Must alternate with ShowAttachmentList: each call changes the height by the panel's height
// without testing whether it is showing, so two in a row would shrink the dialog twice.
void TClsControlVersion::HideAttachmentList()
{
    pnlComputador->hide();
    SetClientSize(width(), height() - pnlComputador->height());
}

void TClsControlVersion::btnOKClick()
{
    if (CheckAttachments()) {
        Proceed = true;
        SetModalResult(mrOk);
        return;
    }
    // Only a hidden list is opened, so repeated attempts don't make the dialog grow each time.
    if (pnlComputador->isHidden())
        ShowAttachmentList();
    // Also runs when only the backup is missing. With nobody else connected, the list then closes
    // again.
    LoadAttachments();
}

void TClsControlVersion::btnCancelClick()
{
    Proceed = false;
    SetModalResult(mrCancel);
}

void TClsControlVersion::mniEncerrarConexaoClick()
{
    QTreeWidgetItem *selected = CmListView->currentItem();
    // Qt can keep a current item that is no longer selected, so both are tested before a
    // connection is chosen for ending.
    if (!selected || !selected->isSelected()) {
        orv::showMessage({QStringLiteral("Selecione uma máquina para encerrar a conexão!"), QStringLiteral("Atenção!"),
                          orv::MessageIcon::Warning, orv::MessageButtons::Ok});
        return;
    }
    orv::MessageRequest question{QStringLiteral("Atenção!\nEsse encerramento é realizado sem o consentimento do usuário.\n"
                                                "Se possível, peça ao usuário que encerre as aplicações da Orv Solutions.\n\n"
                                                "Deseja realmente encerrar a conexão sem consentimento deste usuário?"),
                                 QStringLiteral("Confirmar"), orv::MessageIcon::Question, orv::MessageButtons::YesNo};
    question.defaultButton = 1;
    if (orv::showMessage(question) != orv::IdYes)
        return;
    KillAttachment(CmListView->indexOfTopLevelItem(selected));
    // Deletes the old items, so selected must not be used after this.
    LoadAttachments();
}
