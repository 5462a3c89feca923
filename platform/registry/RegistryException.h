#pragma once

#include "platform/rtl/Exception.h"

namespace orv {

// Raised where the Windows registry class raises its own exception: a value of the wrong
// type, a value that does not exist where one is required, a write that cannot be made.
class RegistryException : public Exception
{
public:
    using Exception::Exception;
};

} // namespace orv
