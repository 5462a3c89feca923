#pragma once

#include <cstdint>

namespace orv::comum {

// The numeric CNAB240 rejection motives of banks 104 and 151, word for word as the banks give
// them: the text of a motive, nullptr for a number the list does not hold.
const char16_t *motivoRejeicaoNumerico240(std::int64_t motivo);

} // namespace orv::comum
