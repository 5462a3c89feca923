/*
 * Keeps one field object per definition of a table and can copy a whole record from another table.
 * Rebuild must run after the definitions change, or the count and indexes no longer match; it
 * frees the old objects, so pointers to them die.
 */
#include "components/pfg/VodaFields.h"
#include "components/pfg/VodaDbError.h"
#include "components/pfg/VodaFieldDefs.h"
#include "components/pfg/VodaTable.h"

TpfgVodaFields::TpfgVodaFields(TpfgVodaTable *table)
    : m_table(table)
{
}

TpfgVodaFields::~TpfgVodaFields() = default;

void TpfgVodaFields::Rebuild()
{
    m_fields.clear();
    const int count = m_table->FieldDefs()->Count();
    for (int i = 0; i < count; ++i)
        m_fields.push_back(std::make_unique<TpfgVodaField>(this, i));
}

void TpfgVodaFields::Clear()
{
    m_fields.clear();
}

void TpfgVodaFields::Assign(const TpfgVodaFields &source)
{
    // Fields are paired by position, not by name, and the count is tested before the first write,
    // so a mismatch changes nothing.
    if (source.Count() != Count())
        throw EVodaDBError(QStringLiteral("The number of fields in the two field objects did not match"));
    for (int i = 0; i < Count(); ++i)
        m_fields[i]->SetValue(source[i]->Value());
    // A table that does not keep attributes or categories simply keeps its own.
    try {
        m_table->SetRecordAttributes(source.m_table->GetRecordAttributes());
    } catch (...) {
    }
    try {
        m_table->SetRecordCategory(source.m_table->GetRecordCategory());
    } catch (...) {
    }
}
