#pragma once

#include "boleto/core/CobrancaTypes.h"
#include "boleto/core/OperacoesBanco.h"

// Bank 033: boleto rules, CNAB400 and CNAB240 remittance and return files, and the read-back
// of a CNAB400 remittance.
TgbBancoModulo TgbBanco033();

// The pieces of the module, one file each.
namespace orv::banco033 {

ORV_DECLARAR_OPERACOES_BANCO("033");

bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa);
bool GerarRemessaCNAB240(TgbLoteCobranca &lote, QStringList &remessa);

bool LerRemessa(TgbLoteCobranca &lote, const QStringList &remessa);
bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno);
bool LerRemessaCNAB400(TgbLoteCobranca &lote, const QStringList &remessa);
bool LerRetornoCNAB240(TgbLoteCobranca &lote, const QStringList &retorno);

// Descriptions of the codes a return file carries.
QString VerificaOcorrenciaOriginal(const QString &codigo);
QString motivoRejeicao400(const QString &motivo);
QString motivoRejeicao240(const QString &motivo);

QString SomenteNumero(const QString &texto);

// The rules bank 353 shares, for a nosso número the payee generates: the check digit of the
// 12-digit number (as a text, or as a number for the remittance), the free field and the
// printed texts.
QString digitoNossoNumero(const QString &nossoNumero);
int valorDigitoNossoNumero(const QString &nossoNumero);
QString campoLivre(const TgbTitulo &titulo, bool nossoNumeroDoBanco);
void formatar(const TgbTitulo &titulo, bool nossoNumeroDoBanco, QString &agenciaCodigoCedente,
              QString &nossoNumero, QString &carteira, QString &especie);

// The command and kind codes of the CNAB400 remittance, which bank 353 writes too: "00" for
// a command or kind without a code.
const char16_t *comando400(TTipoOcorrencia tipo);
const char16_t *especie400(TEspecieDocumento especie);

// The event of a CNAB400 return's occurrence code, which bank 353 reads too.
TTipoOcorrencia tipoOcorrencia400(int codigo);

// The records the writers use, for the check over every registered layout.
QList<const RecordLayout *> layouts400();
QList<const RecordLayout *> layouts240();

} // namespace orv::banco033
