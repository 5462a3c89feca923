/*
 * Grows the list through the derived class's createItem; callers get a borrowed pointer.
 */
#include "CmLib/core/framework/Collection.h"

namespace orv {

Collection::~Collection() = default;

QObject *Collection::add()
{
    m_items.push_back(createItem());
    return m_items.back().get();
}

} // namespace orv
