/*
 * Passes the state of a linked dataset on to an area through SetActive. Editing and dataset
 * changes share followEditing, which acts only while follows() finds an area and an open dataset
 * whose controls are not disabled.
 */
#include "AreaDataLink.h"

#include "DataArea.h"
#include "DataSet.h"

using orv::DataSetState;

DataSetState TAreaDataLink::State() const
{
    const orv::DataSet *set = dataSet();
    return set ? set->state() : DataSetState::Edit;
}

bool TAreaDataLink::follows() const
{
    const orv::DataSet *set = dataSet();
    return m_area && set && set->active() && !set->controlsDisabled();
}

void TAreaDataLink::activeChanged()
{
    if (follows())
        m_area->SetActive(false);
}

void TAreaDataLink::editingChanged()
{
    followEditing();
}

void TAreaDataLink::dataSetChanged()
{
    followEditing();
}

void TAreaDataLink::followEditing()
{
    if (follows())
        m_area->SetActive(State() == DataSetState::Edit || State() == DataSetState::Insert);
}
