#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 399: boleto rules of carteiras CNR and CSB, the CNAB400 remittance (carteira CSB only) and
// the CNAB400 return of either carteira.
TgbBancoModulo TgbBanco399();

// The pieces of the module, one file each.
namespace orv::banco399 {

inline const QString kCodigo = QStringLiteral("399");

QString GetNomeBanco();
QString CalcularDigitoNossoNumero(const TgbTitulo &titulo);
QString GetCampoLivreCodigoBarra(const TgbTitulo &titulo);
// Also sets the title's place of payment.
void FormatarBoleto(TgbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie);

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa);
bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa);

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno);
bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno);

QString VerificaOcorrenciaOriginal(const QString &codigo);

// The carteira of a title, "CNR" or "CSB" whatever the case of its text; another carteira
// has neither rule.
enum class Carteira { CNR, CSB, Outra };
Carteira carteira(const TgbTitulo &titulo);

// The RANGE of carteira CSB: five characters the bank assigned, kept as stored.
QStringView range(const TgbTitulo &titulo);
// Carteira CSB's check digit: modulo 11 of the RANGE and the nosso número, five places each; a
// nosso número above 99999 is refused.
char16_t digitoCsb(const TgbTitulo &titulo);

QList<const RecordLayout *> layouts();

} // namespace orv::banco399
