/*
 * Collects what the itinerary report needs and hands it over when the print-options base prepares
 * the report. The launcher fills ITINERARIO and the courier's name between creation and showing.
 * Showing loads the two stored boxes, hiding stores them, and PrepareMasterDataSet copies their
 * state at that moment into the report. A change of a box therefore reaches the next print without
 * having been stored first.
 */
#include "app/reports/dialogs/SelItinerario.h"

#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmRadioGroup.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/report/ReportSelect.h"
#include "app/reports/ItineraryData.h"
#include "app/reports/ItineraryOptions.h"
#include "app/reports/RptItinerario.h"

TfrmSelItinerario::TfrmSelItinerario(QWidget *owner) : TClsReportSelect(owner)
{
    setObjectName(QStringLiteral("frmSelItinerario"));
}

TfrmSelItinerario::~TfrmSelItinerario() = default;

void TfrmSelItinerario::CreateLayout()
{
    TClsReportSelect::CreateLayout();
    SetCaption(QStringLiteral("Impressão Itinerário"));
    SetClientSize(400, 232);
    lblPortador = Add<TCmLabel>(pnArea, QStringLiteral("lblPortador"), QRect(10, 8, 60, 13));
    lblPortador->SetCaption(QStringLiteral("Portador"));
    edtPortador = Add<TCmSpockEdit>(pnArea, QStringLiteral("edtPortador"), QRect(10, 24, 380, 21));
    chbEndereco = Add<TCmCheckBox>(pnArea, QStringLiteral("chbEndereco"), QRect(10, 54, 380, 17));
    chbEndereco->setText(QStringLiteral("Imprimir endereço do cliente"));
    chbAssinatura = Add<TCmCheckBox>(pnArea, QStringLiteral("chbAssinatura"), QRect(10, 74, 380, 17));
    chbAssinatura->setText(QStringLiteral("Imprimir campo para recolhimento de assinatura"));
    rgSaida->setGeometry(8, 98, 112, 64);
    rgModoImpressao->setGeometry(126, 98, 196, 64);
    chkFrenteVerso->setGeometry(10, 166, 180, 17);
    // Made with the layout, so that the launcher can fill it as soon as the dialog is created,
    // before it shows.
    ITINERARIO = AddComponent<ItineraryData>(QStringLiteral("ITINERARIO"));
}

void TfrmSelItinerario::BindData()
{
    TClsReportSelect::BindData();
    // Names the report form for the base; PrepareMasterDataSet casts to this same class, so the
    // two have to change together.
    ReportClass = ReportFormOf<TfrmRptItinerario>();
    // The name is set by the launcher and also printed as the report's courier, so it is not open
    // to typing.
    edtPortador->SetReadOnly(true);
    lblPortador->SetFocusControl(edtPortador);
    QFont bold = edtPortador->font();
    bold.setBold(true);
    edtPortador->setFont(bold);
    // The stored choice replaces it when the dialog shows.
    chbAssinatura->SetChecked(true);
}

void TfrmSelItinerario::DoShow()
{
    // Loaded ahead of the base's own showing, so the boxes already hold the user's choice when
    // that runs.
    LoadOptions();
    TClsReportSelect::DoShow();
}

void TfrmSelItinerario::DoHide()
{
    // Hiding does not ask whether anything was printed: the boxes are stored after a cancel too.
    StoreOptions();
    TClsReportSelect::DoHide();
}

void TfrmSelItinerario::LoadOptions()
{
    const ItineraryOptions options = LoadItineraryOptions(ReportDataModule());
    chbAssinatura->SetChecked(options.signature);
    chbEndereco->SetChecked(options.address);
}

void TfrmSelItinerario::StoreOptions()
{
    ItineraryOptions options;
    options.signature = chbAssinatura->isChecked();
    options.address = chbEndereco->isChecked();
    SaveItineraryOptions(ReportDataModule(), options);
}

void TfrmSelItinerario::PrepareMasterDataSet(TClsReportForm *report)
{
    TClsReportSelect::PrepareMasterDataSet(report);
    // The cast gives null for a report of another class, which then gets the base's preparation
    // and nothing more.
    if (auto *itinerary = qobject_cast<TfrmRptItinerario *>(report)) {
        // The report works on the dialog's own dataset, so the dialog has to live as long as the
        // report uses it.
        itinerary->Itinerary = ITINERARIO;
        itinerary->Courier = edtPortador->Text();
        itinerary->PrintAddress = chbEndereco->isChecked();
        itinerary->PrintSignature = chbAssinatura->isChecked();
    }
}
