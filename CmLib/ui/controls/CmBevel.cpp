/*
 * Paints a bevel from two colours, shadow and highlight, whose order the style swaps. The shape
 * chooses which lines are drawn with them, and the optional double border goes on top. The setters
 * store a value and call update, so painting follows later from the event loop.
 */
#include "CmLib/ui/controls/CmBevel.h"

#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/common/Frames.h"

#include <QtGui/QPainter>

using namespace orv::ui;

TCmBevel::TCmBevel(QWidget *parent) : QWidget(parent), m_commonProperties(new TCommonProperties(this))
{
    setFocusPolicy(Qt::NoFocus);
    // Lets clicks reach the widget beneath, since a bevel laid over other controls would otherwise
    // catch them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(50, 50);
}

TCmBevel::~TCmBevel() = default;

void TCmBevel::SetShape(TBevelShape shape)
{
    m_shape = shape;
    update();
}

void TCmBevel::SetStyle(TBevelStyle style)
{
    m_style = style;
    update();
}

void TCmBevel::SetCtl3DStyle(TCtl3DStyle style)
{
    m_ctl3DStyle = style;
    update();
}

void TCmBevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width(), h = height();
    TColor first = m_style == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor second = m_style == bsLowered ? clBtnHighlight : clBtnShadow;
    // A box: the first colour along the left and top, the second along the right and bottom.
    auto box = [&](int left, int top, int right, int bottom, TColor a, TColor b) {
        // Both lines touch the top-right and bottom-left corners; the second is drawn later, so
        // its colour keeps them.
        polyline(painter, {{left, bottom}, {left, top}, {right, top}}, a);
        polyline(painter, {{right, top}, {right, bottom}, {left, bottom}}, b);
    };
    switch (m_shape) {
    case bsBox:
        box(0, 0, w - 1, h - 1, first, second);
        break;
    case bsFrame:
        // Two boxes one pixel apart make the groove or ridge. At 50 by 50 the second colour runs
        // from 1 to 49, then the first from 0 to 48, and the first wins where they cross, so the
        // order matters.
        box(1, 1, w - 1, h - 1, second, second);
        box(0, 0, w - 2, h - 2, first, first);
        break;
    case bsTopLine:
        polyline(painter, {{0, 0}, {w - 1, 0}}, first);
        polyline(painter, {{0, 1}, {w - 1, 1}}, second);
        break;
    case bsBottomLine:
        polyline(painter, {{0, h - 2}, {w - 1, h - 2}}, first);
        polyline(painter, {{0, h - 1}, {w - 1, h - 1}}, second);
        break;
    case bsLeftLine:
        polyline(painter, {{0, 0}, {0, h - 1}}, first);
        polyline(painter, {{1, 0}, {1, h - 1}}, second);
        break;
    case bsRightLine:
        polyline(painter, {{w - 2, 0}, {w - 2, h - 1}}, first);
        polyline(painter, {{w - 1, 0}, {w - 1, h - 1}}, second);
        break;
    case bsSpacer:
        break;
    }
    // Drawn whatever the shape is, so even a spacer shows these lines.
    if (m_ctl3DStyle == csDoubleBorder) {
        polyline(painter, {{1, h - 3}, {1, 1}, {w - 2, 1}}, cl3DDkShadow);
        polyline(painter, {{1, h - 2}, {w - 2, h - 2}, {w - 2, 0}}, cl3DLight);
        // The bottom-left pixel is set to the highlight colour in either style.
        painter.setPen(toQColor(clBtnHighlight));
        painter.drawPoint(0, h - 1);
    }
    if (OnPaint)
        OnPaint(this);
}
