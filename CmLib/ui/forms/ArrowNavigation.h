#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>

namespace orv::ui {

// Up and Down between rows of fields. From the active control's position (the screen origin
// of its client area), the target row is the nearest row more than RowTolerance pixels up or
// down; in that row (within RowTolerance of it) the control whose left edge is closest to the
// active control's wins, the earlier in tab order on a tie. The candidates come in tab order;
// the answer is an index into them, or −1 when there is no row that way. The window height
// stands for "no row" and bounds the distance.
constexpr int RowTolerance = 20;

int arrowTarget(QPoint active, const QList<QPoint> &candidates, bool down, int windowHeight);

} // namespace orv::ui
