#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 237: boleto rules with the base-7 check digit (or "P"), the CNAB400 remittance and
// the CNAB400 return.
TgbBancoModulo TgbBanco237();

namespace orv::banco237 {

ORV_DECLARAR_OPERACOES_BANCO("237");

// CalcularDigitoNossoNumero's digit as a character, for a writer that puts it in its line.
char16_t digitoNossoNumero(const TgbTitulo &titulo);

// The text of a rejection motive (two digits); empty for one the bank does not list.
QString descricaoMotivo(const QString &motivo);

QList<const RecordLayout *> layouts();

} // namespace orv::banco237
