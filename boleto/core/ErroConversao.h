#pragma once

#include "BoletoError.h"

namespace orv {

// A field that does not hold what its reading needs (a number, a date), with the platform's
// conversion text; a file reader adds the line and the positions it was reading.
class ErroConversao : public BoletoError
{
public:
    using BoletoError::BoletoError;
};

} // namespace orv
