#pragma once

#include "CmLib/ui/common/CommonProperties.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>

#include <functional>

class QEvent;
class QFocusEvent;
class QWidget;

namespace orv::ui {

// A real move of the focus, not the window losing it or a menu or popup taking it for a while.
bool isRealFocusMove(const QFocusEvent *event);

// What a companion (a caption label, a description panel, a speed button) hears of the control
// it follows, its FocusControl: the focus coming and going, the control moving, being enabled
// or disabled, and any other event first. It listens through the control's common properties
// and moves its listener when the control changes; the focus is reported once per real visit
// (a popup or another window taking it for a while is no visit's end).
class FocusControlWatch
{
public:
    struct Handlers
    {
        std::function<void()> focusIn;
        std::function<void()> focusOut;
        std::function<void(QPoint distance)> moved;
        std::function<void(bool enabled)> enabledChanged;
        // Any event of the control, before the control; true stops it.
        std::function<bool(QEvent *event)> event;
    };

    explicit FocusControlWatch(Handlers handlers);
    ~FocusControlWatch();
    FocusControlWatch(const FocusControlWatch &) = delete;
    FocusControlWatch &operator=(const FocusControlWatch &) = delete;

    QWidget *control() const { return m_control; }
    // Leaves the previous control (when it differs) and listens to the new one.
    void setControl(QWidget *control);

private:
    bool listen(QEvent *event);

    Handlers m_handlers;
    QPointer<QWidget> m_control;
    TCommonProperties::TListenerRegistration *m_registration = nullptr;
    bool m_focused = false;
};

} // namespace orv::ui
