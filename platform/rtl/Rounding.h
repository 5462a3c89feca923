#pragma once

#include <cstdint>

namespace orv {

// Delphi's Round: to the nearest whole number, halves to the even neighbour
// (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
std::int64_t delphiRound(double value);

} // namespace orv
