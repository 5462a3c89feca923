/*
 * Adds and removes per-field entries; a pointer from Add survives later additions.
 */
#include "CmLib/ui/entry/CmErrorList.h"

TCmErrors *TCmErrorList::Add(const QString &fieldName)
{
    m_items.push_back(std::make_unique<TCmErrors>(fieldName));
    return m_items.back().get();
}

void TCmErrorList::Delete(int index)
{
    m_items.erase(m_items.begin() + index);
}
