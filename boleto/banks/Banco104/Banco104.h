#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 104: two collection systems side by side, SICOB (a 10-digit nosso número) and SIGCB (17
// digits), chosen by the carteira; boleto rules, a CNAB240 remittance for each, and the
// CNAB240 and CNAB400 returns.
TgbBancoModulo TgbBanco104();

// The pieces of the module, one file each.
namespace orv::banco104 {

inline const QString kCodigo = QStringLiteral("104");

QString GetNomeBanco();
QString CalcularDigitoNossoNumero(const TgbTitulo &titulo);
QString GetCampoLivreCodigoBarra(const TgbTitulo &titulo);
// The carteira text is read on entry: it chooses the system. Also sets the title's place of
// payment.
void FormatarBoleto(TgbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie);

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa);
bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno);

QString VerificaOcorrenciaOriginal(const QString &codigo);      // CNAB240
QString VerificaOcorrenciaOriginal400(const QString &codigo);

// The system a carteira text belongs to: "SIG" opens a SIGCB one; anything else is SICOB.
enum class Modalidade { Sicob, Sigcb };
Modalidade modalidade(const QString &carteira);
// The carteira's digits ("SIG14" is 14).
QString numeroCarteira(const QString &carteira);
// The SICOB nosso número: the carteira and the number, 1 + 9 digits for the carteira 9,
// 2 + 8 for any other.
QString nossoNumeroSicob(const TgbTitulo &titulo);
// The SICOB payee code's parts, the code trimmed as FormatarCampo trims it: an 11-character
// code gives its first 3 characters and the other 8; any other the operation "870" and the
// code in 8 digits.
QString operacaoSicob(const TgbTitulo &titulo);
QString contaSicob(const TgbTitulo &titulo);

// The private writers and readers.
bool GerarRemessaSigcb(TgbLoteCobranca &lote, QStringList &remessa);
bool GerarRemessaSicob(TgbLoteCobranca &lote, QStringList &remessa);
bool LerRetornoCNAB240(TgbLoteCobranca &lote, const QStringList &retorno);
bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno);

// Rejection motives: CNAB240 (numbers, then the lettered codes) and CNAB400.
QString motivoRejeicao240(const QString &motivo);
QString motivoRejeicao400(const QString &motivo);

QList<const RecordLayout *> layoutsSigcb();
QList<const RecordLayout *> layoutsSicob();

} // namespace orv::banco104
