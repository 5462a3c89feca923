#pragma once

#include "boleto/core/CobrancaTypes.h"
#include "boleto/core/OperacoesBanco.h"

// Bank 077: a nosso número the bank assigns and reports in its return (until then a title
// carries its document number), a free field with the account's CODIGO_INTER, the CNAB400
// remittance and return.
TgbBancoModulo TgbBanco077();

// The pieces of the module, one file each.
namespace orv::banco077 {

inline const QString kCodigo = QStringLiteral("077");

QString GetNomeBanco();
QString CalcularDigitoNossoNumero(const TgbTitulo &titulo);
// Marks a title without amount as a receipt only (SomenteRecibo).
QString GetCampoLivreCodigoBarra(TgbTitulo &titulo);
void FormatarBoleto(const TgbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie);

bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa);
bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa);

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno);
bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno);

QString VerificaOcorrenciaOriginal(const QString &codigo);
QString VerificaMotivoRejeicaoComando240(const QString &motivo);

// The event of an occurrence code read as a number.
TTipoOcorrencia tipoOcorrencia(int codigo);

QList<const RecordLayout *> layouts();

} // namespace orv::banco077
