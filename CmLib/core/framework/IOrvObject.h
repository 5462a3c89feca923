#pragma once

#include <QtCore/QString>

#include <memory>

// The base interface of the framework's objects: a name, an optional owner and children.
class IOrvObject
{
public:
    virtual ~IOrvObject() = default;

    virtual void AddChild(const std::shared_ptr<IOrvObject> &child) = 0;
    virtual void RemoveChild(const IOrvObject *child) = 0;
    virtual QString GetName() const = 0;
    virtual std::shared_ptr<IOrvObject> GetOwner() const = 0;
};
