/*
 * Supplies the small pictures of the find dialogs. findGlyph first looks for a glyph among those
 * taken from the application's style, then paints the others on a transparent pixmap with the
 * function its table names. Nothing is cached, so each call makes its picture anew, and the
 * application object has to exist by then.
 */
#include "CmLib/ui/find/FindGlyphs.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <iterator>

namespace orv::ui {

namespace {

// The drawing functions use fixed coordinates for this size, so changing it alone would not scale
// the drawings.
constexpr int Size = 16;

void drawOk(QPainter &p)
{
    p.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
}

void drawClose(QPainter &p)
{
    p.setPen(QPen(QColor(192, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void drawRegister(QPainter &p)
{
    // A sheet with a green plus at its corner.
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 9, 12));
    // Drawn after the sheet so that it covers the edge: the sheet's right side is at 2.5 + 9 =
    // 11.5, where the plus has its centre.
    p.setPen(QPen(QColor(0, 128, 0), 2.2));
    p.drawLine(QPointF(11.5, 8), QPointF(11.5, 15));
    p.drawLine(QPointF(8, 11.5), QPointF(15, 11.5));
}

void drawFilter(QPainter &p)
{
    // A funnel.
    QPainterPath funnel;
    funnel.moveTo(2, 3);
    funnel.lineTo(14, 3);
    funnel.lineTo(9.5, 8.5);
    funnel.lineTo(9.5, 14);
    funnel.lineTo(6.5, 12);
    funnel.lineTo(6.5, 8.5);
    funnel.closeSubpath();
    p.setPen(QColor(0, 0, 128));
    p.setBrush(QColor(96, 128, 208));
    p.drawPath(funnel);
}

using DrawGlyph = void (*)(QPainter &);

struct DrawnGlyph
{
    FindGlyph glyph;
    DrawGlyph draw;
};

// A glyph with a row in neither table comes out as an empty transparent picture.
constexpr DrawnGlyph drawnGlyphs[] = {
    {FindGlyph::Ok, drawOk},
    {FindGlyph::Close, drawClose},
    {FindGlyph::Register, drawRegister},
    {FindGlyph::Filter, drawFilter},
};

// The result line's images are the style's own message pictures.
struct StyleGlyph
{
    FindGlyph glyph;
    QStyle::StandardPixmap pixmap;
};

constexpr StyleGlyph styleGlyphs[] = {
    {FindGlyph::EndOfRecords, QStyle::SP_MessageBoxInformation},
    {FindGlyph::NotFound, QStyle::SP_MessageBoxWarning},
};

} // namespace

QPixmap findGlyph(FindGlyph glyph)
{
    for (const StyleGlyph &row : styleGlyphs)
        if (row.glyph == glyph)
            return QApplication::style()->standardIcon(row.pixmap).pixmap(Size, Size);
    QPixmap pixmap(Size, Size);
    // A new pixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    for (const DrawnGlyph &row : drawnGlyphs) {
        if (row.glyph != glyph)
            continue;
        // Lives only inside the loop body, so painting has ended before the pixmap is returned.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        row.draw(painter);
    }
    return pixmap;
}

} // namespace orv::ui
