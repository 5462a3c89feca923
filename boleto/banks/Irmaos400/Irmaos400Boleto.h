#pragma once

#include <QtCore/QString>

class TgbTitulo;

// The boleto rules the five sister banks share.
namespace orv::irmaos400 {

// Modulo 11 (base 9, "0" for a remainder of 0 or 1) of the nosso número in `largura` digits.
QString digitoNossoNumero(const TgbTitulo &titulo, int largura);

// "5", the payee's code and its digit in 7 digits, "00" and the nosso número in `largura`
// digits: the start of the free field of 320, 394, 409 and 745.
QString codigoCedenteENossoNumero(const TgbTitulo &titulo, int largura);

// The free field of 320, 394 and 745: the above with the nosso número in 15 digits.
QString campoLivreCodigoCedente(const TgbTitulo &titulo);

// The nosso número in `largura` digits, "-" and the title's check digit, as printed.
QString nossoNumeroImpresso(const TgbTitulo &titulo, int largura);

// The printed carteira and kind code, the same in the five.
void carteiraEspecie(const TgbTitulo &titulo, QString &carteira, QString &especie);

// FormatarBoleto of 320, 394 and 745: agency/payee code as stored, the nosso número in 15.
void formatarBoletoCodigoCedente(const TgbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero,
                                 QString &carteira, QString &especie);

} // namespace orv::irmaos400
