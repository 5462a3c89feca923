/*
 * Owns a table's field definitions and reports their changes to it. Edits, made here or through a
 * definition's setters, end in Changed, which calls the table's FieldDefsChanged unless m_updating
 * is set. Operations of several steps set that flag, so the table sees one change and no
 * half-built definition.
 */
#include "components/pfg/VodaFieldDefs.h"
#include "components/pfg/VodaDbError.h"
#include "components/pfg/VodaTable.h"

TpfgVodaFieldDefs::TpfgVodaFieldDefs(TpfgVodaTable *table)
    : m_table(table)
{
    // Changed calls the table without a null test, so an ownerless collection is refused here.
    if (!table)
        throw EVodaDBError(QStringLiteral("Created FieldDefs did not have a table owner"));
}

TpfgVodaFieldDefs::~TpfgVodaFieldDefs() = default;

TpfgVodaFieldDef *TpfgVodaFieldDefs::Add()
{
    m_items.push_back(std::make_unique<TpfgVodaFieldDef>(this));
    Changed();
    return m_items.back().get();
}

TpfgVodaFieldDef *TpfgVodaFieldDefs::Add(const QString &name, TpfgVodaFieldType type, int32_t size)
{
    m_items.push_back(std::make_unique<TpfgVodaFieldDef>(this));
    TpfgVodaFieldDef *def = m_items.back().get();
    // Without the flag, the three setters could each notify the table before the definition is
    // complete.
    m_updating = true;
    def->SetFieldName(name);
    def->SetDataType(type);
    def->SetSize(size);
    m_updating = false;
    Changed();
    return def;
}

void TpfgVodaFieldDefs::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw orv::Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
}

TpfgVodaFieldDef *TpfgVodaFieldDefs::Items(int index) const
{
    checkIndex(index);
    return m_items[index].get();
}

void TpfgVodaFieldDefs::SetItems(int index, const TpfgVodaFieldDef &def)
{
    checkIndex(index);
    m_items[index]->Assign(def);
}

void TpfgVodaFieldDefs::Delete(int index)
{
    checkIndex(index);
    // Frees the definition, so pointers to it from Add or Items die; pointers to the others stay
    // valid, as the vector moves only the unique_ptrs.
    m_items.erase(m_items.begin() + index);
    Changed();
}

void TpfgVodaFieldDefs::Clear()
{
    m_items.clear();
    Changed();
}

void TpfgVodaFieldDefs::Assign(const TpfgVodaFieldDefs &other)
{
    // The definitions are copied into new objects owned by this collection; alignment and
    // strictness are not taken over.
    m_updating = true;
    m_items.clear();
    for (const auto &item : other.m_items) {
        m_items.push_back(std::make_unique<TpfgVodaFieldDef>(this));
        m_items.back()->Assign(*item);
    }
    m_updating = false;
    Changed();
}

void TpfgVodaFieldDefs::SetAlignment(uint32_t alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    Changed();
}

void TpfgVodaFieldDefs::Changed()
{
    if (!m_updating)
        m_table->FieldDefsChanged();
}
