/*
 * Paints one grid title at a time from state it only reads. paintSection takes the column from the
 * grid, lets the style draw the section, covers its inside with the title colour, then draws the
 * caption, the sort sign and the selection frame in that order. The sign comes from the grid's
 * GridTitleOrdering, and only a title with a sign has its caption shortened and forced to the
 * left; the others keep their own alignment.
 */
#include "CmLib/ui/grid/GridTitleHeader.h"

#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "CmLib/ui/grid/GridTitleOrdering.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygon>

using orv::ui::toQColor;

namespace {

// The sort sign: two triangles drawn one after the other, the first in the shadow colour and
// the second in the window colour; x from the cell's right edge, y from the top of the grid.
struct Triangle {
    QPoint points[3];
};
struct SignShape {
    Triangle shadow;
    Triangle light;
};
// Kept in the order of the Sign values from Flat on, because paintSign uses the sign as an index.
constexpr SignShape signShapes[] = {
    // flat: the column cannot be ordered
    {{{{-13, 7}, {-10, 7}, {-7, 7}}}, {{{-11, 8}, {-8, 8}, {-5, 8}}}},
    // ascending
    {{{{-13, 11}, {-10, 5}, {-7, 11}}}, {{{-11, 10}, {-8, 4}, {-5, 10}}}},
    // descending
    {{{{-13, 4}, {-10, 10}, {-7, 4}}}, {{{-11, 5}, {-8, 11}, {-5, 5}}}},
};

// QRect::right() is the last pixel inside the rectangle, hence the 1 added: in a section from x 0
// with width 100, right() is 99 and an x of -13 lands on 87.
QPolygon placed(const Triangle &triangle, const QRect &rect)
{
    QPolygon polygon;
    for (const QPoint &point : triangle.points)
        polygon << QPoint(rect.right() + 1 + point.x(), point.y());
    return polygon;
}

} // namespace

GridTitleHeader::GridTitleHeader(TCmDBGrid *grid)
    : QHeaderView(Qt::Horizontal, grid)
    , m_grid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Keeps 14 pixels free for the sign, which begins 13 from the right edge, and counts the dots even
// for a caption that would fit without them. The loop compares the characters removed with those
// left, so it stops near the middle however narrow the column: of 7 characters 4 are removed and 3
// stay, of 10 characters 5 and 5.
QString GridTitleHeader::shortenedCaption(const QString &caption, const QFontMetrics &metrics, int width)
{
    const int room = width - 14 - metrics.horizontalAdvance(QStringLiteral("..."));
    QString text = caption;
    int removed = 0;
    while (metrics.horizontalAdvance(text) > room && removed < text.size()) {
        text.chop(1);
        ++removed;
    }
    return removed > 0 ? text + QStringLiteral("...") : caption;
}

void GridTitleHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const TCmColumn *column = m_grid->Columns()->Items(logicalIndex);
    if (!column)
        return;
    painter->save();
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    // Titles have the title background of the grid's fixed row, whatever the style's.
    painter->fillRect(rect.adjusted(1, 1, -1, -1), toQColor(clBtnFace));

    // Without a current cell the index is invalid and its column is -1, so no title takes the
    // focus colour.
    const bool focused = logicalIndex == m_grid->currentIndex().column();
    painter->setFont(font());
    painter->setPen(toQColor(focused ? m_grid->FocusTitleColor() : clWindowText));
    const orv::GridTitleOrdering &ordering = m_grid->TitleOrdering();
    // A column without a field, or a grid with ordering switched off, is drawn as a plain title
    // even if an ordering was made before.
    const orv::GridTitleOrdering::Sign sign = m_grid->ActiveOrderBy() && column->Field()
                                                  ? ordering.sign(column, m_grid->DataSet())
                                                  : orv::GridTitleOrdering::Sign::None;
    const QRect textRect = rect.adjusted(2, 2, -2, 0);
    if (sign != orv::GridTitleOrdering::Sign::None) {
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          shortenedCaption(column->TitleCaption(), painter->fontMetrics(), rect.width()));
        paintSign(painter, rect, int(sign));
    } else {
        painter->drawText(textRect, column->TitleAlignment() | Qt::AlignTop | Qt::TextSingleLine, column->TitleCaption());
    }
    if (ordering.titleSelected(column))
        paintSunkenFrame(painter, rect);
    painter->restore();
}

void GridTitleHeader::paintSign(QPainter *painter, const QRect &rect, int sign) const
{
    // Flat gives index 0, Ascending 1 and Descending 2. None must not come here, as it would give
    // -1; paintSection filters it out.
    const SignShape &shape = signShapes[sign - int(orv::GridTitleOrdering::Sign::Flat)];
    painter->setBrush(toQColor(clBtnFace));
    painter->setPen(toQColor(clBtnShadow));
    painter->drawPolygon(placed(shape.shadow, rect));
    painter->setPen(toQColor(clWindow));
    painter->drawPolygon(placed(shape.light, rect));
}

void GridTitleHeader::paintSunkenFrame(QPainter *painter, const QRect &rect) const
{
    const QPoint bottomLeft = rect.bottomLeft();
    const QPoint topLeft = rect.topLeft();
    const QPoint topRight = rect.topRight();
    const QPoint bottomRight = rect.bottomRight();
    painter->setPen(toQColor(clBtnShadow));
    painter->drawLine(bottomLeft, topLeft);
    painter->drawLine(topLeft, topRight);
    painter->setPen(toQColor(clBtnFace));
    painter->drawLine(topRight, bottomRight);
    painter->setPen(toQColor(clBtnShadow));
    painter->drawLine(bottomRight, bottomLeft);
    // The highlight runs one pixel inside the bottom and right edges, so it does not cover the
    // outer lines.
    painter->setPen(toQColor(clBtnHighlight));
    painter->drawLine(bottomLeft + QPoint(1, -1), bottomRight + QPoint(-1, -1));
    painter->drawLine(bottomRight + QPoint(-1, -1), topRight + QPoint(-1, 1));
}
