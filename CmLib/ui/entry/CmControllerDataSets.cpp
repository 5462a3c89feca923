/*
 * Keeps a DataSetGroup and opens or closes it as a whole on Transaction, which must be set before
 * OpenDataSets. Datasets open in the order they were added, with control updates held back until
 * the last one is done.
 */
#include "CmLib/ui/entry/CmControllerDataSets.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/entry/EntryMessages.h"
#include "platform/db/DataSet.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/rtl/Exception.h"

void TCmControllerDataSets::AddDataSets(const QList<orv::DataSet *> &dataSets)
{
    for (orv::DataSet *dataSet : dataSets)
        m_group.Add(dataSet);
}

void TCmControllerDataSets::OpenDataSets()
{
    m_group.DisableControls();
    for (orv::DataSet *dataSet : m_group.DataSets()) {
        try {
            orv::ui::DataSetGroup::OpenOn(dataSet, Transaction);
        } catch (const std::exception &error) {
            // Without a current data module nothing is logged, but the error still goes on to the
            // caller.
            if (TClsDBDataModule *module = TClsDBDataModule::Current())
                module->LogError(QStringLiteral("Origem: TCmControllerDataSets.OpenDataSets DataSet: ")
                                 + dataSet->objectName() + QStringLiteral(" Erro: ")
                                 + orv::errorText(error));
            // A bare throw passes on the original exception with its own type.
            throw;
        }
    }
    m_group.EnableControls();
}

void TCmControllerDataSets::CloseDataSets()
{
    m_group.DisableControls();
    m_group.Close();
    m_group.EnableControls();
}
