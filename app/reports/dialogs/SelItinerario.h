#pragma once

#include "CmLib/ui/report/windows/ClsReportSelect.h"

class ItineraryData;
class TCmCheckBox;
class TCmLabel;
class TCmSpockEdit;

// "Impressão Itinerário": prints the courier's itinerary (ITINERARIO, filled by the caller
// before the dialog shows), with the client's address and a signature field when the boxes
// ask for them. The boxes are read when the dialog shows and stored when it closes.
class TfrmSelItinerario : public TClsReportSelect
{
    Q_OBJECT

public:
    explicit TfrmSelItinerario(QWidget *owner = nullptr);
    ~TfrmSelItinerario() override;

    ItineraryData *ITINERARIO = nullptr;

    TCmLabel *lblPortador = nullptr;
    TCmSpockEdit *edtPortador = nullptr;
    TCmCheckBox *chbEndereco = nullptr;
    TCmCheckBox *chbAssinatura = nullptr;

    // The boxes of the logged user (on showing), and back (on closing).
    void LoadOptions();
    void StoreOptions();

    // Hands the report the itinerary, the courier and the two boxes.
    void PrepareMasterDataSet(TClsReportForm *report) override;

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoShow() override;
    void DoHide() override;
};
