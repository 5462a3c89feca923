/*
 * Turns the notifications of a data link into callbacks for a control bound to one field. A new
 * name, an opened or closed dataset and a changed layout each look the field up again, and binding
 * it announces the record. A change is marked as modified and goes back through OnUpdateData when
 * the link is asked to update. While UpdateRecord writes, record notifications are ignored, so the
 * control does not refresh over its own write.
 */
#include "CmLib/ui/common/CmFieldDataLink.h"

#include "CmLib/ui/common/ControlProps.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QtWidgets/QWidget>

using orv::DataSetState;

void TCmFieldDataLink::SetFieldName(const QString &name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    UpdateField();
}

void TCmFieldDataLink::UpdateField()
{
    if (active() && !m_fieldName.isEmpty())
        SetField(dataSet()->fieldByName(m_fieldName));   // an unknown name raises
    else
        SetField(nullptr);
}

void TCmFieldDataLink::SetField(orv::Field *field)
{
    // Set before the announcement, so that OnDataChange already sees the new field, or null when
    // none is bound.
    m_field = field;
    recordChanged(nullptr);
}

void TCmFieldDataLink::SetEditing(bool editing)
{
    if (editing == m_editing)
        return;
    // State first, callback second: the handler reads the new value. Entering or leaving editing
    // also drops a pending modified mark.
    m_editing = editing;
    m_modified = false;
    if (OnEditingChange)
        OnEditingChange();
}

bool TCmFieldDataLink::CanModify() const
{
    return !readOnly() && m_field && m_field->canModify();
}

bool TCmFieldDataLink::Edit()
{
    if (CanModify())
        DataLink::edit();
    // The answer comes from the dataset's state, so it can be true for a read-only link when the
    // dataset is already editing.
    const orv::DataSet *set = dataSet();
    return set && (set->state() == DataSetState::Edit || set->state() == DataSetState::Insert);
}

void TCmFieldDataLink::Reset()
{
    recordChanged(nullptr);
}

void TCmFieldDataLink::UpdateRecord()
{
    if (!editing() || m_writing)
        return;
    m_writing = true;
    try {
        updateData();
    } catch (...) {
        // Also reset on an error; a flag left set would keep the link deaf to later record
        // changes.
        m_writing = false;
        throw;
    }
    m_writing = false;
}

void TCmFieldDataLink::activeChanged()
{
    // The field comes first, because CanModify below depends on it.
    UpdateField();
    // A closed dataset edits no more (the platform's link drops that without a word).
    SetEditing(editing() && CanModify());
    if (OnActiveChange)
        OnActiveChange();
}

void TCmFieldDataLink::editingChanged()
{
    SetEditing(editing() && CanModify());
}

void TCmFieldDataLink::recordChanged(orv::Field *field)
{
    // A null field stands for the whole record and passes; a change to another field is skipped.
    if (m_writing || (field && field != m_field))
        return;
    if (OnDataChange)
        OnDataChange();
    m_modified = false;
}

void TCmFieldDataLink::dataSetChanged()
{
    DataLink::dataSetChanged();
    if (OnDataSetChanged)
        OnDataSetChanged();
}

void TCmFieldDataLink::dataSetScrolled()
{
    DataLink::dataSetScrolled();
    if (OnDataSetScrolled)
        OnDataSetScrolled();
}

void TCmFieldDataLink::layoutChanged()
{
    DataLink::layoutChanged();
    UpdateField();
}

void TCmFieldDataLink::updateData()
{
    if (!m_modified)
        return;
    if (m_field && OnUpdateData)
        OnUpdateData();
    // Cleared after the callback returns, so a write that raises leaves the change pending.
    m_modified = false;
}

bool TCmFieldDataLink::focusControl(orv::Field *field)
{
    auto *control = qobject_cast<QWidget *>(m_control.data());
    if (!field || field != m_field || !control || !orv::ui::canFocus(control))
        return false;
    control->setFocus(Qt::OtherFocusReason);
    return true;
}
