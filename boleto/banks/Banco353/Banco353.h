#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 353: the boleto rules of bank 033 for a nosso número the payee generates, and a
// CNAB400 remittance and return of its own.
TgbBancoModulo TgbBanco353();

namespace orv::banco353 {

ORV_DECLARAR_OPERACOES_BANCO("353");

bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa);
bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno);
QString VerificaOcorrenciaOriginal(const QString &codigo);

QList<const RecordLayout *> layouts();

} // namespace orv::banco353
