#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 479: a modulo-11 nosso número, a CNAB400 remittance and a CNAB400 return read whatever
// the length of its lines.
TgbBancoModulo TgbBanco479();

// The pieces of the module, one file each.
namespace orv::banco479 {

ORV_DECLARAR_OPERACOES_BANCO("479");

QList<const RecordLayout *> layouts();

} // namespace orv::banco479
