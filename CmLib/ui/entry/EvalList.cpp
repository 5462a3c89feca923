/*
 * Creates and finds per-field event items; the list owns them, and a pointer from Add stays valid
 * as it grows.
 */
#include "CmLib/ui/entry/EvalList.h"

TEvalItem *TEvalList::Add(const QString &fieldName)
{
    m_items.push_back(std::make_unique<TEvalItem>());
    m_items.back()->SetFieldName(fieldName);
    return m_items.back().get();
}

TEvalItem *TEvalList::FindItem(const QString &name) const
{
    for (const auto &item : m_items)
        if (item->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}
