#pragma once

#include "CmLib/ui/report/ClsReportForm.h"

class ItineraryData;

// The courier's itinerary, graphic only: one line per protocol of the courier's list, with
// the client's address and a signature field when the dialog asks for them, and the
// protocol's observation when it has one.
class TfrmRptItinerario : public TClsReportForm
{
    Q_OBJECT

public:
    explicit TfrmRptItinerario(QObject *owner = nullptr);

    ItineraryData *Itinerary = nullptr;   // the dialog's ITINERARIO, printed from its current row
    QString Courier;                      // the dialog's "Portador"
    bool PrintAddress = false;            // "Imprimir endereço do cliente"
    bool PrintSignature = false;          // "Imprimir campo para recolhimento de assinatura"

    // The header label: "Emissão: " + the server's date + " Portador:" + the courier, no blank between.
    QString HeaderLabel() const { return m_headerLabel; }

    void PrepareReport() override;
    QDate ServerDate();

protected:
    orv::report::PreparedReport BuildGraphicReport() override;

private:
    QString m_headerLabel;
};
