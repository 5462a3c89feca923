#pragma once

#include "boleto/core/CobrancaTypes.h"

namespace orv::comum {

// The command codes of a CNAB240 remittance as banks 001 and 104 write them; nullptr for a
// command the writers refuse.
const char16_t *comandoRemessa240(TTipoOcorrencia tipo);

// The kinds of document of a CNAB240 remittance as banks 104 and 756 write them (001 without
// the "20" of an insurance policy); "99" for the others.
const char16_t *especieRemessa240(TEspecieDocumento especie);

} // namespace orv::comum
