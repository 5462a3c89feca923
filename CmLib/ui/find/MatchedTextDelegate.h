#pragma once

#include "CmLib/ui/grid/GridCellDelegate.h"

#include <functional>

// The cells of a find dialog's grid: the parts of each cell's text that match what the user
// typed above its column are drawn bold (every occurrence, overlapping ones too); a column
// without a typed pattern is drawn as the grid draws it.
class MatchedTextDelegate : public GridCellDelegate
{
    Q_OBJECT

public:
    // The typed pattern of a grid column (empty: none).
    using PatternOf = std::function<QString(int column)>;

    MatchedTextDelegate(TCmDBGrid *grid, PatternOf patternOf);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TCmDBGrid *m_grid;
    PatternOf m_patternOf;
};
