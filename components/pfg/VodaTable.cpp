/*
 * Implements what a table does wherever its records live: it creates the field definitions and
 * fields, and looks fields up by name.
 */
#include "components/pfg/VodaTable.h"
#include "components/pfg/VodaDbError.h"
#include "components/pfg/VodaFieldDefs.h"
#include "components/pfg/VodaFields.h"

TpfgVodaTable::TpfgVodaTable(QObject *owner)
    : QObject(owner)
    , m_fieldDefs(std::make_unique<TpfgVodaFieldDefs>(this))
    , m_fields(std::make_unique<TpfgVodaFields>(this))
{
}

// Defaulted here, where both classes are complete; the header only forward-declares them, and
// unique_ptr cannot delete an incomplete type.
TpfgVodaTable::~TpfgVodaTable() = default;

void TpfgVodaTable::SetFieldDefs(const TpfgVodaFieldDefs &defs)
{
    m_fieldDefs->Assign(defs);
}

int TpfgVodaTable::FieldCount() const
{
    return m_fieldDefs->Count();
}

TpfgVodaField *TpfgVodaTable::FindField(const QString &name)
{
    for (int i = 0; i < m_fields->Count(); ++i) {
        TpfgVodaField *field = (*m_fields)[i];
        // Case does not count, and the first match wins if names repeat.
        if (QString::compare(field->FieldName(), name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return nullptr;
}

TpfgVodaField *TpfgVodaTable::FieldByName(const QString &name)
{
    if (TpfgVodaField *field = FindField(name))
        return field;
    throw EVodaDBError(QStringLiteral("The specified field \"%1\" was not found").arg(name));
}
