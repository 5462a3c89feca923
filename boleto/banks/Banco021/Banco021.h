#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 021: boleto rules with the double check digit of the free field, and one CNAB400
// remittance and return whatever the batch's layout.
TgbBancoModulo TgbBanco021();

namespace orv::banco021 {

ORV_DECLARAR_OPERACOES_BANCO("021");

// CalcularDigitoNossoNumero's two digits as the number of two places a writer puts in its line.
int digitosNossoNumero(const TgbTitulo &titulo);

QList<const RecordLayout *> layouts();

} // namespace orv::banco021
