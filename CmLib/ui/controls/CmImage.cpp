/*
 * Paints a pixmap stretched, centred or at the top left, and passes mouse enter and leave on to
 * optional callbacks. Each setter stores its value and requests a repaint.
 */
#include "CmLib/ui/controls/CmImage.h"

#include "CmLib/ui/common/CommonProperties.h"

#include <QtGui/QPainter>

TCmImage::TCmImage(QWidget *parent) : QWidget(parent), m_commonProperties(new TCommonProperties(this))
{
    setFocusPolicy(Qt::NoFocus);
    resize(105, 105);
}

TCmImage::~TCmImage() = default;

void TCmImage::SetPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void TCmImage::SetStretch(bool on)
{
    m_stretch = on;
    update();
}

void TCmImage::SetCenter(bool on)
{
    m_center = on;
    update();
}

void TCmImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (m_stretch) {
        // Stretching takes precedence over centring and ignores the aspect ratio.
        painter.drawPixmap(rect(), m_picture);
        return;
    }
    QPoint at;
    // A picture 25 wide in a control 105 wide starts at x = 40; a larger one gets a negative
    // offset and is cropped on both sides.
    if (m_center)
        at = QPoint((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2);
    painter.drawPixmap(at, m_picture);
}

void TCmImage::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TCmImage::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
