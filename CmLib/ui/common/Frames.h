#pragma once

#include "CmLib/ui/common/CmColors.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <initializer_list>

class QPainter;

namespace orv::ui {

// The 3D frames and lines the classic controls draw, pixel for pixel as the window layouts
// expect them (a rectangle's right and bottom edges are outside it).

// Lines through the points, in one colour, every point drawn.
void polyline(QPainter &painter, std::initializer_list<QPoint> points, TColor color);
// The outline of a rectangle.
void rectangle(QPainter &painter, const QRect &r, TColor color);
// A frame of the given width, top and left edges in one colour, bottom and right in the
// other; the rectangle shrinks to what is inside it.
void frame3D(QPainter &painter, QRect &r, TColor top, TColor bottom, int width);
// The classic raised push-button frame, filled with the button face; the rectangle shrinks to
// its inside.
void pushButtonFrame(QPainter &painter, QRect &r);
// A dotted focus rectangle.
void focusRect(QPainter &painter, const QRect &r);

} // namespace orv::ui
