/*
 * Climbs a component's parents to the nearest ComponentOwner, starting above the component itself,
 * and asks it whether it is loading; without an owner the answer is false.
 */
#include "CmLib/ui/common/ComponentOwner.h"

#include <QtCore/QObject>

namespace orv::ui {

ComponentOwner *ownerOf(const QObject *component)
{
    for (const QObject *o = component ? component->parent() : nullptr; o; o = o->parent())
        if (auto *owner = dynamic_cast<ComponentOwner *>(const_cast<QObject *>(o)))
            return owner;
    return nullptr;
}

bool isLoading(const QObject *component)
{
    const ComponentOwner *owner = ownerOf(component);
    return owner && owner->Loading();
}

} // namespace orv::ui
