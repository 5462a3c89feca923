#include "VodaField.h"
#include "VodaFieldDefs.h"
#include "VodaFields.h"
#include "VodaTable.h"

TpfgVodaField::TpfgVodaField(TpfgVodaFields *fields, int index)
    : m_fields(fields), m_index(index)
{
}

QString TpfgVodaField::FieldName() const
{
    return m_fields->Table()->FieldDefs()->Items(m_index)->FieldName();
}

QVariant TpfgVodaField::Value() const
{
    QVariant value;
    m_fields->Table()->GetFieldValue(m_index, value);
    return value;
}

void TpfgVodaField::SetValue(const QVariant &value)
{
    m_fields->Table()->SetFieldValue(m_index, value);
}

QString TpfgVodaField::AsString() const
{
    return Value().toString();
}

void TpfgVodaField::SetAsString(const QString &text)
{
    SetValue(text);
}
