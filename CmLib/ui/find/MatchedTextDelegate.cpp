/*
 * Draws a grid cell with the parts that match the typed pattern in bold. For each cell, paint asks
 * the pattern function by column; without a pattern the base delegate does the drawing. Otherwise
 * the text is cut into runs, measured, placed by the column's alignment and drawn run by run.
 */
#include "CmLib/ui/find/MatchedTextDelegate.h"

#include "CmLib/ui/find/MatchedText.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"

#include <QtGui/QPainter>

using orv::ui::toQColor;

MatchedTextDelegate::MatchedTextDelegate(TCmDBGrid *grid, PatternOf patternOf)
    : GridCellDelegate(grid)
    , m_grid(grid)
    , m_patternOf(std::move(patternOf))
{
}

void MatchedTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString pattern = m_patternOf ? m_patternOf(index.column()) : QString();
    TCmColumn *column = m_grid->Columns()->Items(index.column());
    if (pattern.isEmpty() || !column) {
        GridCellDelegate::paint(painter, option, index);
        return;
    }
    const bool highlighted = m_grid->CellHighlighted(index);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QList<orv::ui::TextRun> runs = orv::ui::matchedRuns(text, pattern);
    QFont regular = column->Font();
    QFont bold = regular;
    bold.setBold(true);
    // Each run is measured in its own font, and the total is needed before drawing because right
    // and centred text start from it.
    int width = 0;
    for (const orv::ui::TextRun &run : runs)
        width += QFontMetrics(run.matched ? bold : regular).horizontalAdvance(run.text);

    painter->save();
    // The base paint is skipped on this path, so the background has to be filled here.
    painter->fillRect(option.rect, toQColor(m_grid->CellColor(index.row(), index.column(), highlighted)));
    // Keeps a text wider than the cell out of its neighbours.
    painter->setClipRect(option.rect);
    painter->setPen(toQColor(highlighted ? clHighlightText : clWindowText));
    // The runs one after the other, from where the column's alignment puts the text.
    const QRect inner = option.rect.adjusted(2, 2, -2, 0);
    int x = inner.left();
    // QRect::right is the last pixel inside, hence the + 1: with inner from 2 to 61, a text 20
    // wide starts at 42.
    if (column->Alignment() & Qt::AlignRight)
        x = inner.right() + 1 - width;
    else if (column->Alignment() & Qt::AlignHCenter)
        x = inner.left() + (inner.width() - width) / 2;
    for (const orv::ui::TextRun &run : runs) {
        const QFont &font = run.matched ? bold : regular;
        painter->setFont(font);
        const int advance = QFontMetrics(font).horizontalAdvance(run.text);
        painter->drawText(QRect(x, inner.top(), advance, inner.height()),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, run.text);
        x += advance;
    }
    painter->restore();
    // Called after restore, so the handler draws over the finished cell without the clip, pen and
    // font set above.
    if (m_grid->OnDrawColumnCell)
        m_grid->OnDrawColumnCell(painter, option.rect, column, highlighted);
}
