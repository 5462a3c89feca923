/*
 * Empties an array by shrinking it to nothing and growing it again, which relies on SetCount
 * adding empty elements.
 */
#include "CmLib/core/framework/OrvJSONArray.h"

void TOrvJSONArray::ClearItems()
{
    // Read before the shrinking, which would otherwise lose it.
    const int count = GetCount();
    SetCount(0);
    SetCount(count);
}
