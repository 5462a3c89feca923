#pragma once

#include <QtCore/QString>

struct TgbBancoModulo;

// Banks 291, 320, 394, 409 and 745: boleto rules, one CNAB400 remittance shape and one CNAB400
// return shape they share (Irmao.h), each bank's rows, positions, code tables and texts its
// own data (BancoNNN.cpp, BancoNNNTextos.cpp). A CNAB240 remittance is not written (false)
// and a CNAB240 return only sets the layout.
TgbBancoModulo TgbBanco291();
TgbBancoModulo TgbBanco320();
TgbBancoModulo TgbBanco394();
TgbBancoModulo TgbBanco409();
TgbBancoModulo TgbBanco745();

// The banks' texts of an occurrence code and a rejection motive as their returns give them
// (320 and 745 also publish theirs by name).
namespace orv::banco291 {
QString textoOcorrencia(const QString &codigo);
QString textoMotivo(const QString &motivo);   // up to five codes
} // namespace orv::banco291

namespace orv::banco320 {
QString VeriOcorrencia(const QString &codigo);
QString VeriRejeicao(const QString &codigo);
} // namespace orv::banco320

namespace orv::banco394 {
QString textoOcorrencia(const QString &codigo);
} // namespace orv::banco394

namespace orv::banco409 {
QString textoOcorrencia(const QString &codigo);
QString textoMotivo(const QString &motivo);
} // namespace orv::banco409

namespace orv::banco745 {
QString VerificaOcorrenciaOriginal(const QString &codigo);
QString VerificaMotivoRejeicaoComando(const QString &motivo);   // up to ten codes
} // namespace orv::banco745
