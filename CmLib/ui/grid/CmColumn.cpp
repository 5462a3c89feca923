/*
 * Resolves what a grid column shows from its own settings, falling back to its field or to the
 * grid. Several setters report to the collection after storing their value, and BindFields
 * refreshes the field pointers that captions and alignment rely on. Those pointers come from the
 * dataset and are not owned here, so they must be bound again when its fields change.
 */
#include "CmLib/ui/grid/CmColumn.h"

#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

TCmColumn::TCmColumn(TCmDBGridColumns *collection)
    : QObject(collection)
{
}

TCmDBGridColumns *TCmColumn::Collection() const
{
    // The cast is unchecked: a column must keep the collection it was constructed with as its
    // parent.
    return static_cast<TCmDBGridColumns *>(parent());
}

int TCmColumn::Index() const
{
    return Collection()->IndexOf(this);
}

void TCmColumn::SetFieldName(const QString &name)
{
    m_fieldName = name;
    // Binding comes before the notice, so whoever reacts to it finds the new field.
    BindFields();
    Collection()->ColumnChanged(this);
}

QString TCmColumn::TitleCaption() const
{
    if (!m_titleCaption.isEmpty())
        return m_titleCaption;
    return m_field ? m_field->displayLabel() : m_fieldName;
}

void TCmColumn::SetTitleCaption(const QString &caption)
{
    m_titleCaption = caption;
    Collection()->ColumnChanged(this);
}

void TCmColumn::SetWidth(int width)
{
    m_width = width;
    Collection()->ColumnChanged(this);
}

void TCmColumn::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    Collection()->ColumnChanged(this);
}

Qt::Alignment TCmColumn::Alignment() const
{
    // An explicit alignment wins even over a numeric field; a Currency column without one goes
    // right.
    if (m_alignment)
        return *m_alignment;
    if (!m_field)
        return Qt::AlignLeft;
    switch (m_field->dataType()) {
    case orv::FieldType::SmallInt:
    case orv::FieldType::Integer:
    case orv::FieldType::LargeInt:
    case orv::FieldType::Float:
    case orv::FieldType::Currency:
    case orv::FieldType::BCD:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

TColor TCmColumn::Color() const
{
    // The grid's colour is read at each call, so a column without its own follows later changes.
    return m_color.value_or(Collection()->GridColor());
}

void TCmColumn::SetColor(TColor color)
{
    m_color = color;
    Collection()->ColumnChanged(this);
}

QFont TCmColumn::Font() const
{
    return m_font.value_or(Collection()->GridFont());
}

void TCmColumn::SetFont(const QFont &font)
{
    m_font = font;
    Collection()->ColumnChanged(this);
}

void TCmColumn::SetSecondLine(const QString &fieldName)
{
    m_secondLine = fieldName;
    BindFields();
    // Clearing the name rebinds the fields but emits nothing.
    if (!fieldName.isEmpty())
        emit Collection()->SecondLineSet();
}

void TCmColumn::BindFields()
{
    const orv::DataSet *set = Collection()->DataSet();
    // A closed or absent dataset resets both pointers to null, so no field of an earlier opening
    // is kept.
    const bool open = set && set->active();
    m_field = open && !m_fieldName.isEmpty() ? set->findField(m_fieldName) : nullptr;
    m_secondLineField = open && !m_secondLine.isEmpty() ? set->findField(m_secondLine) : nullptr;
}
