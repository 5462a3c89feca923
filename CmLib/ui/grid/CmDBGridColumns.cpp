/*
 * Owns the grid's column objects and keeps them in step with a dataset. While m_default is set,
 * Bind discards the columns and makes one for each visible field; the first Add ends that state
 * and Clear restores it. Changes to the list are announced by ColumnsChanged, changes within one
 * column by ColumnPropertyChanged.
 */
#include "CmLib/ui/grid/CmDBGridColumns.h"

#include "CmLib/ui/grid/CmColumn.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

TCmDBGridColumns::TCmDBGridColumns(QObject *owner)
    : QObject(owner)
{
}

TCmColumn *TCmDBGridColumns::append()
{
    auto *column = new TCmColumn(this);
    m_items.append(column);
    return column;
}

TCmColumn *TCmDBGridColumns::Add()
{
    // The first column of a layout deletes all default ones, so pointers to them must not be kept
    // across this call.
    if (m_default) {
        qDeleteAll(m_items);
        m_items.clear();
        m_default = false;
    }
    TCmColumn *column = append();
    emit ColumnsChanged();
    return column;
}

void TCmDBGridColumns::Clear()
{
    qDeleteAll(m_items);
    m_items.clear();
    m_default = true;
    Bind(m_dataSet);
}

void TCmDBGridColumns::Move(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count())
        return;
    m_items.move(from, to);
    emit ColumnsChanged();
}

void TCmDBGridColumns::Bind(orv::DataSet *dataSet)
{
    m_dataSet = dataSet;
    // Mutes ColumnChanged while columns are filled and bound; the single ColumnsChanged at the end
    // covers them all.
    m_binding = true;
    if (m_default) {
        qDeleteAll(m_items);
        m_items.clear();
        if (dataSet && dataSet->active()) {
            for (int i = 0; i < dataSet->fieldCount(); ++i) {
                orv::Field *field = dataSet->field(i);
                if (field->visible())
                    append()->SetFieldName(field->fieldName());
            }
        }
    }
    for (TCmColumn *column : std::as_const(m_items))
        column->BindFields();
    m_binding = false;
    emit ColumnsChanged();
}

void TCmDBGridColumns::ColumnChanged(TCmColumn *column)
{
    if (m_binding)
        return;
    const int index = IndexOf(column);
    if (index >= 0)
        emit ColumnPropertyChanged(index);
}
