#pragma once

#include "platform/rtl/Exception.h"

#include <functional>
#include <string>

// The message of the exception an action raises, or "(no exception)".
inline std::string messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const orv::Exception &e) {
        return e.message().toStdString();
    }
    return "(no exception)";
}
