#pragma once

#include "CmLib/core/framework/OrvTypes.h"

#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QWidget;

// The settings object every control of the library carries as its CommonProperties: the
// OwnerCommands the data-aware areas read, and the message listeners through which companion
// objects (caption labels, description panels, speed buttons, drop-down lists) watch the
// control's events. Listeners see each event before the control does, in the order they were
// added (Qt would run event filters last-installed-first).
class TCommonProperties : public QObject
{
    Q_OBJECT

public:
    // Answering true stops the event: neither later listeners nor the control see it.
    using TMessageListener = std::function<bool(QEvent *event)>;
    struct TListenerRegistration;

    explicit TCommonProperties(QWidget *control);
    ~TCommonProperties() override;

    QWidget *Control() const { return m_control; }

    TOrvOwnerCommands OwnerCommands() const { return m_ownerCommands; }
    void SetOwnerCommands(TOrvOwnerCommands commands) { m_ownerCommands = commands; }

    TListenerRegistration *AddMessageListener(TMessageListener handler);
    // Removes and frees a registration; nothing happens for one that is not (or no longer) here.
    void RemoveMessageListener(TListenerRegistration *registration);
    bool HasListeners() const { return m_listeners != nullptr; }

    // A widget that edits inside the control (it holds the keyboard focus for it): its focus,
    // key, input and mouse events count as the control's.
    void WatchEditor(QWidget *editor);

    // Offers Escape to the window that holds the control, as its buttons and its Escape handling
    // expect (multi-line edits take the key for themselves first). Nothing happens for a control
    // on no window.
    void ForwardEscapeToWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool dispatch(QEvent *event);

    QWidget *m_control;
    TOrvOwnerCommands m_ownerCommands{ocDoControl};
    std::unique_ptr<std::vector<std::unique_ptr<TListenerRegistration>>> m_listeners;
};

// The control's common properties, for the classes of the library; none for other widgets.
TCommonProperties *GetCommonProperties(const QObject *control);

TCommonProperties::TListenerRegistration *AddMessageListener(TCommonProperties *properties,
                                                             TCommonProperties::TMessageListener handler);
void RemoveMessageListener(TCommonProperties *properties, TCommonProperties::TListenerRegistration *registration);
