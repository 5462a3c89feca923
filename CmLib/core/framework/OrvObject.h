#pragma once

#include "CmLib/core/framework/IOrvObject.h"

#include <memory>
#include <utility>
#include <vector>

// Children in order of registration; a removed child leaves an empty entry.
using TIOrvObjectArray = std::vector<std::shared_ptr<IOrvObject>>;

class TOrvObject;

namespace orv {
template <class T, class... Args>
std::shared_ptr<T> create(const std::shared_ptr<IOrvObject> &owner, Args &&...args);
}

// The framework's base object. An owner keeps its children alive; a child only watches its
// owner, so an owner and its children never keep each other alive.
// Objects are made through orv::create, which registers the owner and then runs Initialize.
class TOrvObject : public virtual IOrvObject, public std::enable_shared_from_this<TOrvObject>
{
public:
    TOrvObject() = default;
    ~TOrvObject() override;
    TOrvObject(const TOrvObject &) = delete;
    TOrvObject &operator=(const TOrvObject &) = delete;

    void AddChild(const std::shared_ptr<IOrvObject> &child) override;
    void RemoveChild(const IOrvObject *child) override;
    QString GetName() const override;
    std::shared_ptr<IOrvObject> GetOwner() const override;

    const TIOrvObjectArray &Children() const { return m_children; }
    void SetName(const QString &name) { m_name = name; }

    // This object as its IOrvObject (for owners and children).
    std::shared_ptr<IOrvObject> AsOrvObject() { return shared_from_this(); }

protected:
    // Runs once the object is fully built and registered with its owner: the place for work
    // that needs a shared reference to the object itself (creating its own children).
    virtual void Initialize() {}

private:
    template <class T, class... Args>
    friend std::shared_ptr<T> orv::create(const std::shared_ptr<IOrvObject> &, Args &&...);

    void Construct(const std::shared_ptr<IOrvObject> &owner);

    QString m_name;
    std::weak_ptr<IOrvObject> m_owner;
    TIOrvObjectArray m_children;
};

namespace orv {

// The virtual constructor of the framework: builds T, makes it a child of owner (which may be
// empty), then calls its Initialize.
template <class T, class... Args>
std::shared_ptr<T> create(const std::shared_ptr<IOrvObject> &owner, Args &&...args)
{
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    static_cast<TOrvObject &>(*object).Construct(owner);
    return object;
}

// The class name of an object, as GetName answers it when no name is set.
QString className(const IOrvObject &object);

} // namespace orv
