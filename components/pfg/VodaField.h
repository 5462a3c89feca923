#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

class TpfgVodaFields;

// Access to one field of the current record; made by the table.
class TpfgVodaField
{
public:
    TpfgVodaField(TpfgVodaFields *fields, int index);

    int Index() const { return m_index; }
    QString FieldName() const;
    QVariant Value() const;
    void SetValue(const QVariant &value);
    QString AsString() const;
    void SetAsString(const QString &text);

private:
    TpfgVodaFields *m_fields;
    int m_index;
};
