#pragma once

#include "boleto/core/CnabRecord.h"

// The trailer most CNAB400 remittances end with: "9", blanks and the record's number (the
// writer's context keeps it in `numero`).
namespace orv::comum {

template <class Ctx>
const Record<Ctx> &trailer400()
{
    static const Record<Ctx> r("CNAB400 trailer", {
        rec::lit<Ctx>(1, "9"),
        rec::blank<Ctx>(2, 393),
        rec::field<Ctx>(395, 6, CnabFormat::Number, "NumeroRegistro", [](const Ctx &c) -> FieldValue { return c.numero; }),
    });
    return r;
}

} // namespace orv::comum
