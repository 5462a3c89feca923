#pragma once

#include <QtCore/QObject>

#include <functional>

// Runs an action once, at the first showing of a window that the program asked for. Qt sends
// a show event at every restore from the taskbar too (spontaneous), and again when a hidden
// window is shown; neither starts the action again.
class FirstShowTrigger : public QObject
{
    Q_OBJECT

public:
    // Watches the window; the trigger is the window's child.
    FirstShowTrigger(QObject *window, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_action;
    bool m_done = false;
};
