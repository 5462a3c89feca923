#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 389: a nosso número the account's FAIXA turns into the bank's ten digits, a CNAB400
// remittance of registrations whatever the batch's layout, and a CNAB400 return without
// occurrence codes.
TgbBancoModulo TgbBanco389();

// The pieces of the module, one file each.
namespace orv::banco389 {

inline const QString kCodigo = QStringLiteral("389");

QString GetNomeBanco();
// These three may rewrite the title's nosso número (the FAIXA rule).
QString CalcularDigitoNossoNumero(TgbTitulo &titulo);
QString GetCampoLivreCodigoBarra(TgbTitulo &titulo);
void FormatarBoleto(TgbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie);

// The two steps of CalcularDigitoNossoNumero: the FAIXA's rewrite of the nosso número, then
// the digit of the number as it stands (modulo 11 of agency and nosso número).
void aplicarFaixa(TgbTitulo &titulo);
char16_t digito(const TgbTitulo &titulo);

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa);
bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno);

QList<const RecordLayout *> layouts();

} // namespace orv::banco389
