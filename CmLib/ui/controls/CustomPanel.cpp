/*
 * Paints a bevelled container and keeps its contents margins in step with its frame. Setters that
 * change the frame's thickness go through updateClientRect, which sets the margins and repaints,
 * while the others only store, recolour or repaint. paintEvent works from the outside in: outer
 * bevel, border, inner bevel, background, caption, and last the picture. A change to the frame has
 * to be made in both paintEvent and updateClientRect, or child controls will no longer line up
 * with it.
 */
#include "CmLib/ui/controls/CustomPanel.h"

#include "CmLib/ui/common/Frames.h"

#include <QtGui/QPainter>

namespace orv::ui {

namespace {

// The light frame around a panel's picture.
const QColor PictureFrame(199, 207, 220);

// Gives the colours for the top and left edges and for the bottom and right ones. Every cut except
// bvLowered counts as raised, so callers test for bvNone first.
void bevelColors(TBevelCut cut, TColor &top, TColor &bottom)
{
    top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

} // namespace

CustomPanel::CustomPanel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(185, 41);
    // The default raised outer bevel already takes one pixel, so the margins must be set before
    // any setter is called.
    updateClientRect();
}

CustomPanel::~CustomPanel() = default;

void CustomPanel::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void CustomPanel::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    update();
}

void CustomPanel::SetBevelInner(TBevelCut cut)
{
    m_bevelInner = cut;
    updateClientRect();
}

void CustomPanel::SetBevelOuter(TBevelCut cut)
{
    m_bevelOuter = cut;
    updateClientRect();
}

void CustomPanel::SetBevelWidth(int width)
{
    m_bevelWidth = width;
    updateClientRect();
}

void CustomPanel::SetBorderWidth(int width)
{
    m_borderWidth = width;
    updateClientRect();
}

void CustomPanel::SetColor(TColor color)
{
    m_color = color;
    setControlColor(this, color);
    update();
}

void CustomPanel::SetFontColor(TColor color)
{
    m_fontColor = color;
    setControlFontColor(this, color);
}

void CustomPanel::SetPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

// The controls inside stand within the bevels and the border.
void CustomPanel::updateClientRect()
{
    // With a border of 2, a bevel width of 1 and both bevels present, the inset is 2 + 1 + 1 = 4
    // on each side.
    int inset = m_borderWidth;
    if (m_bevelOuter != bvNone)
        inset += m_bevelWidth;
    if (m_bevelInner != bvNone)
        inset += m_bevelWidth;
    setContentsMargins(inset, inset, inset, inset);
    update();
}

void CustomPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect r = rect();
    TColor top, bottom;
    if (m_bevelOuter != bvNone) {
        bevelColors(m_bevelOuter, top, bottom);
        frame3D(painter, r, top, bottom, m_bevelWidth);
    }
    // The border is drawn in the panel's own colour, so it shows only as a distance between the
    // two bevels.
    frame3D(painter, r, m_color, m_color, m_borderWidth);
    if (m_bevelInner != bvNone) {
        bevelColors(m_bevelInner, top, bottom);
        frame3D(painter, r, top, bottom, m_bevelWidth);
    }
    painter.fillRect(r, palette().color(QPalette::Window));
    if (!m_caption.isEmpty()) {
        const int horizontal = m_alignment == taLeftJustify    ? Qt::AlignLeft
                               : m_alignment == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignHCenter;
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(r, horizontal | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, m_caption);
    }
    // The picture comes after the caption and the bevels and covers them where they overlap.
    if (m_picture.isNull())
        return;
    // The picture at the top-left corner, the whole panel framed by a 3-pixel pen.
    painter.drawPixmap(0, 0, m_picture);
    painter.setPen(QPen(PictureFrame, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The outline is one pixel smaller because drawRect reaches one pixel beyond the width and
    // height it is given.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace orv::ui
