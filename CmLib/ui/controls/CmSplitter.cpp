/*
 * Lets the user resize a neighbouring control by dragging a thin bar. The bar's own alignment
 * decides everything: the axis, the cursor, which sibling is sized and the direction of growth. A
 * press records the control, its size and the mouse position, and the moves that follow work from
 * these values.
 */
#include "CmLib/ui/controls/CmSplitter.h"

#include "CmLib/ui/common/ControlAlign.h"

#include <QtGui/QMouseEvent>

using namespace orv::ui;

TCmSplitter::TCmSplitter(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(3, 100);
}

TCmSplitter::~TCmSplitter() = default;

bool TCmSplitter::vertical() const
{
    const TAlign align = ControlAlign::alignOf(this);
    return align == alTop || align == alBottom;
}

// The control aligned to the same side that touches the splitter on the side it comes from.
QWidget *TCmSplitter::sizedControl() const
{
    const TAlign align = ControlAlign::alignOf(this);
    if (!parentWidget() || align == alNone || align == alClient)
        return nullptr;
    for (QWidget *sibling : parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (sibling == this || sibling->isHidden() || ControlAlign::alignOf(sibling) != align)
            continue;
        // A left-aligned sibling at x 0 with width 100 matches a splitter at x 100; the edges must
        // meet exactly.
        const QRect g = sibling->geometry();
        const bool touches = (align == alLeft && g.x() + g.width() == x()) || (align == alRight && g.x() == x() + width())
                             || (align == alTop && g.y() + g.height() == y())
                             || (align == alBottom && g.y() == y() + height());
        if (touches)
            return sibling;
    }
    return nullptr;
}

void TCmSplitter::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setCursor(vertical() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

void TCmSplitter::mousePressEvent(QMouseEvent *event)
{
    m_control = sizedControl();
    // Global coordinates are used because the bar itself can move during the drag, which would
    // shift local ones.
    m_pressedAt = event->globalPosition().toPoint();
    if (m_control)
        m_startSize = m_control->size();
}

void TCmSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_control || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint delta = event->globalPosition().toPoint() - m_pressedAt;
    const TAlign align = ControlAlign::alignOf(this);
    // Right and bottom controls grow against the axis: from width 100, dragging 40 to the left
    // gives 140 on the right side but 60 on the left. Sizes below m_minSize are raised to it.
    const int sign = (align == alRight || align == alBottom) ? -1 : 1;
    if (vertical())
        m_control->resize(m_control->width(), std::max(m_minSize, m_startSize.height() + sign * delta.y()));
    else
        m_control->resize(std::max(m_minSize, m_startSize.width() + sign * delta.x()), m_control->height());
}
