#pragma once

#include "platform/rtl/Exception.h"

namespace orv {

// Every failure of the boleto library: a Portuguese message for the user (or the
// platform-style conversion text where a field does not hold what it should).
class BoletoError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace orv
