#include "boleto/core/CnabTextCache.h"

#include <cstring>

namespace orv {

QString CnabTextCache::text(int position, bool trimmed, QStringView value)
{
    if (position < 1 || position > kPositions)
        return m_arena.copy(value);
    Slot &slot = m_slots[2 * (position - 1) + (trimmed ? 1 : 0)];
    if (slot.changes >= kChangesForUnique)
        return m_arena.copy(value);
    // Compared in place: most fields are a few characters, and this runs for each of them.
    const QString &last = slot.last;
    if (!last.isNull() && last.size() == value.size()
        && std::memcmp(last.constData(), value.data(), value.size() * sizeof(QChar)) == 0) {
        slot.changes = 0;
        return last;
    }
    ++slot.changes;
    slot.last = m_arena.copy(value);
    return slot.last;
}

} // namespace orv
