/*
 * Turns the raw events of a followed control into handler calls. setControl moves one message
 * listener from control to control, and listen keeps m_focused so that focusIn and focusOut
 * alternate while the control stays the same.
 */
#include "CmLib/ui/common/FocusControlWatch.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QMoveEvent>
#include <QtWidgets/QWidget>

namespace orv::ui {

bool isRealFocusMove(const QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
           && reason != Qt::MenuBarFocusReason;
}

FocusControlWatch::FocusControlWatch(Handlers handlers) : m_handlers(std::move(handlers))
{
}

FocusControlWatch::~FocusControlWatch()
{
    // The listener captures this object, so it must be taken off before the object goes.
    setControl(nullptr);
}

void FocusControlWatch::setControl(QWidget *control)
{
    if (control == m_control)
        return;
    if (m_control && m_registration)
        RemoveMessageListener(GetCommonProperties(m_control), m_registration);
    m_registration = nullptr;
    // A visit to the old control ends here without a focusOut call.
    m_focused = false;
    m_control = control;
    // A widget without common properties is kept as the control but reports nothing.
    if (TCommonProperties *properties = GetCommonProperties(control))
        m_registration = properties->AddMessageListener([this](QEvent *event) { return listen(event); });
}

bool FocusControlWatch::listen(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // Coming back from a popup brings another FocusIn with m_focused still true.
        if (!m_focused) {
            m_focused = true;
            if (m_handlers.focusIn)
                m_handlers.focusIn();
        }
        break;
    case QEvent::FocusOut:
        if (m_focused && isRealFocusMove(static_cast<QFocusEvent *>(event))) {
            m_focused = false;
            if (m_handlers.focusOut)
                m_handlers.focusOut();
        }
        break;
    case QEvent::Move:
        if (m_handlers.moved) {
            const auto *move = static_cast<QMoveEvent *>(event);
            m_handlers.moved(move->pos() - move->oldPos());
        }
        break;
    case QEvent::EnabledChange:
        if (m_handlers.enabledChanged && m_control)
            m_handlers.enabledChanged(m_control->isEnabled());
        break;
    default:
        break;
    }
    // Runs after the handlers above, and its answer alone can stop the event.
    return m_handlers.event && m_handlers.event(event);
}

} // namespace orv::ui
