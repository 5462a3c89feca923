/*
 * Filters a window's events until its first show event from the program, then removes itself and
 * runs the action.
 */
#include "app/startup/FirstShowTrigger.h"

#include <QtCore/QEvent>

FirstShowTrigger::FirstShowTrigger(QObject *window, std::function<void()> action)
    : QObject(window)
    , m_action(std::move(action))
{
    window->installEventFilter(this);
}

bool FirstShowTrigger::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_done && event->type() == QEvent::Show && !event->spontaneous()) {
        // Set before the action runs, so a show event caused by the action cannot start it again.
        m_done = true;
        watched->removeEventFilter(this);
        m_action();
    }
    return false;
}
