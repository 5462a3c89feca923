#pragma once

#include <QtCore/QEvent>
#include <QtCore/QtGlobal>

class QObject;

namespace orv::ui {

// The window messages the controls and windows exchange, as Qt events. Each keeps its
// Windows number on top of QEvent::User.
constexpr int WM_HOTKEY = 786;
constexpr int WM_CMACTIVATECOMPANY = 1124;   // run the activate-company hook
constexpr int WM_CMALTERCAPTION = 1125;      // re-append the working date to the caption
constexpr int WM_CMSPOCKOPEN = 1526;         // open the list or lookup of a data-aware edit
constexpr int WM_CMARROWKEY = 1527;          // an arrow key was pressed on a button
// A key the focused control does not take itself (Enter, Escape, the arrows), offered to its
// window and the window's buttons; wParam is the key code, lParam the shift state.
constexpr int CM_DIALOGKEY = 0xB000 + 5;

constexpr QEvent::Type messageEventType(int message)
{
    return QEvent::Type(QEvent::User + message);
}

class WindowMessage : public QEvent
{
public:
    WindowMessage(int message, qintptr wParam = 0, qintptr lParam = 0);

    int message() const { return m_message; }
    qintptr wParam() const { return m_wParam; }
    qintptr lParam() const { return m_lParam; }

    // The message an event carries, or 0 when it is none of ours.
    static int messageOf(const QEvent *event);

private:
    int m_message;
    qintptr m_wParam;
    qintptr m_lParam;
};

// Queues the message for the target (PostMessage).
void postMessage(QObject *target, int message, qintptr wParam = 0, qintptr lParam = 0);
// Delivers the message at once (SendMessage and Perform); true when the target handled it
// (a receiver that handles a message accepts the event).
bool sendMessage(QObject *target, int message, qintptr wParam = 0, qintptr lParam = 0);

} // namespace orv::ui
