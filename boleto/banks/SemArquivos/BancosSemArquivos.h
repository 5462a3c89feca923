#pragma once

#include <QtCore/QString>

struct TgbBancoModulo;
class TgbTitulo;

// Banks whose boleto the library computes but which have no CNAB files: the nosso-número
// check digit, the free field and the printed texts; their GerarRemessa and LerRetorno fail
// with a message.
TgbBancoModulo TgbBanco038();
TgbBancoModulo TgbBanco244();
TgbBancoModulo TgbBanco347();

// What the three share.
namespace orv::semarquivos {

// GerarRemessa and LerRetorno: the message with the bank's code and name.
[[noreturn]] void indisponivel(QStringView mensagem, const QString &codigo, const QString &nome);

// The printed texts of 244 and 347: agency.payee.digit, nosso número.digit, carteira.
void formatarAgenciaCedente(const TgbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                            QString &carteira);

} // namespace orv::semarquivos
