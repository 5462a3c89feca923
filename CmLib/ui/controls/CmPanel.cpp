#include "CmPanel.h"

#include "CommonProperties.h"
#include "Frames.h"

#include <QtGui/QPainter>

using namespace orv::ui;

namespace {

void bevelColors(TBevelCut cut, TColor &top, TColor &bottom)
{
    top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

} // namespace

TCmPanel::TCmPanel(QWidget *parent) : QWidget(parent), m_commonProperties(new TCommonProperties(this))
{
    setFocusPolicy(Qt::NoFocus);
    resize(185, 41);
    updateClientRect();
}

TCmPanel::~TCmPanel() = default;

void TCmPanel::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TCmPanel::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    update();
}

void TCmPanel::SetBevelInner(TBevelCut cut)
{
    m_bevelInner = cut;
    updateClientRect();
}

void TCmPanel::SetBevelOuter(TBevelCut cut)
{
    m_bevelOuter = cut;
    updateClientRect();
}

void TCmPanel::SetBevelWidth(int width)
{
    m_bevelWidth = width;
    updateClientRect();
}

void TCmPanel::SetBorderWidth(int width)
{
    m_borderWidth = width;
    updateClientRect();
}

void TCmPanel::SetColor(TColor color)
{
    m_color = color;
    setControlColor(this, color);
    update();
}

void TCmPanel::SetFontColor(TColor color)
{
    setControlFontColor(this, color);
}

void TCmPanel::SetFocusControl(QWidget *control)
{
    m_focusControl = control;
}

// The controls inside stand within the bevels and the border.
void TCmPanel::updateClientRect()
{
    int inset = m_borderWidth;
    if (m_bevelOuter != bvNone)
        inset += m_bevelWidth;
    if (m_bevelInner != bvNone)
        inset += m_bevelWidth;
    setContentsMargins(inset, inset, inset, inset);
    update();
}

void TCmPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect r = rect();
    TColor top, bottom;
    if (m_bevelOuter != bvNone) {
        bevelColors(m_bevelOuter, top, bottom);
        frame3D(painter, r, top, bottom, m_bevelWidth);
    }
    frame3D(painter, r, m_color, m_color, m_borderWidth);
    if (m_bevelInner != bvNone) {
        bevelColors(m_bevelInner, top, bottom);
        frame3D(painter, r, top, bottom, m_bevelWidth);
    }
    painter.fillRect(r, palette().color(QPalette::Window));
    if (m_caption.isEmpty())
        return;
    const int horizontal = m_alignment == taLeftJustify ? Qt::AlignLeft
                           : m_alignment == taRightJustify ? Qt::AlignRight : Qt::AlignHCenter;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(r, horizontal | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, m_caption);
}
