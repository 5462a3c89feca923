/*
 * Keeps the content margins of a group box in step with its font, at construction and after each
 * font change.
 */
#include "CmLib/ui/controls/CmGroupBox.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetrics>

TCmGroupBox::TCmGroupBox(QWidget *parent) : QGroupBox(parent)
{
    resize(185, 105);
    updateClientRect();
}

TCmGroupBox::~TCmGroupBox() = default;

void TCmGroupBox::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateClientRect();
}

// Aligned controls stand below the caption and inside the frame.
void TCmGroupBox::updateClientRect()
{
    // A font height of 16 gives a top margin of 17.
    setContentsMargins(2, QFontMetrics(font()).height() + 1, 2, 2);
}
