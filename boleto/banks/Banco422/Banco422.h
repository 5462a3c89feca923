#pragma once

#include "boleto/core/OperacoesBanco.h"

// Bank 422: boleto rules, a CNAB400 remittance and return; a CNAB240 remittance is not
// written (false) and a CNAB240 return only sets the layout.
TgbBancoModulo TgbBanco422();

// The pieces of the module, one file each.
namespace orv::banco422 {

inline const QString kCodigo = QStringLiteral("422");

QString GetNomeBanco();
QString CalcularDigitoNossoNumero(const TgbTitulo &titulo);
QString GetCampoLivreCodigoBarra(const TgbTitulo &titulo);
// Also sets the title's place of payment.
void FormatarBoleto(TgbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie);

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa);
bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno);

// The texts of an occurrence code (two characters) and a rejection motive (three).
QString textoOcorrencia(const QString &codigo);
QString textoMotivo(const QString &motivo);

QList<const RecordLayout *> layouts();

} // namespace orv::banco422
