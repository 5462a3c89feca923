#pragma once

#include "platform/rtl/Exception.h"

namespace orv {

// Failures of datasets and of the database below them.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

[[noreturn]] void databaseError(const QString &message);

} // namespace orv
