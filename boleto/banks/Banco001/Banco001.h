#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 001: boleto rules, CNAB400 and CNAB240 remittance and return files.
TgbBancoModulo TgbBanco001();

// The pieces of the module, one file each.
namespace orv::banco001 {

ORV_DECLARAR_OPERACOES_BANCO("001");

bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa);
bool GerarRemessaCNAB240(TgbLoteCobranca &lote, QStringList &remessa);

bool LerRemessa(TgbLoteCobranca &lote, const QStringList &remessa);
bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno);
bool LerRemessaCNAB400(TgbLoteCobranca &lote, const QStringList &remessa);
bool LerRetornoCNAB240(TgbLoteCobranca &lote, const QStringList &retorno);

// Descriptions of the codes a return file carries.
QString VerificaOcorrenciaOriginal(const QString &codigo);
QString VerificaMotivoRejeicaoComando(const QString &motivo);      // CNAB400
QString VerificaMotivoRejeicaoComando240(const QString &motivo);   // CNAB240

// The records the writers use, for the check over every registered layout.
QList<const RecordLayout *> layouts400();
QList<const RecordLayout *> layouts240();

} // namespace orv::banco001
