/*
 * Prepares two datasets for other windows, the pending protocols and the couriers, with their SQL
 * and callbacks, but opens neither: the user of the module gives them a transaction and opens
 * them. The courier set also feeds a data source, through which a change of its current row
 * reaches listeners.
 */
#include "app/workspace/DaRudo.h"

#include "CmLib/core/data/CmDataSet.h"
#include "app/workspace/ProtocolQueries.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/firebird/IBDatabase.h"

TdaRudo *daRudo = nullptr;

TdaRudo::TdaRudo(QObject *owner, bool bind) : TClsDataModule(owner, bind)
{
    setObjectName(QStringLiteral("daRudo"));
    PROTOCOLODIGI = new TCmDataSet(this);
    PROTOCOLODIGI->SetName(QStringLiteral("PROTOCOLODIGI"));
    PROTOCOLODIGI->SetTableName(QStringLiteral("PROTOCOLODIGI"));
    PROTOCOLODIGI->setSelectSQL(ProtocolQueries::PendingSelect());
    PROTOCOLODIGI->addField(QStringLiteral("calcCRIADOPOR"), orv::FieldType::String, 30, orv::FieldKind::Calculated);
    PROTOCOLODIGI->OnCalcFields = [this](orv::DataSet *dataSet) { PROTOCOLODIGICalcFields(dataSet); };
    PROTOCOLODIGI->AfterClose = [this](orv::DataSet *) { m_creatorFields = {}; };

    PORTADOR = new TCmDataSet(this);
    PORTADOR->SetName(QStringLiteral("PORTADOR"));
    PORTADOR->SetTableName(QStringLiteral("USUARIO"));
    PORTADOR->SetUniqueKeys({QStringLiteral("USUARIO")});
    PORTADOR->setSelectSQL(ProtocolQueries::CourierSelect());
    PORTADOR->AfterOpen = [](orv::DataSet *dataSet) {
        ProtocolQueries::LabelFields(dataSet, ProtocolQueries::CourierLabels);
    };
    dsPORTADOR = new orv::DataSource(this);
    dsPORTADOR->setObjectName(QStringLiteral("dsPORTADOR"));
    dsPORTADOR->setDataSet(PORTADOR);
    // Published last, when both datasets and the data source are ready to use.
    daRudo = this;
}

TdaRudo::~TdaRudo()
{
    // Another instance may have taken the pointer since; then it is left alone.
    if (daRudo == this)
        daRudo = nullptr;
}

void TdaRudo::PROTOCOLODIGICalcFields(orv::DataSet *dataSet)
{
    // Once per row of thousands: the fields are looked up at the first row of each opening
    // (closing drops them with the fields).
    if (!m_creatorFields.creator) {
        // In the struct's order: the target first, then the two sources. A null target marks the
        // set as not looked up yet.
        m_creatorFields = {dataSet->fieldByName(QStringLiteral("calcCRIADOPOR")),
                           dataSet->fieldByName(QStringLiteral("PRIMEIRO_NOME")),
                           dataSet->fieldByName(QStringLiteral("ULTIMO_NOME"))};
    }
    // The space is added even when a name is empty: "Ana" and "" give "Ana ".
    m_creatorFields.creator->setAsString(m_creatorFields.firstName->asString() + u' '
                                         + m_creatorFields.lastName->asString());
}
