/*
 * Gives access by index to one field of a table's current record. No value is kept here: each read
 * or write goes through the fields object to the table, so both must outlive this object.
 */
#include "components/pfg/VodaField.h"
#include "components/pfg/VodaFieldDefs.h"
#include "components/pfg/VodaFields.h"
#include "components/pfg/VodaTable.h"
#include "components/pfg/VodaTextValues.h"

#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Windows1252.h"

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
    // Dates and doubles take the rtl formatting and bytes are decoded as Windows-1252; other types
    // use QVariant's own text, where an invalid value becomes empty.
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
