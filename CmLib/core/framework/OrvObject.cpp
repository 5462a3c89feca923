#include "CmLib/core/framework/OrvObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

TOrvObject::~TOrvObject()
{
    // An owner holds its children, so it has normally let go of this entry already;
    // this only matters for an owner that outlives the entry it cleared.
    if (auto owner = m_owner.lock())
        owner->RemoveChild(this);
}

void TOrvObject::Construct(const std::shared_ptr<IOrvObject> &owner)
{
    if (owner) {
        m_owner = owner;
        owner->AddChild(AsOrvObject());
    }
    Initialize();
}

void TOrvObject::AddChild(const std::shared_ptr<IOrvObject> &child)
{
    m_children.push_back(child);
}

void TOrvObject::RemoveChild(const IOrvObject *child)
{
    for (auto &entry : m_children) {
        if (entry && entry.get() == child) {
            entry.reset();
            return;
        }
    }
}

QString TOrvObject::GetName() const
{
    return m_name.isEmpty() ? orv::className(*this) : m_name;
}

std::shared_ptr<IOrvObject> TOrvObject::GetOwner() const
{
    return m_owner.lock();
}

namespace orv {

QString className(const IOrvObject &object)
{
    const char *mangled = typeid(object).name();
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}

} // namespace orv
