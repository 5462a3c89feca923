#pragma once

#include "platform/rtl/Exception.h"

namespace orv {

// A text that is no valid number or date, or a format that does not fit its arguments
// (the conversion error of the Delphi runtime, with its English messages).
class ConvertError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace orv
