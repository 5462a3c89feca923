#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 756: boleto rules, CNAB400 and CNAB240 remittance and return files.
TgbBancoModulo TgbBanco756();

// The pieces of the module, one file each.
namespace orv::banco756 {

inline const QString kCodigo = QStringLiteral("756");

QString GetNomeBanco();
QString CalcularDigitoNossoNumero(const TgbTitulo &titulo);
// Its digit as a character, for a writer that puts it in its line.
char16_t digitoNossoNumero(const TgbTitulo &titulo);
QString GetCampoLivreCodigoBarra(const TgbTitulo &titulo);
// Also sets the title's place of payment.
void FormatarBoleto(TgbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie);

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa);
bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa);
bool GerarRemessaCNAB240(TgbLoteCobranca &lote, QStringList &remessa);

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno);
bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno);
bool LerRetornoCNAB240(TgbLoteCobranca &lote, const QStringList &retorno);

// Descriptions of the codes a return file carries; the occurrences serve both layouts.
QString VerificaOcorrenciaOriginal(const QString &codigo);
QString VerificaMotivoRejeicaoComando240(const QString &motivo);

// The records the writers use, for the check over every registered layout.
QList<const RecordLayout *> layouts400();
QList<const RecordLayout *> layouts240();

} // namespace orv::banco756
