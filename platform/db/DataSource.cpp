/*
 * Passes state and events from one dataset to the links attached to it. Attaching, enabling or
 * losing the dataset ends in updateLinkStates, which refreshes the links before it raises
 * OnStateChange. Other dataset events also reach the links first and then the matching handler,
 * but only while the source is enabled.
 */
#include "platform/db/DataSource.h"

#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"

namespace orv {

DataSource::DataSource(QObject *owner)
    : QObject(owner)
{
}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->unregisterDataSource(this);
    // Walks a copy, so a link that removes itself during the call does not disturb the loop.
    const auto links = m_links;
    for (DataLink *link : links)
        link->dataSourceDestroyed();
}

void DataSource::setDataSet(DataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->unregisterDataSource(this);
    m_dataSet = dataSet;
    if (dataSet)
        dataSet->registerDataSource(this);
    updateLinkStates();
}

void DataSource::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    updateLinkStates();
}

DataSetState DataSource::state() const
{
    // A disabled source reports Inactive even when its dataset is open.
    return m_dataSet && m_enabled ? m_dataSet->state() : DataSetState::Inactive;
}

void DataSource::edit()
{
    // Only Browse leads to an edit, so a dataset already being edited is left alone.
    if (m_autoEdit && m_dataSet && m_dataSet->state() == DataSetState::Browse)
        m_dataSet->edit();
}

void DataSource::addLink(DataLink *link)
{
    if (!m_links.contains(link))
        m_links.append(link);
}

void DataSource::removeLink(DataLink *link)
{
    m_links.removeAll(link);
}

void DataSource::updateLinkStates()
{
    const auto links = m_links;
    for (DataLink *link : links)
        if (m_links.contains(link))
            link->updateState();
    const DataSetState now = state();
    if (now != m_lastState) {
        // Stored before the handler runs, so a nested call with the same state does not raise
        // OnStateChange again.
        m_lastState = now;
        if (OnStateChange)
            OnStateChange(this);
    }
}

bool DataSource::dataEvent(DataEvent event, Field *field)
{
    // Handled ahead of the enabled test, so state changes still arrive while disabled.
    if (event == DataEvent::UpdateState) {
        updateLinkStates();
        return false;
    }
    if (!m_enabled)
        return false;
    // A handler may add or remove links, or close the dataset: walk a copy and skip links
    // that left meanwhile.
    const auto links = m_links;
    for (DataLink *link : links) {
        if (!m_links.contains(link))
            continue;
        // Only a focus request stops at the first link that takes it; other events ignore the
        // result.
        if (link->dataEvent(event, field) && event == DataEvent::FocusControl)
            return true;
    }
    switch (event) {
    case DataEvent::FieldChange:
    case DataEvent::RecordChange:
        if (OnDataChange)
            OnDataChange(this, field);
        break;
    case DataEvent::DataSetChange:
    case DataEvent::DataSetScroll:
    case DataEvent::LayoutChange:
        // A null field means the change is not tied to one field.
        if (OnDataChange)
            OnDataChange(this, nullptr);
        break;
    case DataEvent::UpdateRecord:
        if (OnUpdateData)
            OnUpdateData(this);
        break;
    default:
        break;
    }
    return false;
}

void DataSource::dataSetDestroyed()
{
    m_dataSet = nullptr;
    updateLinkStates();
}

} // namespace orv
