#pragma once

#include <QtCore/QString>

#include <initializer_list>

// Check-digit rules more than one bank uses, over digits only.
namespace orv::comum {

// Numbers side by side in one text, each right-aligned with "0" to its width (as FormatarCampo
// writes them): the digits a check digit or a free field is made of.
struct Numero
{
    const QString &valor;
    int largura;
};
QString numeros(std::initializer_list<Numero> partes);

// Modulo 11 with weights 2 to 7 in remainder mode: a remainder of 0 gives "0", of 1 the
// letter "P", any other r the digit 11 - r (banks 237 and 336).
QString digitoModulo11Base7P(const QString &digitos);

// Two digits: k1 by modulo 10, then modulo 11 (weights 2 to 7) of the digits and k1. A
// remainder of 1 has no second digit, so k1 moves up by one (9 to 0) and is tried again
// (banks 021 and 041).
QString digitosModulo10e11(const QString &digitos);
// The same two digits as one number, k1 * 10 + k2, for a writer that puts them in its line.
int chaveModulo10e11(QStringView digitos);
// The same from the sums of digits a writer added up itself, from the right: modulo 10's (each
// digit times 2, 1, 2, ..., the product's digits added) and modulo 11's (weights 3 to 7, then
// 2 again).
int chaveModulo10e11(int soma10, int soma11);

// Two check digits given as one number (0 to 99) as their text.
QString doisDigitos(int numero);

} // namespace orv::comum
