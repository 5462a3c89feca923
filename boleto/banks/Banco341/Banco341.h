#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 341: boleto rules, two CNAB400 remittance layouts, the CNAB400 return and the
// read-back of a remittance.
TgbBancoModulo TgbBanco341();

namespace orv::banco341 {

ORV_DECLARAR_OPERACOES_BANCO("341");

bool GerarRemessaCNAB400_31(TgbLoteCobranca &lote, QStringList &remessa);
bool GerarRemessaCNAB400AnexoA(TgbLoteCobranca &lote, QStringList &remessa);

bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno);
bool LerRemessa(TgbLoteCobranca &lote, const QStringList &remessa);
bool LerRemessaCNAB400(TgbLoteCobranca &lote, const QStringList &remessa);

QString VerificaOcorrenciaOriginal(const QString &codigo);
QString VerificaMotivoRejeicaoComando(const QString &motivo);

// The "NN8" of the rules: the nosso número in 8 digits (a bank-generated one keeps its
// first 8, the ninth being its check digit).
QString nossoNumero8(const TgbTitulo &titulo);
// The check digit of the nosso número as a text that lives as long as the title: a number the
// bank generated ends with its digit ("0" when there is none); another is checked by modulo 10
// over agency, account, carteira and nosso número.
QStringView digitoNossoNumero(const TgbTitulo &titulo);
// The kind code both remittance layouts write.
QString codigoEspecie(const TgbTitulo &titulo);

QList<const RecordLayout *> layouts();

} // namespace orv::banco341
