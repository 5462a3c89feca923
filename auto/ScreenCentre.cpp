/*
 * Moves a window so that the centre of its frame meets the centre of the screen's available area.
 */
#include "auto/ScreenCentre.h"

#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}
