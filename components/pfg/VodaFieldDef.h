#pragma once

#include <QtCore/QString>

#include <cstdint>

class TpfgVodaFieldDefs;

// The type of a handheld field; the values are stored, keep their order.
enum TpfgVodaFieldType : uint8_t {
    ptByte, ptWord, ptDate, ptTime, ptDateTime, ptLong, ptString, ptInt64, ptSingle, ptDouble, ptCustom
};

// One field of a handheld table: its name, type and (strings and custom fields) size.
class TpfgVodaFieldDef
{
public:
    explicit TpfgVodaFieldDef(TpfgVodaFieldDefs *collection = nullptr);

    QString FieldName() const { return m_name; }
    void SetFieldName(const QString &name);
    TpfgVodaFieldType DataType() const { return m_type; }
    void SetDataType(TpfgVodaFieldType type);
    int32_t Size() const { return m_size; }
    void SetSize(int32_t size);

    QString DisplayName() const;
    void Assign(const TpfgVodaFieldDef &other);

private:
    void changed();

    TpfgVodaFieldDefs *m_collection;
    QString m_name;
    TpfgVodaFieldType m_type = ptWord;
    int32_t m_size = 0;
};
