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
// letter "P", any other r the digit 11 - r (banks 237 and 336). The character of a remainder
// apart, for digits summed in place.
QString digitoModulo11Base7P(const QString &digitos);
char16_t digitoBase7P(int resto);

// Two digits: k1 by modulo 10, then modulo 11 (weights 2 to 7) of the digits and k1. A
// remainder of 1 has no second digit, so k1 moves up by one (9 to 0) and is tried again
// (banks 021 and 041).
QString digitosModulo10e11(const QString &digitos);

} // namespace orv::comum
