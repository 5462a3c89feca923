/*
 * Picks the arrow-key target in two passes: vertical distance chooses the row, then horizontal
 * distance chooses the control inside it.
 */
#include "CmLib/ui/forms/ArrowNavigation.h"

#include <cstdlib>

namespace orv::ui {

int arrowTarget(QPoint active, const QList<QPoint> &candidates, bool down, int windowHeight)
{
    int best = windowHeight;
    int row = windowHeight;
    for (const QPoint &c : candidates) {
        const bool counts = down ? c.y() > active.y() : c.y() < active.y();
        if (!counts)
            continue;
        const int distance = std::abs(c.y() - active.y());
        // From y 100 going down, candidates at 115, 140 and 180 give 140: 15 is within the
        // tolerance, 40 becomes the best, and 80 is no nearer.
        if (distance <= RowTolerance || distance >= best)
            continue;
        best = distance;
        row = c.y();
    }
    if (row == windowHeight)
        return -1;
    int target = -1;
    int nearest = 0;
    for (int i = 0; i < candidates.size(); ++i) {
        if (std::abs(candidates[i].y() - row) > RowTolerance)
            continue;
        const int distance = std::abs(candidates[i].x() - active.x());
        if (target < 0 || distance < nearest) {
            target = i;
            nearest = distance;
        }
    }
    return target;
}

} // namespace orv::ui
