#include "CnabTextCache.h"

#include <cstring>

namespace orv {

QString CnabTextCache::text(int position, bool trimmed, QStringView value)
{
    if (position < 1 || position > kPositions)
        return value.toString();
    QString &last = m_last[2 * (position - 1) + (trimmed ? 1 : 0)];
    // Compared in place: most fields are a few characters, and this runs for each of them.
    const bool same = !last.isNull() && last.size() == value.size()
                      && std::memcmp(last.constData(), value.data(), value.size() * sizeof(QChar)) == 0;
    if (!same)
        last = value.toString();
    return last;
}

} // namespace orv
