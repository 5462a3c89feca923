/*
 * Holds one field definition and tells its collection, when it has one, about changes; setting a
 * value it already has reports nothing.
 */
#include "components/pfg/VodaFieldDef.h"
#include "components/pfg/VodaFieldDefs.h"

TpfgVodaFieldDef::TpfgVodaFieldDef(TpfgVodaFieldDefs *collection)
    : m_collection(collection)
{
}

void TpfgVodaFieldDef::SetFieldName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    changed();
}

void TpfgVodaFieldDef::SetDataType(TpfgVodaFieldType type)
{
    if (type == m_type)
        return;
    m_type = type;
    changed();
}

void TpfgVodaFieldDef::SetSize(int32_t size)
{
    if (size == m_size)
        return;
    m_size = size;
    changed();
}

QString TpfgVodaFieldDef::DisplayName() const
{
    return m_name.isEmpty() ? QStringLiteral("TpfgVodaFieldDef") : m_name;
}

// Reports one change even if nothing differs. The collection link is not copied, so the definition
// stays with its own owner.
void TpfgVodaFieldDef::Assign(const TpfgVodaFieldDef &other)
{
    m_type = other.m_type;
    m_size = other.m_size;
    m_name = other.m_name;
    changed();
}

void TpfgVodaFieldDef::changed()
{
    if (m_collection)
        m_collection->Changed();
}
