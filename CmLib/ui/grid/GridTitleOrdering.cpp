/*
 * Keeps which title is selected and which field was ordered last in which direction, and passes a
 * click on to orderDataSetByField. Selection and ordering are separate: click changes the
 * selection first, and a failed reordering restores only the direction and the last field.
 * titleSelected and sign read the same state when the titles are drawn.
 */
#include "CmLib/ui/grid/GridTitleOrdering.h"

#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/GridOrdering.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"

namespace orv {

namespace {

bool orderable(const Field *field, const DataSet *dataSet)
{
    return !field->origin().isEmpty() || qobject_cast<const MemoryDataSet *>(dataSet);
}

} // namespace

GridTitleOrdering::Click GridTitleOrdering::click(const TCmColumn *column, bool activeOrderBy, DataSet *dataSet)
{
    const Field *field = column ? column->Field() : nullptr;
    if (field && column->CanSelectTitle()) {
        // Upper case here and in titleSelected, so the selection matches whatever the case of the
        // field's name.
        const QString name = field->fieldName().toUpper();
        if (m_selCols.contains(name)) {
            m_selCols.removeAll(name);
        } else {
            m_selCols.clear();
            m_selCols << name;
        }
    }
    if (!activeOrderBy || !field)
        return {};

    const bool previousAscending = m_ascending;
    const QString previousField = m_lastField;
    // Flipped first, then set to ascending for a new field: clicks on A, A, B give ascending,
    // descending, ascending.
    m_ascending = !m_ascending;
    if (field->fieldName() != m_lastField) {
        m_lastField = field->fieldName();
        m_ascending = true;
    }
    Click result{true, false};
    // There is nothing to sort by, yet the click counts as handled and the field stays recorded as
    // the last one.
    if (field->calculated() && field->origin().isEmpty())
        return result;
    try {
        result.ordered = orderDataSetByField(dataSet, field, m_ascending);
    } catch (...) {
        m_ascending = previousAscending;
        m_lastField = previousField;
        throw;
    }
    return result;
}

bool GridTitleOrdering::titleSelected(const TCmColumn *column) const
{
    return column->CanSelectTitle() && column->Field() && m_selCols.contains(column->Field()->fieldName().toUpper());
}

GridTitleOrdering::Sign GridTitleOrdering::sign(const TCmColumn *column, const DataSet *dataSet) const
{
    const Field *field = column->Field();
    if (!field || m_lastField.isEmpty() || field->fieldName() != m_lastField)
        return Sign::None;
    if (!orderable(field, dataSet))
        return Sign::Flat;
    return m_ascending ? Sign::Ascending : Sign::Descending;
}

} // namespace orv
