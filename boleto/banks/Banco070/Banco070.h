#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 070: check digits, free field and printed nosso número made of one 25-character key;
// a remittance of the bank's own short header and CNAB400 details; the CNAB400 return.
TgbBancoModulo TgbBanco070();

// The pieces of the module, one file each.
namespace orv::banco070 {

inline const QString kCodigo = QStringLiteral("070");

QString GetNomeBanco();
QString CalcularDigitoNossoNumero(const TgbTitulo &titulo);
// Its two digits as the number of two places a writer puts in its line.
int digitosNossoNumero(const TgbTitulo &titulo);
QString GetCampoLivreCodigoBarra(const TgbTitulo &titulo);
// Also gives the title the bank's instruction on late payment.
void FormatarBoleto(TgbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie);

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa);
bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa);
bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno);

// The account's digit, one digit as stored: of another width the key would not be 25 characters,
// and a blank or a letter would be summed as no digit while the file names the account with it.
void exigirDigitoConta(const TgbTitulo &titulo);

// The carteira's digit of the key: 1 for COB or 1, 2 for 2. Another carteira is refused:
// without its digit the key would not be the bank's 25 characters.
char16_t digitoCarteira(const TgbTitulo &titulo);

QList<const RecordLayout *> layouts();

} // namespace orv::banco070
