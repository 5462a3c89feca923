/*
 * Moves a set of datasets onto a shared transaction and back. Add records each one's own
 * transaction, OpenOn switches a dataset over, and Close restores what Add recorded. Members are
 * weak pointers, so a dataset destroyed meanwhile is skipped.
 */
#include "CmLib/ui/entry/DataSetGroup.h"

#include "CmLib/core/data/CmDataSet.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBTransaction.h"

namespace orv::ui {

void DataSetGroup::Add(orv::DataSet *dataSet)
{
    auto *cmDataSet = qobject_cast<TCmDataSet *>(dataSet);
    // Other kinds of dataset join with no transaction; they take part in the control updates, but
    // Close passes over them.
    m_members.append({dataSet, cmDataSet ? cmDataSet->transaction() : nullptr});
}

QList<orv::DataSet *> DataSetGroup::DataSets() const
{
    QList<orv::DataSet *> list;
    for (const Member &member : m_members)
        if (member.dataSet)
            list.append(member.dataSet);
    return list;
}

void DataSetGroup::DisableControls(int from) const
{
    for (int i = from; i < m_members.size(); ++i)
        if (m_members[i].dataSet)
            m_members[i].dataSet->disableControls();
}

// Needs the same starting index as the DisableControls call it undoes, so that each dataset's
// calls pair up.
void DataSetGroup::EnableControls(int from) const
{
    for (int i = from; i < m_members.size(); ++i)
        if (m_members[i].dataSet)
            m_members[i].dataSet->enableControls();
}

void DataSetGroup::OpenOn(orv::DataSet *dataSet, orv::IBTransaction *transaction)
{
    auto *cmDataSet = qobject_cast<TCmDataSet *>(dataSet);
    if (!cmDataSet)
        return;
    // Closed first, so that the transaction is not changed under an open dataset.
    if (cmDataSet->active())
        cmDataSet->close();
    cmDataSet->setTransaction(transaction);
    cmDataSet->OpenShared();
}

void DataSetGroup::Close() const
{
    for (const Member &member : m_members) {
        auto *cmDataSet = qobject_cast<TCmDataSet *>(member.dataSet.data());
        if (!cmDataSet)
            continue;
        cmDataSet->CloseShared();
        // Still active after the shared closing means another holder needs it: it is closed
        // outright, switched, and opened again.
        if (cmDataSet->active()) {
            cmDataSet->close();
            cmDataSet->setTransaction(member.transaction);
            cmDataSet->open();
        } else {
            cmDataSet->setTransaction(member.transaction);
        }
    }
}

} // namespace orv::ui
