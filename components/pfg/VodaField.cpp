#include "VodaField.h"
#include "VodaFieldDefs.h"
#include "VodaFields.h"
#include "VodaTable.h"
#include "VodaTextValues.h"

#include "FormatFloat.h"
#include "Windows1252.h"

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
    const QVariant value = Value();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return orv::dateTimeToText(orv::toDateTime(value.toDateTime()));
    case QMetaType::Double:
        return orv::floatToStr(value.toDouble());
    case QMetaType::QByteArray:
        return orv::fromWindows1252(value.toByteArray());
    default:
        return value.toString();
    }
}

void TpfgVodaField::SetAsString(const QString &text)
{
    SetValue(text);
}
