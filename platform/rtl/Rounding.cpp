#include "platform/rtl/Rounding.h"

#include <cmath>

namespace orv {

std::int64_t delphiRound(double value)
{
    return static_cast<std::int64_t>(std::nearbyint(value));   // default rounding mode: to even
}

} // namespace orv
