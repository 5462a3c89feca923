#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

class TCmDataSet;
class TCmDBGrid;
class TOrvIBTransaction;
namespace orv {
class DataSet;
class DataSource;
}

// "Localização Portador": the couriers with a handheld or phone, the time of the last sync that
// loaded protocols onto it and how many open protocols they hold; opens the position page of
// the selected courier. The list is read once per showing.
class TfrmLocalizacaoPortador : public TClsCustomDialog
{
    Q_OBJECT

public:
    explicit TfrmLocalizacaoPortador(QWidget *owner = nullptr);
    ~TfrmLocalizacaoPortador() override;

    TOrvIBTransaction *Transaction = nullptr;
    TCmDataSet *PORTADOR = nullptr;
    orv::DataSource *dsPORTADOR = nullptr;
    TCmDBGrid *CmDBGrid1 = nullptr;
    TCmButton *CmButton1 = nullptr;

    // The position page of the selected courier (nothing while the list is empty).
    static QString PositionAddress(const QString &imei);
    void CmButton1Click();

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PORTADORAfterOpen(orv::DataSet *dataSet);
    void PORTADORCalcFields(orv::DataSet *dataSet);
};
