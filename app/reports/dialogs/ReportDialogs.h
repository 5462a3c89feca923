#pragma once

#include <QtCore/QStringList>

class QWidget;
namespace orv {
class DataSet;
}

// The courier's printouts as the assignment workspace opens them. Each shows its dialog
// modally, owned by the window given, and frees it; a courier without protocols gets the
// launcher's message ("Atenção!" / "Não há protocolos no portador selecionado.") instead.

// "Emissão dos Protocolos do Portador...": the receipts of the courier's list, its protocol
// numbers in list order.
void ShowReceiptDialog(QWidget *owner, const QString &courierName, const QStringList &protocolIds);

// "Relação Itinerário do Portador...": the itinerary of the courier's list, copied from the
// list's dataset (the workspace's courier list: the itinerary's fields by name)...
void ShowItineraryDialog(QWidget *owner, const QString &courierName, orv::DataSet &courierList);
// ...or of the courier's open protocols as the database holds them.
void ShowItineraryDialog(QWidget *owner, const QString &courierName, int courierId);
