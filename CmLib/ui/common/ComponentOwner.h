#pragma once

#include <QtCore/QList>

class QObject;

namespace orv::ui {

// What owns the components of a stored layout (a window): the list of its components in the
// order the layout made them, and whether the layout is being played right now (companion
// setters only store while loading; the after-loading steps run once it is done).
class ComponentOwner
{
public:
    virtual ~ComponentOwner() = default;

    virtual bool Loading() const = 0;
    virtual QList<QObject *> Components() const = 0;
    // Takes a component made after the layout (a label the edit creates for itself).
    virtual void InsertComponent(QObject *component) = 0;
};

// A component with a step of its own once the layout that made it has been read.
class Loadable
{
public:
    virtual ~Loadable() = default;
    virtual void Loaded() = 0;
};

// The owner of a component: the nearest object up its parents that owns components.
ComponentOwner *ownerOf(const QObject *component);
// True while the component's owner plays its layout.
bool isLoading(const QObject *component);

} // namespace orv::ui
