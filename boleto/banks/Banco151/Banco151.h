#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 151: boleto rules with the free field's two control digits, and the CNAB240 return; no
// remittance files.
TgbBancoModulo TgbBanco151();

namespace orv::banco151 {

inline const QString kCodigo = QStringLiteral("151");

QString GetNomeBanco();
QString CalcularDigitoNossoNumero(const TgbTitulo &titulo);
QString GetCampoLivreCodigoBarra(const TgbTitulo &titulo);
// Also sets the place of payment and puts the payee's responsibility before the instructions.
void FormatarBoleto(TgbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie);
bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa);
bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno);
bool LerRetornoCNAB240(TgbLoteCobranca &lote, const QStringList &retorno);

} // namespace orv::banco151
