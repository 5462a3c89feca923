#pragma once

#include "boleto/core/CobrancaTypes.h"
#include "boleto/core/OperacoesBanco.h"

// Bank 336: boleto rules with the base-7 check digit (or "P"), the CNAB400 remittance and
// the CNAB400 return; the shape of bank 237 with its own positions and texts.
TgbBancoModulo TgbBanco336();

namespace orv::banco336 {

ORV_DECLARAR_OPERACOES_BANCO("336");

QString descricaoOcorrencia(const QString &codigo);
TTipoOcorrencia tipoOcorrencia(std::int64_t codigo);

// The nosso número's check digit, "0" to "9" or "P", as one character.
char16_t digitoNossoNumero(const TgbTitulo &titulo);

QList<const RecordLayout *> layouts();

} // namespace orv::banco336
