#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 041: boleto rules with two control digits (modulo 10, then modulo 11), the CNAB400
// remittance and the CNAB400 return.
TgbBancoModulo TgbBanco041();

namespace orv::banco041 {

ORV_DECLARAR_OPERACOES_BANCO("041");

// The text of a rejection motive read as a number; empty for one the bank does not list
// (or that is no number).
QString descricaoMotivo(const QString &motivo);

QList<const RecordLayout *> layouts();

} // namespace orv::banco041
