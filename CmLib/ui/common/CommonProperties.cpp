/*
 * Relays the events of a control, and of the widgets that edit inside it, to registered listeners.
 * The object hangs under its control as a child and filters its events; eventFilter picks those
 * that count, and dispatch offers them to the listeners in the order they were added until one
 * answers true. The listener list exists only while it has entries. The free functions at the end
 * find this object from its control or forward to it.
 */
#include "CmLib/ui/common/CommonProperties.h"

#include "CmLib/ui/common/CmMessages.h"
#include "CmLib/ui/common/VirtualKeys.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

struct TCommonProperties::TListenerRegistration
{
    TMessageListener handler;
};

namespace {

// The events of an editing widget that belong to its control.
bool isEditorEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

} // namespace

TCommonProperties::TCommonProperties(QWidget *control)
    : QObject(control), m_control(control)
{
    setObjectName(QStringLiteral("CommonProperties"));
    if (control)
        control->installEventFilter(this);
}

TCommonProperties::~TCommonProperties() = default;

TCommonProperties::TListenerRegistration *TCommonProperties::AddMessageListener(TMessageListener handler)
{
    if (!m_listeners)
        m_listeners = std::make_unique<std::vector<std::unique_ptr<TListenerRegistration>>>();
    // Each registration has its own allocation, so the pointer handed out stays valid when the
    // vector grows; it is the key for removal.
    m_listeners->push_back(std::make_unique<TListenerRegistration>(TListenerRegistration{std::move(handler)}));
    return m_listeners->back().get();
}

void TCommonProperties::RemoveMessageListener(TListenerRegistration *registration)
{
    if (!m_listeners)
        return;
    auto &list = *m_listeners;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == registration) {
            list.erase(it);
            break;
        }
    }
    // An emptied list is dropped, so HasListeners answers false again and dispatch has to check
    // for null before each listener.
    if (list.empty())
        m_listeners.reset();
}

void TCommonProperties::WatchEditor(QWidget *editor)
{
    editor->installEventFilter(this);
}

void TCommonProperties::ForwardEscapeToWindow()
{
    if (!m_control || !m_control->parentWidget())
        return;
    orv::ui::sendMessage(m_control->window(), orv::ui::CM_DIALOGKEY, orv::ui::VK_ESCAPE, 0);
}

bool TCommonProperties::eventFilter(QObject *watched, QEvent *event)
{
    // The control's own events all pass on; from an editor only the listed kinds do, or its
    // resizes and moves would look like the control's.
    if (watched != m_control && !isEditorEvent(event))
        return false;
    return dispatch(event);
}

bool TCommonProperties::dispatch(QEvent *event)
{
    if (!m_listeners)
        return false;
    // A listener may add or remove registrations (its own too): walk a copy and skip the
    // ones removed on the way.
    std::vector<TListenerRegistration *> snapshot;
    // Listeners added while the walk runs are not in the copy and first hear the next event.
    for (const auto &registration : *m_listeners)
        snapshot.push_back(registration.get());
    for (TListenerRegistration *registration : snapshot) {
        if (!m_listeners)
            return false;
        // Only addresses are compared here, since a removed registration is already freed and must
        // not be read.
        const auto &current = *m_listeners;
        const bool stillThere = std::any_of(current.begin(), current.end(),
                                            [registration](const auto &r) { return r.get() == registration; });
        if (!stillThere)
            continue;
        // A copy: the handler may remove its own registration while it runs.
        const TMessageListener handler = registration->handler;
        if (handler(event))
            return true;
    }
    return false;
}

TCommonProperties *GetCommonProperties(const QObject *control)
{
    // Only direct children are searched, so a container without the object does not answer with
    // that of a control inside it.
    return control ? control->findChild<TCommonProperties *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TCommonProperties::TListenerRegistration *AddMessageListener(TCommonProperties *properties,
                                                             TCommonProperties::TMessageListener handler)
{
    return properties->AddMessageListener(std::move(handler));
}

void RemoveMessageListener(TCommonProperties *properties, TCommonProperties::TListenerRegistration *registration)
{
    if (properties)
        properties->RemoveMessageListener(registration);
}
