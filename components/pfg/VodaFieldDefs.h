#pragma once

#include "components/pfg/VodaFieldDef.h"

#include <memory>
#include <vector>

class TpfgVodaTable;

// The field definitions of one table, in record order, with the layout settings they share.
// Every change tells the table (FieldDefsChanged).
class TpfgVodaFieldDefs
{
public:
    explicit TpfgVodaFieldDefs(TpfgVodaTable *table);
    ~TpfgVodaFieldDefs();

    TpfgVodaTable *Owner() const { return m_table; }

    int Count() const { return int(m_items.size()); }
    // An index outside the collection raises the list's "List index out of bounds (n)".
    TpfgVodaFieldDef *Items(int index) const;
    void SetItems(int index, const TpfgVodaFieldDef &def);
    TpfgVodaFieldDef *Add();
    // Adds a definition with these settings in one change.
    TpfgVodaFieldDef *Add(const QString &name, TpfgVodaFieldType type, int32_t size = 0);
    void Delete(int index);
    void Clear();
    void Assign(const TpfgVodaFieldDefs &other);

    uint32_t Alignment() const { return m_alignment; }
    void SetAlignment(uint32_t alignment);
    bool StrictFields() const { return m_strictFields; }
    void SetStrictFields(bool strict) { m_strictFields = strict; }

    void Changed();

private:
    void checkIndex(int index) const;

    TpfgVodaTable *m_table;
    std::vector<std::unique_ptr<TpfgVodaFieldDef>> m_items;
    uint32_t m_alignment = 0;
    bool m_strictFields = true;
    bool m_updating = false;
};
