#pragma once

#include "boleto/core/CobrancaTypes.h"

#include <QtCore/QString>

namespace orv::comum {

// The kind code most banks print on the boleto: "DM" for a mercantile invoice, "DS" for a
// service invoice, none for any other kind.
inline QString siglaDuplicata(TEspecieDocumento especie)
{
    return especie == edDuplicataMercantil ? QStringLiteral("DM")
           : especie == edDuplicataServico ? QStringLiteral("DS")
                                           : QString();
}

} // namespace orv::comum
