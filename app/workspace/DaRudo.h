#pragma once

#include "CmLib/core/data/ClsDataModule.h"

namespace orv {
class DataSet;
class DataSource;
class Field;
}
class TCmDataSet;

// The data module of the handheld side: the pending protocols and the couriers, read by the
// assignment workspace, its printouts and its route launchers. Made once at start; daRudo
// reaches it while it lives.
class TdaRudo : public TClsDataModule
{
    Q_OBJECT

public:
    explicit TdaRudo(QObject *owner = nullptr, bool bind = true);
    ~TdaRudo() override;

    // The pending protocols (open, with documents, assigned to nobody).
    TCmDataSet *PROTOCOLODIGI = nullptr;
    // The couriers; its current row is the courier the workspace shows.
    TCmDataSet *PORTADOR = nullptr;
    orv::DataSource *dsPORTADOR = nullptr;

private:
    void PROTOCOLODIGICalcFields(orv::DataSet *dataSet);

    struct CreatorFields
    {
        orv::Field *creator = nullptr;
        const orv::Field *firstName = nullptr;
        const orv::Field *lastName = nullptr;
    } m_creatorFields;
};

// The program's instance, or null before it is made and after it went.
extern TdaRudo *daRudo;
