/*
 * Carries window messages as Qt events, either queued or delivered at once, and maps an event back
 * to its message number.
 */
#include "CmLib/ui/common/CmMessages.h"

#include <QtCore/QCoreApplication>

namespace orv::ui {

namespace {

// A message missing from this list can still be sent, but messageOf returns 0 for it.
constexpr int Messages[] = {WM_HOTKEY, WM_CMACTIVATECOMPANY, WM_CMALTERCAPTION, WM_CMSPOCKOPEN, WM_CMARROWKEY, CM_DIALOGKEY};

} // namespace

WindowMessage::WindowMessage(int message, qintptr wParam, qintptr lParam)
    : QEvent(messageEventType(message)), m_message(message), m_wParam(wParam), m_lParam(lParam)
{
    // Unhandled until a receiver that knows the message accepts it.
    ignore();
}

int WindowMessage::messageOf(const QEvent *event)
{
    for (int message : Messages)
        if (event->type() == messageEventType(message))
            return message;
    return 0;
}

void postMessage(QObject *target, int message, qintptr wParam, qintptr lParam)
{
    // Allocated on the heap because Qt's event queue takes ownership and deletes it.
    QCoreApplication::postEvent(target, new WindowMessage(message, wParam, lParam));
}

bool sendMessage(QObject *target, int message, qintptr wParam, qintptr lParam)
{
    // Delivery is synchronous and Qt does not take ownership, so a local event suffices and its
    // accepted flag can be read afterwards.
    WindowMessage event(message, wParam, lParam);
    QCoreApplication::sendEvent(target, &event);
    return event.isAccepted();
}

} // namespace orv::ui
