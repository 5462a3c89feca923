#pragma once

#include "platform/rtl/Exception.h"

namespace orv {

// The silent exception: it unwinds like any other, but no error handler reports it.
class Abort : public Exception
{
public:
    Abort() : Exception(QStringLiteral("Operation aborted")) {}
};

} // namespace orv
