#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 748: boleto rules with a nosso número of nine characters, the CNAB400 remittance
// (with its PIX records) and the CNAB400 return.
TgbBancoModulo TgbBanco748();

namespace orv::banco748 {

ORV_DECLARAR_OPERACOES_BANCO("748");

bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa);
bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno);

QString VerificaOcorrenciaOriginal(const QString &codigo);
// The text of a rejection motive (two characters, without regard to case); " - Outros
// motivos" for one the bank does not list.
QString descricaoMotivo(const QString &motivo);

// The nosso número as the bank knows it: "yy" of DataDocumento, "2", the five digits of
// NossoNumero and its check digit.
QString nossoNumeroCompleto(const TgbTitulo &titulo);

// A title with "CHAVE_PIX" among its parameters is charged through PIX.
bool temChavePix(const TgbTitulo &titulo);

QList<const RecordLayout *> layouts();

} // namespace orv::banco748
