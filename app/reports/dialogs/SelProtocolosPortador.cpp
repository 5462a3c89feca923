/*
 * Gathers a receipt print request from three places: the protocol numbers set by the launcher, the
 * output options of the base, and the copies and margin held in the controls of SettingsDialog.
 * That dialog is made once, in DoCreate, and the load, store, settings and print methods all need
 * it to exist. Loading on show and storing on hide frame its use, so the values survive repeated
 * openings in between.
 */
#include "app/reports/dialogs/SelProtocolosPortador.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmRadioGroup.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/report/ReportSelect.h"
#include "app/reports/ReceiptOptions.h"
#include "app/reports/ReceiptPrint.h"
#include "app/reports/dialogs/SelConfProtocolo.h"

TfrmSelProtocolosPortador::TfrmSelProtocolosPortador(QWidget *owner) : TClsReportSelect(owner)
{
    setObjectName(QStringLiteral("frmSelProtocolosPortador"));
}

TfrmSelProtocolosPortador::~TfrmSelProtocolosPortador() = default;

void TfrmSelProtocolosPortador::CreateLayout()
{
    TClsReportSelect::CreateLayout();
    SetCaption(QStringLiteral("Emissão dos protocolos selecionados para o Zaza do Portador"));
    SetClientSize(480, 170);
    lblPortador = Add<TCmLabel>(pnArea, QStringLiteral("lblPortador"), QRect(10, 8, 60, 13));
    lblPortador->SetCaption(QStringLiteral("Portador"));
    edtPortador = Add<TCmSpockEdit>(pnArea, QStringLiteral("edtPortador"), QRect(10, 24, 460, 21));
    rgSaida->setGeometry(8, 54, 112, 64);
    rgModoImpressao->setGeometry(126, 54, 196, 64);
    // Receipts print one-sided: the driver never gets the box.
    chkFrenteVerso->hide();
    btnMarca = Add<TCmButton>(pnArea, QStringLiteral("btnMarca"), QRect(330, 74, 140, 24));
    btnMarca->setText(QStringLiteral("Configuração protocolo..."));
}

void TfrmSelProtocolosPortador::BindData()
{
    TClsReportSelect::BindData();
    edtPortador->SetReadOnly(true);
    lblPortador->SetFocusControl(edtPortador);
    QFont bold = edtPortador->font();
    bold.setBold(true);
    edtPortador->setFont(bold);
    connect(btnMarca, &QAbstractButton::clicked, this, [this] { btnMarcaClick(); });
}

void TfrmSelProtocolosPortador::DoCreate()
{
    TClsReportSelect::DoCreate();
    // A window of its own, made once the layout was read (its controls are not this
    // dialog's), owned by this dialog and working on its transaction.
    SettingsDialog = TClsForm::Create<TfrmSelConfProtocolo>(this);
    // The pointer is copied once, here; a transaction assigned to this dialog later does not reach
    // the settings dialog.
    SettingsDialog->Transaction = Transaction;
}

void TfrmSelProtocolosPortador::DoShow()
{
    // Needs the settings dialog from DoCreate, as the loaded values go straight into its controls.
    LoadOptions();
    TClsReportSelect::DoShow();
}

void TfrmSelProtocolosPortador::DoHide()
{
    StoreOptions();
    TClsReportSelect::DoHide();
}

void TfrmSelProtocolosPortador::LoadOptions()
{
    const ReceiptOptions options = LoadReceiptOptions(ReportDataModule());
    SettingsDialog->chbViaUnica->SetChecked(options.oneCopy);
    // The edit works on text, so a margin of 20 goes in as "20"; TopMarginOf turns the text back
    // into a number for printing.
    SettingsDialog->edtMargemTopo->SetText(QString::number(options.topMargin));
}

void TfrmSelProtocolosPortador::StoreOptions()
{
    // The margin goes to the store as the edit's text, without passing through TopMarginOf as it
    // does for printing.
    SaveReceiptOptions(ReportDataModule(), SettingsDialog->chbViaUnica->isChecked(), SettingsDialog->edtMargemTopo->Text());
}

void TfrmSelProtocolosPortador::btnMarcaClick()
{
    SettingsDialog->ShowModal();
}

void TfrmSelProtocolosPortador::btnOKClick()
{
    ReceiptPrintRequest request;
    request.ids = ProtocolIds;
    // Read from the controls rather than from the stored options, which are not written until this
    // dialog hides. A setting changed a moment ago thus counts for this print.
    request.oneCopy = SettingsDialog->chbViaUnica->isChecked();
    request.topMargin = TopMarginOf(SettingsDialog->edtMargemTopo->Text());
    request.options = Options();
    // Has to follow the copy of Options(), which would overwrite it. Hiding the box does not by
    // itself clear the value behind it.
    request.options.duplex = false;
    // The request is a local captured by reference, so the print has to run before this method
    // returns.
    PrintDisabled([&request] { return PrintReceipts(request); });
}
