/*
 * Returns the kept string on a match, and otherwise replaces it or bypasses the slot.
 */
#include "boleto/core/CnabTextCache.h"

namespace orv {

QString CnabTextCache::text(int position, bool trimmed, QStringView value)
{
    if (position < 1 || position > kPositions)
        return value.toString();
    // Two slots a position, untrimmed then trimmed: position 3 trimmed takes slot 5.
    Slot &slot = m_slots[2 * (position - 1) + (trimmed ? 1 : 0)];
    if (slot.changes >= kChangesForUnique)
        return value.toString();
    if (!slot.last.isNull() && slot.last == value) {
        slot.changes = 0;
        return slot.last;
    }
    ++slot.changes;
    slot.last = value.toString();
    return slot.last;
}

} // namespace orv
