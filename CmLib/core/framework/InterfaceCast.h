#pragma once

#include "platform/rtl/Exception.h"

#include <memory>

namespace orv {

// Turning one interface of an object into another. "supports" answers whether the object
// implements the interface; a cast to one it does not implement fails.
template <class To, class From>
bool supports(const std::shared_ptr<From> &object)
{
    return dynamic_cast<To *>(object.get()) != nullptr;
}

template <class To, class From>
std::shared_ptr<To> interfaceCast(const std::shared_ptr<From> &object)
{
    if (!object)
        return nullptr;
    auto result = std::dynamic_pointer_cast<To>(object);
    if (!result)
        throw Exception(QStringLiteral("Interface not supported"));
    return result;
}

} // namespace orv
