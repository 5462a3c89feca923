/*
 * Draws the one-pixel lines and frames of classic controls with a QPainter. The public functions
 * that change the pen, brush or antialiasing save the painter first and restore it after, so the
 * caller's settings survive. The frame functions also shrink the caller's rectangle, so successive
 * calls nest from the outside in.
 */
#include "CmLib/ui/common/Frames.h"

#include <QtGui/QPainter>

namespace orv::ui {

namespace {

void line(QPainter &painter, QPoint from, QPoint to, TColor color)
{
    painter.setPen(QPen(toQColor(color), 0));
    painter.drawLine(from, to);
}

} // namespace

void polyline(QPainter &painter, std::initializer_list<QPoint> points, TColor color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(toQColor(color), 0));
    const QPoint *previous = nullptr;
    for (const QPoint &p : points) {
        if (previous)
            painter.drawLine(*previous, p);
        previous = &p;
    }
    painter.restore();
}

void rectangle(QPainter &painter, const QRect &r, TColor color)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(toQColor(color), 0));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen covers one pixel more than the size given to drawRect. A 10 by 5 rectangle
    // is passed as 9 by 4, which paints exactly 10 by 5.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.restore();
}

void frame3D(QPainter &painter, QRect &r, TColor top, TColor bottom, int width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (; width > 0 && r.width() > 0 && r.height() > 0; --width) {
        const int left = r.x(), topY = r.y(), right = r.x() + r.width() - 1, bottomY = r.y() + r.height() - 1;
        line(painter, {left, bottomY}, {left, topY}, top);
        // The top line stops one pixel short, leaving the top-right corner to the bottom colour.
        // The last line below repaints the bottom-left corner in that colour too, so the order of
        // the four lines matters.
        line(painter, {left, topY}, {right - 1, topY}, top);
        line(painter, {right, topY}, {right, bottomY}, bottom);
        line(painter, {right, bottomY}, {left, bottomY}, bottom);
        r.adjust(1, 1, -1, -1);
    }
    painter.restore();
}

void pushButtonFrame(QPainter &painter, QRect &r)
{
    frame3D(painter, r, clBtnHighlight, cl3DDkShadow, 1);
    frame3D(painter, r, cl3DLight, clBtnShadow, 1);
    // Two rings take two pixels from each side: a 20 by 10 button leaves 16 by 6 to fill.
    painter.fillRect(r, toQColor(clBtnFace));
}

void focusRect(QPainter &painter, const QRect &r)
{
    painter.save();
    QPen pen(toQColor(clWindowText), 0, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace orv::ui
