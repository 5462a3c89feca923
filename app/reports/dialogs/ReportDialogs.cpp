/*
 * Puts a courier's protocols into a print dialog and shows it modally, or shows a message when
 * there is nothing to print. The itinerary overloads differ in the fill step they hand to
 * showItinerary, which keeps the order: create, fill, test, show. The receipt launcher has its
 * numbers in hand and can test them before it makes a dialog.
 */
#include "app/reports/dialogs/ReportDialogs.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/report/ReportSelect.h"
#include "app/reports/ItineraryData.h"
#include "app/reports/dialogs/SelItinerario.h"
#include "app/reports/dialogs/SelProtocolosPortador.h"

#include <functional>
#include <memory>

namespace {

// The launchers' refusal when the courier has no protocols.
void noProtocols(const QString &caption)
{
    orv::MessageRequest request;
    request.caption = caption;
    request.text = QStringLiteral("Atenção!\nNão há protocolos no portador selecionado.");
    request.icon = orv::MessageIcon::Error;
    orv::showMessage(request);
}

void showItinerary(QWidget *owner, const QString &courierName, const std::function<void(ItineraryData &)> &fill)
{
    // The dialog comes first because the itinerary to fill lives in it. The pointer frees both on
    // either way out, the early return included.
    std::unique_ptr<TfrmSelItinerario> dialog(TClsForm::Create<TfrmSelItinerario>(owner));
    fill(*dialog->ITINERARIO);
    if (dialog->ITINERARIO->isEmpty()) {
        noProtocols(QStringLiteral("Impressão Itinerário"));
        return;
    }
    // Whatever row the fill ended on, the dialog starts from the first.
    dialog->ITINERARIO->first();
    dialog->edtPortador->SetText(courierName);
    dialog->ShowModal();
}

} // namespace

void ShowReceiptDialog(QWidget *owner, const QString &courierName, const QStringList &protocolIds)
{
    if (protocolIds.isEmpty()) {
        noProtocols(QStringLiteral("Emissão Protocolos"));
        return;
    }
    std::unique_ptr<TfrmSelProtocolosPortador> dialog(TClsForm::Create<TfrmSelProtocolosPortador>(owner));
    dialog->ProtocolIds = protocolIds;
    dialog->edtPortador->SetText(courierName);
    dialog->ShowModal();
}

void ShowItineraryDialog(QWidget *owner, const QString &courierName, orv::DataSet &courierList)
{
    // Capturing the list by reference holds because the fill runs before showItinerary returns.
    showItinerary(owner, courierName, [&courierList](ItineraryData &itinerary) { CopyItinerary(courierList, itinerary); });
}

void ShowItineraryDialog(QWidget *owner, const QString &courierName, int courierId)
{
    showItinerary(owner, courierName, [courierId](ItineraryData &itinerary) {
        TClsDBDataModule &module = ReportDataModule();
        ReadItinerary(module.dbMain, module.trMain, courierId, itinerary);
    });
}
