#pragma once

#include "CmLib/ui/entry/DataSetGroup.h"

class TOrvIBTransaction;

// Opens a group of datasets on one transaction and gives each its own back when the group
// closes. Its window sets Transaction once.
class TCmControllerDataSets
{
public:
    TOrvIBTransaction *Transaction = nullptr;

    void AddDataSets(const QList<orv::DataSet *> &dataSets);
    // An error is written to the error log and propagates; the datasets after it stay closed
    // and the group's controls stay without updates.
    void OpenDataSets();
    void CloseDataSets();

private:
    orv::ui::DataSetGroup m_group;
};
