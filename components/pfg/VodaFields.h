#pragma once

#include "components/pfg/VodaField.h"

#include <memory>
#include <vector>

class TpfgVodaTable;

// The fields of a table's current record, one per field definition, in definition order.
class TpfgVodaFields
{
public:
    explicit TpfgVodaFields(TpfgVodaTable *table);
    ~TpfgVodaFields();

    TpfgVodaTable *Table() const { return m_table; }
    int Count() const { return int(m_fields.size()); }
    TpfgVodaField *operator[](int index) const { return m_fields.at(index).get(); }

    void Rebuild();
    void Clear();
    // Copies the values, record attributes and category of another table's record.
    void Assign(const TpfgVodaFields &source);

private:
    TpfgVodaTable *m_table;
    std::vector<std::unique_ptr<TpfgVodaField>> m_fields;
};
