/*
 * Keeps a listener in step with the dataset behind a data source. The cached active and editing
 * flags are recomputed in updateState, which calls the virtual hooks only when a flag changes.
 * Other notifications come in through dataEvent, which hands each one to its hook.
 */
#include "platform/db/DataLink.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

namespace orv {

DataLink::DataLink() = default;

DataLink::~DataLink()
{
    if (m_dataSource)
        m_dataSource->removeLink(this);
}

void DataLink::setDataSource(DataSource *source)
{
    if (source == m_dataSource)
        return;
    if (m_dataSource)
        m_dataSource->removeLink(this);
    m_dataSource = source;
    if (source)
        source->addLink(this);
    updateState();
}

DataSet *DataLink::dataSet() const
{
    return m_dataSource ? m_dataSource->dataSet() : nullptr;
}

void DataLink::setReadOnly(bool on)
{
    if (on == m_readOnly)
        return;
    m_readOnly = on;
    updateState();
}

bool DataLink::edit()
{
    if (!m_readOnly && m_dataSource)
        m_dataSource->edit();
    // The answer is the flag updateState keeps, so it turns true only once the dataset's state
    // change has come back through the source.
    return m_editing;
}

void DataLink::updateRecord()
{
    if (DataSet *set = dataSet(); set && m_editing)
        set->updateRecord();
}

void DataLink::updateState()
{
    const DataSet *set = dataSet();
    const bool nowActive = m_dataSource && m_dataSource->enabled() && set && set->active();
    // nowActive implies a non-null set, so the state is read only when there is a dataset.
    const bool nowEditing = nowActive && !m_readOnly
                            && (set->state() == DataSetState::Edit || set->state() == DataSetState::Insert);
    if (nowActive != m_active) {
        m_active = nowActive;
        // Cleared without editingChanged: activeChanged alone reports the loss, and the comparison
        // below then finds no difference.
        if (!nowActive)
            m_editing = false;
        activeChanged();
    }
    if (nowEditing != m_editing) {
        m_editing = nowEditing;
        editingChanged();
    }
}

bool DataLink::dataEvent(DataEvent event, Field *field)
{
    switch (event) {
    case DataEvent::FieldChange:
    case DataEvent::RecordChange:
        // A link writing its own value into the field does not hear about it again.
        if (!m_updating)
            recordChanged(field);
        break;
    case DataEvent::DataSetChange:
        dataSetChanged();
        break;
    case DataEvent::DataSetScroll:
        dataSetScrolled();
        break;
    case DataEvent::LayoutChange:
        layoutChanged();
        break;
    case DataEvent::UpdateRecord:
        if (!m_updating) {
            // While set, the flag blocks a nested UpdateRecord and the link's own field echoes. It
            // is reset on a throw too, or the link would stay deaf to field changes.
            m_updating = true;
            try {
                updateData();
            } catch (...) {
                m_updating = false;
                throw;
            }
            m_updating = false;
        }
        break;
    case DataEvent::UpdateState:
        updateState();
        break;
    case DataEvent::CheckBrowseMode:
        checkBrowseMode();
        break;
    case DataEvent::FocusControl:
        return focusControl(field);
    }
    return false;
}

void DataLink::dataSourceDestroyed()
{
    m_dataSource = nullptr;
    updateState();
}

} // namespace orv
